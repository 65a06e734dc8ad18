// BuyingNewPanArea: a stove extension sold for energy. Its pans stay hidden (and out of use) until
// it is bought; the purchase is kept under `saveKey` (int 1 = bought, 0 = not, written as 0 the
// first time the extension is created).
#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "engine/core/event.h"
#include "engine/core/world.h"

namespace engine {
class Button;
class Label;
}  // namespace engine

namespace game {

class Pan;

class BuyingNewPanArea : public engine::Component {
  public:
    static constexpr const char* kNotEnoughEnergy = "Not enough energy.";
    static constexpr float kWarningSeconds = 2.0f;

    uint8_t energyCount = 0;  // the energy price
    std::string saveKey;      // preference key of the purchase
    std::vector<engine::Ref<Pan>> pans;
    engine::Ref<engine::GameObject> pansParent;  // hidden until bought
    engine::Ref<engine::GameObject> lockObject;
    engine::Ref<engine::Label> energyLabel;
    engine::Ref<engine::Button> button;

    // How energy is spent (the amount is negative for a cost); tests and tools may set it. Empty:
    // the game's energy manager is asked.
    static inline std::function<void(int)> changeEnergy;

    void OnCreate() override;
    void Bought();
    void OnButtonClick();
    bool IsBought() const;

  private:
    // The one place the extension's price is taken.
    static void SpendEnergy(int amount);
    engine::Subscription buttonClick;
};

}  // namespace game
