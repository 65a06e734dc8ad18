// BuyingNewPanArea: a stove extension sold for energy. Its pans stay hidden (and out of use) until
// it is bought; the purchase is kept under `saveKey` (int 1 = bought, 0 = not, written as 0 the
// first time the extension is created).
#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "engine/core/world.h"

namespace engine {
class Button;
class Label;
}  // namespace engine

namespace game {

class Pan;

class BuyingNewPanArea : public engine::Component {
  public:
    uint8_t energyCount = 0;  // the energy price
    std::string saveKey;      // preference key of the purchase
    std::vector<engine::Ref<Pan>> pans;
    engine::Ref<engine::GameObject> pansParent;  // hidden until bought
    engine::Ref<engine::GameObject> lockObject;
    engine::Ref<engine::Label> energyLabel;
    engine::Ref<engine::Button> button;

    // How energy is spent (the amount is negative for a cost). The energy manager sets it; while it
    // is empty a purchase logs that no energy could be taken.
    static std::function<void(int)> changeEnergy;

    void OnCreate() override;
    void Bought();
    void OnButtonClick();
    bool IsBought() const;

  private:
    static void SpendEnergy(int amount);
};

}  // namespace game
