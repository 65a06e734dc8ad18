// CustomerSpawner: brings customers to life at the street's spawn points (reached as
// CustomerComponents.customerSpawner). The bodies exist from the start, switched off; `customers`
// is the pool of those not alive. Every kSpawnPeriodSeconds (first after kFirstSpawnSeconds) it
// spawns one customer when the door line is shorter than a fresh random limit in
// [kMinimumLineLimit, kMaximumLineLimit], the day is running (neither NotStarted nor End) and the
// restaurant is ready (the sign open, the floor clean).
//
// Scripted play may spawn a customer at once with the key C (testShortcuts; off in normal play).
#pragma once

#include <vector>

#include "engine/core/world.h"

namespace game {

class RestaurantDoorLine;

class CustomerSpawner : public engine::Component {
  public:
    static constexpr float kFirstSpawnSeconds = 1.0f;   // scaled time after start
    static constexpr float kSpawnPeriodSeconds = 5.0f;  // scaled time
    static constexpr int kMinimumLineLimit = 2;         // the line limit drawn each time, inclusive
    static constexpr int kMaximumLineLimit = 5;
    static constexpr const char* kSpawnCall = "SpawnTick";

    // The key C spawns a customer at once: set by the app for scripted play only.
    static inline bool testShortcuts = false;

    std::vector<engine::Ref<engine::GameObject>> allCustomers;  // a body's index is its save identity
    std::vector<engine::Ref<engine::GameObject>> customers;     // the pool: bodies switched off
    std::vector<engine::Ref<engine::GameObject>> spawnPoints;
    engine::Ref<engine::GameObject> spawnPointForTutorial;
    std::vector<engine::Ref<engine::GameObject>> leavePoints;
    engine::Ref<engine::GameObject> restaurantOutPointForLeave;  // just outside the door
    engine::Ref<RestaurantDoorLine> doorLine;

    // The pool is a copy of allCustomers; the spawn timer starts.
    void OnCreate() override;
    // The test shortcut.
    void OnUpdate() override;

    // One tick of the timer: spawns when the line is short and the day and restaurant allow it.
    void SpawnTick();
    // Whether the day and the restaurant let a customer in now (line length aside).
    bool CanSpawn() const;
    // A body from the pool at a random spawn point; nothing when the pool is empty.
    void SpawnCustomer();
    // The same at spawnPointForTutorial (the onboarding's first customer).
    void SpawnFirstCustomer();
    // Back into the pool (once) and switched off.
    void CloseCustomer(engine::GameObject& body);
    engine::GameObject* GetLeavingPoint() const;
    engine::GameObject* RestaurantOutPoint() const { return restaurantOutPointForLeave.Get(); }
    const std::vector<engine::Ref<engine::GameObject>>& AllCustomers() const { return allCustomers; }
    // Index in allCustomers, or -1.
    int GetCustomerIndexInList(const engine::GameObject& body) const;
    // A customer restored from a save file leaves the pool.
    void NewCustomerLoaded(const engine::GameObject& body);

  private:
    void Spawn(const engine::GameObject* point);
};

}  // namespace game
