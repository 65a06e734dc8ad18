// BoxSaveLoad: the record-list store of the delivered boxes (SimulationBoxComponents.boxSaveLoad).
//
// At creation: the file is savingObjectName + "_save.json" in the data directory; the next index is
// read from it, then every saved box is re-created from OrderManager.orderItems at its saved pose.
// A re-created box gets its collider back and a physics body, so it rests on what lies below it.
#pragma once

#include <vector>

#include "frame/save_load.h"

namespace game {

class BoxSaveLoad : public SaveLoad {
  public:
    void OnCreate() override;
    void OnContentRestored(engine::GameObject& copy) override;

    // Where re-created boxes are put (the delivered ones' parent); none leaves them at the root.
    engine::Ref<engine::GameObject> contentsParent;

  private:
    std::vector<engine::Prefab> templates;  // OrderManager.orderItems' boxes, in its order
};

}  // namespace game
