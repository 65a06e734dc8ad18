// Pool: a first-in first-out pool of copies of one template, so that no short-lived item is
// created or destroyed during play. Copies are handed out shown and taken back hidden.
//
// Invariant: every idle copy is hidden, parented under `parent`, and listed once. Handed-out copies
// are not tracked: the caller owns one until it gives it back (a copy given back to another pool
// joins that one).
//
// The idle copies sit in a ring (a vector with a moving front): taking the front and giving back
// to the end are O(1) and allocate nothing; the ring grows only when a copy joins a full one (at a
// growth, or when a pool adopts another pool's copy).
#pragma once

#include <vector>

#include "engine/core/world.h"

namespace game {

class Pool : public engine::Component {
  public:
    engine::Prefab poolObject;               // the template that is copied
    engine::Ref<engine::GameObject> parent;  // where idle copies sit; the pool's object when empty
    bool spawnAtStart = false;               // create copies at the pool's creation
    int spawnAtStartCount = 5;               // copies created at start and at every growth (>= 1)

    void OnCreate() override;

    // Creates `count` copies one after another, hidden, under `parent`, appended to the list.
    void Initialize(int count);
    void InitializeIfThereIsNoObjectInPool(int count);
    // Called once for every created copy after it was appended; nothing in the base.
    virtual void ObjectCreated(engine::GameObject& copy);
    // Takes the front copy (growing by spawnAtStartCount when empty), places and shows it.
    engine::GameObject* SpawnAndGetObject(engine::Vector3 position, engine::Vector3 eulerAngles);
    engine::GameObject* SpawnAndGetObject(engine::Vector3 position);
    // Parents under `parent`, hides, and appends unless already listed.
    void CloseObjectAndAddList(engine::GameObject* obj);
    // The number of idle copies.
    int Count() const { return static_cast<int>(idleCount); }
    // The idle copy handed out next, left in place; null when none is idle.
    engine::GameObject* Front() const;

  protected:
    // Takes the front idle copy as it stands (hidden, not placed), skipping copies destroyed behind
    // the pool's back; null when none is left. Never grows the pool.
    engine::GameObject* TakeIdle();

  private:
    engine::GameObject* TakeFront();
    void AppendIdle(engine::GameObject* copy);
    bool IsIdle(const engine::GameObject* copy) const;

    std::vector<engine::Ref<engine::GameObject>> idle;  // the ring of idle copies, front at idleFront
    size_t idleFront = 0;
    size_t idleCount = 0;
};

// Named pools: the name tells which template the scene gives them.
class EnergyPool : public Pool {};
class FoodIngredientImagePool : public Pool {};
class FoodRecipePool : public Pool {};
class CleanPlatePool : public Pool {};
class CookedMeatPool : public Pool {};
class CookedSpagettiPool : public Pool {};
class RawMeatPool : public Pool {};
class RawSpagettiPool : public Pool {};
class MushroomPool : public Pool {};
class ParsleyPool : public Pool {};
class TomatoSaucePool : public Pool {};
class DirtyPlatePool : public Pool {};

// The short removal effect shown when a finished plate is thrown away.
class RemoveVFXPool : public Pool {
  public:
    static constexpr float kShowSeconds = 2.0f;  // scaled time an effect stays visible
    // Shows one effect at `position` and takes it back after kShowSeconds; calls overlap freely.
    void Spawn(engine::Vector3 position);
};

// Holder reached as SimulationSceneComponents.pools.
class Pools : public engine::Component {
  public:
    engine::Ref<DirtyPlatePool> dirtyPlatePool;  // a customer's dirty plate left at a seat
};

}  // namespace game
