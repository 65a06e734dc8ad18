// DirtSpawner: puts the day's stains on the restaurant floor (reached as
// SimulationSceneComponents.dirtSpawner and RestaurantManager.dirtSpawner).
//
// At every day start it shows between minimumDirtCount and maximumDirtCount stains, each on its
// own point; the restaurant opens only once `activeDirts` is empty. Stains are not saved: they are
// hidden at creation, so after a relaunch the floor is clean until the next day starts.
//
// A stain appears in `activeDirts` at most once, and a spawn first takes back every stain still on
// the floor: otherwise a stain listed twice would need cleaning twice and the sign could never
// open again.
#pragma once

#include <cstdint>
#include <vector>

#include "engine/core/event.h"
#include "engine/core/world.h"

namespace game {

class DirtSpawner : public engine::Component {
  public:
    // The onboarding's cleaning lesson uses the first this many stains.
    static constexpr int kTutorialDirtCount = 5;
    static constexpr int kMinimumDirtCount = 1;

    std::vector<engine::Ref<engine::GameObject>> dirts;        // every stain (scene data)
    std::vector<engine::Ref<engine::GameObject>> points;       // where stains may appear (scene data)
    std::vector<engine::Ref<engine::GameObject>> activeDirts;  // stains now on the floor
    uint8_t minimumDirtCount = 0;                              // set at creation: 1
    uint8_t maximumDirtCount = 0;                              // set at creation: the number of stains

    // Sets the bounds, hides every stain and subscribes Spawn to the day start.
    void OnCreate() override;

    // The day's stains: both lists shuffled, then a random count of stains on distinct random points.
    void Spawn();
    // The first kTutorialDirtCount stains (no shuffle) on distinct random points, unless exactly
    // that many are already on the floor.
    void SpawnForTutorial();
    // Removes the first entry of `dirt` from `activeDirts`.
    void DirtCleanedFromScene(const engine::GameObject* dirt);
    // No stain left on the floor.
    bool SceneIsClean() const;

  private:
    // Fisher-Yates: for n from the length down to 2, swap n - 1 with a uniform index in [0, n).
    static void Shuffle(std::vector<engine::Ref<engine::GameObject>>& list);
    bool IsActive(const engine::GameObject* dirt) const;
    // Moves the stain to the point, shows it and lists it once.
    void Place(engine::GameObject& dirt, const engine::GameObject& point);
    // Index into `freePoints` drawn uniformly, removed from it; the point index it held.
    size_t TakeRandomPoint();
    void TakeBackActiveDirts();

    std::vector<size_t> freePoints;  // working list of point indexes (kept, so spawns reuse it)
    engine::Subscription spawnOnDayStart;
};

}  // namespace game
