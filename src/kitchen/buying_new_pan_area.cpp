#include "kitchen/buying_new_pan_area.h"

#include <string>

#include "economy/energy_manager.h"
#include "engine/core/log.h"
#include "engine/storage/prefs.h"
#include "engine/ui/graphics.h"
#include "engine/ui/selectable.h"
#include "frame/notification_manager.h"
#include "frame/registries.h"
#include "kitchen/oven_manager.h"
#include "kitchen/pan.h"

namespace game {

namespace {
constexpr int kBought = 1;
constexpr int kNotBought = 0;
}  // namespace

void BuyingNewPanArea::OnCreate() {
    if (engine::Button* b = button.Get()) buttonClick = b->onClick.Subscribe([this] { OnButtonClick(); });
    // The price shows from the very first start too, not only once the key exists.
    if (engine::Label* label = energyLabel.Get()) label->text = std::to_string(energyCount);
    if (!engine::Prefs::HasKey(saveKey)) {
        engine::Prefs::SetInt(saveKey, kNotBought);
        engine::Prefs::Flush();
        return;
    }
    if (IsBought()) Bought();
}

bool BuyingNewPanArea::IsBought() const {
    return engine::Prefs::GetInt(saveKey, kNotBought) == kBought;
}

void BuyingNewPanArea::Bought() {
    if (engine::GameObject* lock = lockObject.Get()) lock->SetActive(false);
    if (engine::GameObject* parent = pansParent.Get()) parent->SetActive(true);
    for (const engine::Ref<Pan>& ref : pans) {
        if (Pan* pan = ref.Get()) pan->Bought();
    }
}

void BuyingNewPanArea::OnButtonClick() {
    // A second click on a bought extension (the button still shown) must not charge again.
    if (IsBought()) return;
    // Energy never goes below zero for an extension: with too little, the purchase is refused.
    const EnergyManager* energy = changeEnergy ? nullptr : FromGame(&GameRegistry::energyManager);
    if (energy && energy->energy < static_cast<int32_t>(energyCount)) {
        if (NotificationManager* banner = FromGame(&GameRegistry::notificationManager)) {
            banner->OpenNotification(kNotEnoughEnergy, kWarningSeconds,
                                     NotificationManager::WarningColor::Green);
        }
        return;
    }
    engine::Prefs::SetInt(saveKey, kBought);
    engine::Prefs::Flush();
    Bought();
    // Inside the kitchen the on-object button showed the movement controls on release: hide them.
    const OvenManager* oven = FromScene(&SceneRegistry::kitchenComponents, &KitchenComponents::ovenManager);
    if (oven && oven->usageStatus == OvenManager::UsageStatus::Player) {
        engine::GameObject* controls =
            FromScene(&SceneRegistry::playerComponents, &SimulationPlayerComponents::controller);
        if (controls) controls->SetActive(false);
    }
    SpendEnergy(-static_cast<int>(energyCount));
}

void BuyingNewPanArea::SpendEnergy(int amount) {
    if (changeEnergy) {
        changeEnergy(amount);
        return;
    }
    // The energy manager plugs in here once it is part of the game.
    engine::Log::Warning("BuyingNewPanArea: no energy manager to take " + std::to_string(-amount) +
                         " energy from");
}

}  // namespace game
