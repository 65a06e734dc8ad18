// MoneyInstantiateSystem: a burst of banknotes flying along a path. When its object starts it finds
// its two children by name and then, kBurstCount times kBurstIntervalSeconds apart, shows a copy of
// the "PathMoney" note at "PathInstantiatePoint" that disappears kNoteLifeSeconds later.
#pragma once

#include "engine/core/world.h"

namespace game {

class MoneyInstantiateSystem : public engine::Component {
  public:
    static constexpr const char* kPathMoneyName = "PathMoney";
    static constexpr const char* kSpawnPointName = "PathInstantiatePoint";
    static constexpr int kBurstCount = 8;
    static constexpr float kBurstIntervalSeconds = 0.05f;
    static constexpr float kNoteLifeSeconds = 0.65f;
    // Each note jumps from the spawn point this far along the effect's path (metres, local to the
    // effect object) before it goes.
    static constexpr float kFlightRise = 0.5f;
    static constexpr float kFlightReach = 0.35f;

    engine::Ref<engine::GameObject> pathMoney;        // the note template (hidden)
    engine::Ref<engine::GameObject> moneySpawnPoint;  // where each copy appears
    // How a copy of the note is built (scene value: the template's look); without one, nothing flies.
    engine::Prefab noteTemplate;

    void OnStart() override;
    // Copies shown so far (for tests and the snapshot).
    int Spawned() const { return spawned; }

  private:
    void SpawnOne();
    int spawned = 0;
};

}  // namespace game
