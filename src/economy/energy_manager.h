// EnergyManager: the energy resource that pays for shifts, pan slots, price bands and inventory
// slots (SimulationGameComponents.energyManager).
//
// The amount is stored under "Energy" and flushed after every change. With `capacityOn`, a change
// never leaves more than TotalCapacity() (gains beyond it are lost); there is no lower bound here:
// spenders check first. ChangeEnergyWithUI of a gain sends one flying icon per point to the top
// bar; the amount is final (and written) at once, so a quit mid-flight keeps the gain, while the
// label and `energyChanged` follow the icons as they land.
#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <vector>

#include "engine/core/event.h"
#include "engine/core/world.h"
#include "engine/ui/graphics.h"
#include "engine/ui/selectable.h"

namespace game {

class EnergyPool;

class EnergyManager : public engine::Component {
  public:
    using EnergyChanged = engine::Event<>;

    static constexpr float kIconFirstWait = 0.2f;  // seconds before an icon leaves
    static constexpr float kIconGap = 0.2f;        // further seconds before the next one's wait
    static constexpr float kIconFlight = 2.0f;     // seconds of one icon's flight
    static constexpr int kMaxIcons = 64;           // icons of one gain; the rest land with the last

    std::string saveKey = "Energy";
    std::string saveKeyUpgrade = "EnergyUpgrade";
    engine::Ref<engine::Label> energyText;   // the amount, a plain integer
    engine::Ref<engine::Image> energyImage;  // the top bar's icon; flying icons go to it
    uint8_t startingEnergy = 0;              // amount on the very first launch (scene value)
    bool capacityOn = false;
    int16_t capacity = 0;
    uint8_t capacityValuePerUpgrade = 0;
    int32_t capacityUpgrade = 0;  // upgrades x capacityValuePerUpgrade
    engine::Ref<EnergyPool> energyPool;
    int32_t energy = 0;
    static inline EnergyChanged energyChanged;

    void OnCreate() override;
    void OnUpdate() override;

    void Initialize();
    void ChangeEnergy(int diff);
    // `uiStartPosition` is a point on the screen canvas (canvas units).
    void ChangeEnergyWithUI(int diff, engine::Vector3 uiStartPosition);
    int TotalCapacity() const { return capacity + capacityUpgrade; }
    void UpgradeCapacity();

    // Icons still flying.
    int IconsInFlight() const { return iconsInFlight; }

  private:
    struct Icon {
        engine::Ref<engine::GameObject> object;
        engine::Vector2 from, to;  // anchored positions
        float leavesAt = 0.0f;     // seconds after the gain
        bool flying = false;
    };
    // Adds `diff` under the cap; true when anything was applied.
    void Apply(int diff);
    void ShowAmount();
    void Store();
    void IconArrived(Icon& icon);

    std::array<Icon, kMaxIcons> icons{};
    int iconCount = 0;       // icons of the current gains (landed ones included until all land)
    int iconsInFlight = 0;   // launched or waiting, not landed
    float iconClock = 0.0f;  // seconds since the current gains started
    std::array<char, 16> labelBuffer{};
};

// EnergyUser: ties a button to an energy cost. The button is interactable while the cost is 0 or
// affordable, re-checked on every energy change; a press spends the cost.
class EnergyUser : public engine::Component {
  public:
    int32_t energyToUse = 0;  // cost; 0 = free
    engine::Ref<engine::Button> energyUseButton;
    engine::Ref<engine::Label> energyUseCount;  // shows the cost
    // Raised after a press that paid the cost (or cost nothing): what the press buys listens here,
    // so a press that could not pay buys nothing, whatever order the button's listeners run in.
    engine::Event<> energyUsed;

    void OnCreate() override;
    void OnStart() override;

    void CheckForEnoughEnergy();
    void EnergyCountChanged();
    void EnergyUsed();

  private:
    engine::Subscription pressed;
    engine::Subscription changed;
};

// EnergyAdder: grants a fixed amount, for a scene control to call.
class EnergyAdder : public engine::Component {
  public:
    int32_t energyToAdd = 0;

    void AddEnergy();
};

}  // namespace game
