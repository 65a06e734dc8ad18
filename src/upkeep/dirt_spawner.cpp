/*
 * Picks a random set of stains at each day start, gives each its own point and tracks which are
 * still on the floor. The daily spawn takes back leftovers, shuffles, then places; the tutorial
 * spawn goes straight to placing, with the lists in their present order. Both rebuild the list of
 * free points and remove each one as it is drawn. The active list ties it together: placing adds
 * to it, a cleaning report removes from it, and the floor is clean once it holds no living stain.
 */
#include "upkeep/dirt_spawner.h"

#include <algorithm>
#include <limits>
#include <utility>

#include "economy/day_night_cycle.h"
#include "engine/core/random.h"
#include "upkeep/dirt.h"

namespace game {

void DirtSpawner::OnCreate() {
    minimumDirtCount = kMinimumDirtCount;
    // The maximum is stored in a uint8_t, so it is capped at 255: 300 stains give 255, where a
    // bare cast would wrap to 44.
    const size_t stains = std::min<size_t>(dirts.size(), std::numeric_limits<uint8_t>::max());
    maximumDirtCount = static_cast<uint8_t>(stains);
    for (const auto& dirt : dirts) {
        if (engine::GameObject* d = dirt.Get()) d->SetActive(false);
    }
    activeDirts.clear();
    spawnOnDayStart = DayNightCycle::dayStarted.Subscribe([this] { Spawn(); });
}

void DirtSpawner::Shuffle(std::vector<engine::Ref<engine::GameObject>>& list) {
    // The upper bound of Range is exclusive, so an element may be swapped with itself. A list of
    // one or none is left as it is.
    for (size_t n = list.size(); n >= 2; --n) {
        const size_t pick = static_cast<size_t>(engine::Random::Range(0, static_cast<int>(n)));
        std::swap(list[n - 1], list[pick]);
    }
}

bool DirtSpawner::IsActive(const engine::GameObject* dirt) const {
    return std::any_of(activeDirts.begin(), activeDirts.end(),
                       [dirt](const engine::Ref<engine::GameObject>& d) { return d.Get() == dirt; });
}

void DirtSpawner::Place(engine::GameObject& dirt, const engine::GameObject& point) {
    dirt.GetTransform().SetPosition(point.GetTransform().Position());
    dirt.SetActive(true);
    // The tutorial spawn can place a stain that is already listed; it is moved but not listed
    // again.
    if (!IsActive(&dirt)) activeDirts.emplace_back(&dirt);
}

size_t DirtSpawner::TakeRandomPoint() {
    // Needs at least one free point, which both callers check in their loop condition. Example:
    // with 0, 2, 5 free, slot 1 returns point 2 and leaves 0, 5.
    const size_t slot = static_cast<size_t>(engine::Random::Range(0, static_cast<int>(freePoints.size())));
    const size_t point = freePoints[slot];
    freePoints.erase(freePoints.begin() + static_cast<std::ptrdiff_t>(slot));
    return point;
}

void DirtSpawner::TakeBackActiveDirts() {
    // Walk a copy: resetting a stain may report it cleaned from the list.
    std::vector<engine::Ref<engine::GameObject>> onFloor;
    onFloor.swap(activeDirts);
    for (const auto& entry : onFloor) {
        engine::GameObject* d = entry.Get();
        if (!d) continue;
        if (Dirt* dirt = d->GetComponent<Dirt>()) {
            dirt->ResetDirt();
        } else {
            d->SetActive(false);
        }
    }
    activeDirts.clear();
}

void DirtSpawner::Spawn() {
    TakeBackActiveDirts();
    Shuffle(dirts);
    Shuffle(points);

    // The + 1 makes the maximum reachable: bounds of 1 and 8 give 1 to 8 stains.
    const int count =
        engine::Random::Range(static_cast<int>(minimumDirtCount), static_cast<int>(maximumDirtCount) + 1);
    freePoints.clear();
    for (size_t i = 0; i < points.size(); ++i) {
        // Empty points are left out here, so the placing loop can dereference whatever it draws.
        if (points[i]) freePoints.push_back(i);
    }
    // Never more stains than there are points, and only stains that still exist.
    for (int i = 0; i < count && static_cast<size_t>(i) < dirts.size() && !freePoints.empty(); ++i) {
        engine::GameObject* dirt = dirts[static_cast<size_t>(i)].Get();
        // A missing stain uses up its turn but no point, so fewer than `count` may appear.
        if (!dirt) continue;
        Place(*dirt, *points[TakeRandomPoint()].Get());
    }
}

void DirtSpawner::SpawnForTutorial() {
    if (activeDirts.size() == static_cast<size_t>(kTutorialDirtCount)) return;
    freePoints.clear();
    for (size_t i = 0; i < points.size(); ++i) {
        if (points[i]) freePoints.push_back(i);
    }
    const size_t count = std::min<size_t>(kTutorialDirtCount, dirts.size());
    for (size_t i = 0; i < count && !freePoints.empty(); ++i) {
        engine::GameObject* dirt = dirts[i].Get();
        if (!dirt) continue;
        Place(*dirt, *points[TakeRandomPoint()].Get());
    }
}

void DirtSpawner::DirtCleanedFromScene(const engine::GameObject* dirt) {
    auto it = std::find_if(activeDirts.begin(), activeDirts.end(),
                           [dirt](const engine::Ref<engine::GameObject>& d) { return d.Get() == dirt; });
    // A stain that is not listed changes nothing, so a report made while stains are being taken
    // back is harmless.
    if (it != activeDirts.end()) activeDirts.erase(it);
}

bool DirtSpawner::SceneIsClean() const {
    // A stain destroyed by other means than cleaning reads empty: it is no dirt on the floor.
    return std::none_of(activeDirts.begin(), activeDirts.end(),
                        [](const engine::Ref<engine::GameObject>& d) { return d.IsSet(); });
}

}  // namespace game
