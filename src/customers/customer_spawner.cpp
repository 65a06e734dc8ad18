/*
 * Runs a pool of customer bodies: a repeating timer takes one out, places it at a spawn point and
 * starts its life, and CloseCustomer puts it back switched off. The full list, allCustomers,
 * serves index lookups, while customers shrinks and grows as bodies leave and return. The timer
 * checks line, day and restaurant first; SpawnCustomer and SpawnFirstCustomer themselves check
 * none of these.
 */
#include "customers/customer_spawner.h"

#include <algorithm>
#include <cstdint>

#include "customers/customer_ai.h"
#include "customers/line.h"
#include "customers/restaurant_manager.h"
#include "economy/day_night_cycle.h"
#include "engine/core/random.h"
#include "engine/input/input.h"
#include "engine/nav/nav_agent.h"
#include "frame/registries.h"

namespace game {

using engine::GameObject;

namespace {
bool Holds(const std::vector<engine::Ref<GameObject>>& list, const GameObject& body) {
    return std::any_of(list.begin(), list.end(),
                       [&](const engine::Ref<GameObject>& b) { return b.Get() == &body; });
}
}  // namespace

void CustomerSpawner::OnCreate() {
    customers = allCustomers;
    customers.reserve(allCustomers.size());
    ScheduleRepeating(kSpawnCall, kFirstSpawnSeconds, kSpawnPeriodSeconds, [this] { SpawnTick(); });
}

void CustomerSpawner::OnUpdate() {
    if (!testShortcuts) return;
    if (engine::InputSystem::Of(GetGameObject().GetWorld()).GetKeyDown(engine::Key::C)) SpawnCustomer();
}

void CustomerSpawner::SpawnTick() {
    const RestaurantDoorLine* line = doorLine.Get();
    const int waiting = line ? line->CustomerCount() : 0;
    // The upper bound is exclusive, hence the + 1: limits run from 2 to 5. With three waiting,
    // limits 4 and 5 let a customer in; with five waiting, none does.
    const int limit = engine::Random::Range(kMinimumLineLimit, kMaximumLineLimit + 1);
    if (waiting < limit && CanSpawn()) SpawnCustomer();
}

bool CustomerSpawner::CanSpawn() const {
    // The onboarding's first lessons hold customers back; that gate joins here with the onboarding.
    const SimulationSceneComponents* scene = SimulationSceneComponents::Instance();
    // A missing scene, cycle or manager counts as not ready, so the timer spawns nobody.
    if (!scene) return false;
    const DayNightCycle* cycle = scene->dayNightCycle.Get();
    if (!cycle || cycle->dayPart == DayNightCycle::DayParts::NotStarted ||
        cycle->dayPart == DayNightCycle::DayParts::End)
        return false;
    const RestaurantManager* manager = scene->restaurantManager.Get();
    return manager && manager->IsRestaurantReadyForTheDay();
}

void CustomerSpawner::SpawnCustomer() {
    if (spawnPoints.empty()) return;
    const int point = engine::Random::Range(0, static_cast<int>(spawnPoints.size()));
    Spawn(spawnPoints[static_cast<size_t>(point)].Get());
}

void CustomerSpawner::SpawnFirstCustomer() {
    Spawn(spawnPointForTutorial.Get());
}

void CustomerSpawner::Spawn(const GameObject* point) {
    if (customers.empty() || !point) return;
    // The last entry is never drawn (a pool of one gives index 0): entries are kept in the order
    // bodies came back, so the one that just left waits a turn.
    const auto index = static_cast<uint8_t>(engine::Random::Range(0, static_cast<int>(customers.size()) - 1));
    if (index >= customers.size()) return;
    GameObject* body = customers[index].Get();
    if (!body) return;
    body->SetActive(true);
    engine::NavMeshAgent* agent = body->GetComponent<engine::NavMeshAgent>();
    // The agent is off while the body is moved, so that it takes up navigation at the spawn point
    // and not where the body last stood.
    if (agent) agent->SetEnabled(false);
    body->GetTransform().SetPosition(point->GetTransform().Position());
    if (agent) agent->SetEnabled(true);
    if (CustomerAI* customer = body->GetComponent<CustomerAI>()) customer->NewSpawned();
    // Erasing shifts the later entries down and keeps their order, which the draw above relies on;
    // swapping with the last entry would break it.
    customers.erase(customers.begin() + index);
}

void CustomerSpawner::CloseCustomer(GameObject& body) {
    // A body listed twice could be spawned again while still alive, so it is added only if absent.
    // It goes to the end, where the next draw passes it over unless it is alone.
    if (!Holds(customers, body)) customers.emplace_back(&body);
    body.SetActive(false);
}

GameObject* CustomerSpawner::GetLeavingPoint() const {
    if (leavePoints.empty()) return nullptr;
    return leavePoints[static_cast<size_t>(engine::Random::Range(0, static_cast<int>(leavePoints.size())))]
        .Get();
}

int CustomerSpawner::GetCustomerIndexInList(const GameObject& body) const {
    for (size_t i = 0; i < allCustomers.size(); ++i) {
        if (allCustomers[i].Get() == &body) return static_cast<int>(i);
    }
    return -1;
}

void CustomerSpawner::NewCustomerLoaded(const GameObject& body) {
    customers.erase(std::remove_if(customers.begin(), customers.end(),
                                   [&](const engine::Ref<GameObject>& b) { return b.Get() == &body; }),
                    customers.end());
}

}  // namespace game
