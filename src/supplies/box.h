// Box: the saved record of a delivered box in the box store (SimulationBoxComponents.boxSaveLoad).
// It carries the supply item of the box's OrderItem and answers which template of
// OrderManager.orderItems it was made from.
//
// A box that left the store (thrown into the trash, taken into the inventory) is never written back:
// a pause during the trash jump would otherwise bring it back at the next start.
#pragma once

#include <string>

#include "frame/save_load.h"
#include "menu/order_item_data.h"

namespace game {

class Box : public SaveableObject {
  public:
    const OrderItemData* data = nullptr;  // the supply item (the OrderItem's on the same object)

    // Takes the store from the registry and data from the OrderItem on this object.
    void OnCreate() override;

    // Index of the first template in OrderManager.orderItems whose item is `data`; -1 when none.
    int IndexInList() override;

    // Stores the box as a new record, and deletes a "SpecificSave" key left under the index it
    // receives (a lost box file restarts the indexes; the new box must start full).
    void Save() override;
    // Deletes the record; from then on the box is never re-saved.
    void UnSave() override;
    bool LeftTheStore() const { return leftTheStore; }
    // Names the box by its template and saveIndex ("RawSpagettiBox3"), so that a script reaches
    // the same box before and after a restart.
    void TakeSavedName();

    void OnAppPause(bool paused) override;
    void OnAppQuit() override;

  private:
    bool leftTheStore = false;
    std::string templateName;  // the object's name at creation
};

}  // namespace game
