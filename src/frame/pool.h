// Pool: a first-in first-out pool of copies of one template, so that no short-lived item is
// created or destroyed during play. Copies are handed out shown and taken back hidden.
//
// Invariant: every object in `pool` is hidden, parented under `parent`, and listed once. Handed-out
// copies are not tracked: the caller owns one until it gives it back (a copy given back to another
// pool joins that one).
#pragma once

#include <vector>

#include "engine/core/world.h"

namespace game {

class Pool : public engine::Component {
  public:
    engine::Prefab poolObject;                          // the template that is copied
    engine::Ref<engine::GameObject> parent;             // where idle copies sit; the pool's object when empty
    std::vector<engine::Ref<engine::GameObject>> pool;  // idle copies, front handed out first
    bool spawnAtStart = false;                          // create copies at the pool's creation
    int spawnAtStartCount = 5;                          // copies created at start and at every growth (>= 1)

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
    int Count() const { return static_cast<int>(pool.size()); }

  private:
    engine::GameObject* TakeFront();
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
class TestPool : public Pool {};

// Finished plates: every copy's plate station learns its pool so that it can return itself.
class SpagettiPool : public Pool {
  public:
    void ObjectCreated(engine::GameObject& copy) override;
};
class SteakPool : public Pool {
  public:
    void ObjectCreated(engine::GameObject& copy) override;
};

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
