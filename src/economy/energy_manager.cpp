// [SECTION] Amount and persistence   [SECTION] Flying icons   [SECTION] EnergyUser, EnergyAdder
#include "economy/energy_manager.h"

#include <algorithm>
#include <charconv>
#include <string>

#include "engine/core/log.h"
#include "engine/core/time.h"
#include "engine/storage/prefs.h"
#include "engine/ui/rect_transform.h"
#include "frame/pool.h"
#include "frame/registries.h"

namespace game {

namespace {

// Summed frame times fall a hair short of a wait: this close (seconds) counts as reached.
constexpr float kTimeTolerance = 1e-4f;

// A stored whole number >= 0 under `key`; anything else reads as 0 (missing: `fallback`), with a
// warning naming the key.
int StoredCount(const std::string& key, int fallback) {
    const auto kind = engine::Prefs::Store().KindOf(key);
    if (!kind) return fallback;
    if (*kind != engine::PreferenceStore::Kind::Int) {
        engine::Log::Warning("The stored \"" + key + "\" is not a whole number; it reads as 0");
        return 0;
    }
    const int value = engine::Prefs::GetInt(key);
    if (value < 0) {
        engine::Log::Warning("The stored \"" + key + "\" " + std::to_string(value) +
                             " is negative; it reads as 0");
        return 0;
    }
    return value;
}

engine::Vector2 CanvasPointOf(const engine::RectTransform& rect) {
    return rect.ToCanvasPlane().Apply(rect.Rect().Center());
}

}  // namespace

// ---------------------------------------------------------------- [SECTION] Amount and persistence
void EnergyManager::OnCreate() {
    Initialize();
}

void EnergyManager::Initialize() {
    if (!engine::Prefs::HasKey(saveKey)) engine::Prefs::SetInt(saveKey, startingEnergy);
    if (!engine::Prefs::HasKey(saveKeyUpgrade)) engine::Prefs::SetInt(saveKeyUpgrade, 0);
    energy = StoredCount(saveKey, startingEnergy);
    capacityUpgrade = StoredCount(saveKeyUpgrade, 0) * capacityValuePerUpgrade;
    ShowAmount();
    engine::Prefs::Flush();
}

void EnergyManager::Apply(int diff) {
    energy += diff;
    // The cap holds for changes only: a stored amount above it stays until the next change.
    if (capacityOn && energy > TotalCapacity()) energy = TotalCapacity();
}

void EnergyManager::ShowAmount() {
    engine::Label* label = energyText.Get();
    if (!label) return;
    const auto result = std::to_chars(labelBuffer.data(), labelBuffer.data() + labelBuffer.size(), energy);
    label->text.assign(labelBuffer.data(), static_cast<size_t>(result.ptr - labelBuffer.data()));
}

void EnergyManager::Store() {
    engine::Prefs::SetInt(saveKey, energy);
    engine::Prefs::Flush();
}

void EnergyManager::ChangeEnergy(int diff) {
    Apply(diff);
    ShowAmount();
    Store();
    energyChanged.Raise();
}

void EnergyManager::ChangeEnergyWithUI(int diff, engine::Vector3 uiStartPosition) {
    if (diff <= 0) {
        ChangeEnergy(diff);
        return;
    }
    Apply(diff);
    // The final amount is stored at once, so a quit while the icons fly keeps the gain; the label
    // and the event follow the icons.
    Store();

    const engine::Vector2 start{uiStartPosition.x, uiStartPosition.y};
    engine::RectTransform* goal = nullptr;
    if (engine::Image* image = energyImage.Get()) goal = image->GetComponent<engine::RectTransform>();
    if (iconsInFlight == 0) {
        iconCount = 0;
        iconClock = 0.0f;
    }
    // Icon k of this gain, counted from the last spawned, leaves 0.2 + 0.4 k seconds from now.
    const int count = std::min(diff, kMaxIcons - iconCount);
    Pool* pool = energyPool.Get();
    const int first = iconCount;
    for (int k = 0; k < count; ++k) {
        Icon& icon = icons[static_cast<size_t>(first + count - 1 - k)];
        icon = Icon{};
        icon.leavesAt = iconClock + kIconFirstWait + (kIconFirstWait + kIconGap) * static_cast<float>(k);
        icon.flying = false;
        engine::GameObject* object = pool ? pool->SpawnAndGetObject({}) : nullptr;
        if (object) {
            icon.object = object;
            if (engine::RectTransform* rect = object->GetComponent<engine::RectTransform>()) {
                icon.from = rect->AnchoredPositionFor(start);
                icon.to = goal ? rect->AnchoredPositionFor(CanvasPointOf(*goal)) : icon.from;
                rect->anchoredPosition = icon.from;
            }
        }
    }
    iconCount += count;
    iconsInFlight += count;
    if (count == 0) {
        // No icon can join the ones flying: the change shows at once.
        ShowAmount();
        energyChanged.Raise();
    }
}

void EnergyManager::UpgradeCapacity() {
    engine::Prefs::SetInt(saveKeyUpgrade, StoredCount(saveKeyUpgrade, 0) + 1);
    engine::Prefs::Flush();
    capacityUpgrade = StoredCount(saveKeyUpgrade, 0) * capacityValuePerUpgrade;
}

// ---------------------------------------------------------------- [SECTION] Flying icons
void EnergyManager::OnUpdate() {
    if (iconsInFlight == 0) return;
    iconClock += engine::Time::DeltaTime();
    for (int i = 0; i < iconCount; ++i) {
        Icon& icon = icons[static_cast<size_t>(i)];
        if (icon.leavesAt < 0.0f) continue;  // landed
        const float flown = iconClock - icon.leavesAt;
        if (flown < -kTimeTolerance) continue;  // still waiting
        icon.flying = true;
        const float t =
            flown >= kIconFlight - kTimeTolerance ? 1.0f : std::clamp(flown / kIconFlight, 0.0f, 1.0f);
        if (engine::GameObject* object = icon.object.Get()) {
            if (auto* rect = object->GetComponent<engine::RectTransform>()) {
                const float eased = 1.0f - (1.0f - t) * (1.0f - t);
                rect->anchoredPosition = icon.from + (icon.to - icon.from) * eased;
            }
        }
        if (t >= 1.0f) IconArrived(icon);
    }
}

void EnergyManager::IconArrived(Icon& icon) {
    icon.leavesAt = -1.0f;
    icon.flying = false;
    --iconsInFlight;
    ShowAmount();
    Store();
    if (engine::GameObject* object = icon.object.Get()) {
        if (Pool* pool = energyPool.Get()) pool->CloseObjectAndAddList(object);
    }
    icon.object = nullptr;
    energyChanged.Raise();
}

// ---------------------------------------------------------------- [SECTION] EnergyUser, EnergyAdder
void EnergyUser::OnCreate() {
    if (engine::Button* b = energyUseButton.Get()) pressed = b->onClick.Subscribe([this] { EnergyUsed(); });
    changed = EnergyManager::energyChanged.Subscribe([this] { CheckForEnoughEnergy(); });
}

void EnergyUser::OnStart() {
    CheckForEnoughEnergy();
}

void EnergyUser::CheckForEnoughEnergy() {
    engine::Button* b = energyUseButton.Get();
    if (!b) return;
    const EnergyManager* manager = FromGame(&GameRegistry::energyManager);
    const int energy = manager ? manager->energy : 0;
    b->interactable = energyToUse == 0 || energy >= energyToUse;
}

void EnergyUser::EnergyCountChanged() {
    if (engine::Label* label = energyUseCount.Get()) label->text = std::to_string(energyToUse);
}

void EnergyUser::EnergyUsed() {
    if (energyToUse != 0) {
        EnergyManager* manager = FromGame(&GameRegistry::energyManager);
        // The button is off while the cost is out of reach; a press that slips through spends
        // nothing and buys nothing.
        if (!manager || manager->energy < energyToUse) return;
        manager->ChangeEnergy(-energyToUse);
    }
    energyUsed.Raise();
}

void EnergyAdder::AddEnergy() {
    if (EnergyManager* manager = FromGame(&GameRegistry::energyManager)) manager->ChangeEnergy(energyToAdd);
}

}  // namespace game
