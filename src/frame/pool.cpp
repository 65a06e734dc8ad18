#include "frame/pool.h"

#include <algorithm>

#include "engine/core/log.h"
#include "kitchen/take_final_food_plate.h"

namespace game {

using engine::GameObject;

void Pool::OnCreate() {
    if (spawnAtStart) Initialize(spawnAtStartCount);
}

void Pool::Initialize(int count) {
    for (int i = 0; i < count; ++i) {
        if (!parent) parent = &GetGameObject();
        GameObject* copy = engine::InstantiateHidden(poolObject, &parent->GetTransform());
        if (!copy) return;
        pool.emplace_back(copy);
        ObjectCreated(*copy);
    }
}

void Pool::InitializeIfThereIsNoObjectInPool(int count) {
    if (pool.empty()) Initialize(count);
}

void Pool::ObjectCreated(GameObject& /*copy*/) {}

GameObject* Pool::TakeFront() {
    InitializeIfThereIsNoObjectInPool(spawnAtStartCount);
    // Copies destroyed behind the pool's back are skipped rather than handed out.
    while (!pool.empty()) {
        GameObject* front = pool.front().Get();
        pool.erase(pool.begin());
        if (front) return front;
    }
    engine::Log::Error("Pool \"" + GetGameObject().Name() +
                       "\" could not hand out a copy (spawnAtStartCount is " +
                       std::to_string(spawnAtStartCount) + ")");
    return nullptr;
}

GameObject* Pool::SpawnAndGetObject(engine::Vector3 position, engine::Vector3 eulerAngles) {
    GameObject* obj = TakeFront();
    if (!obj) return nullptr;
    obj->GetTransform().SetPosition(position);
    obj->GetTransform().SetEulerAngles(eulerAngles);
    obj->SetActive(true);
    return obj;
}

GameObject* Pool::SpawnAndGetObject(engine::Vector3 position) {
    GameObject* obj = TakeFront();
    if (!obj) return nullptr;
    obj->GetTransform().SetPosition(position);
    obj->SetActive(true);
    return obj;
}

void Pool::CloseObjectAndAddList(GameObject* obj) {
    if (!obj) return;
    if (!parent) parent = &GetGameObject();
    obj->GetTransform().SetParent(&parent->GetTransform());
    obj->SetActive(false);
    const bool listed =
        std::any_of(pool.begin(), pool.end(), [obj](const engine::Ref<GameObject>& r) { return r == obj; });
    if (!listed) pool.emplace_back(obj);
}

void SpagettiPool::ObjectCreated(GameObject& copy) {
    if (auto* plate = copy.GetComponentInChildren<TakeFinalFoodPlate>(true)) plate->pool = this;
}

void SteakPool::ObjectCreated(GameObject& copy) {
    if (auto* plate = copy.GetComponentInChildren<TakeFinalFoodPlate>(true)) plate->pool = this;
}

namespace {
engine::Routine ShowAndTakeBack(RemoveVFXPool* pool, engine::Vector3 position) {
    engine::Ref<GameObject> effect = pool->SpawnAndGetObject(position);
    co_await engine::WaitSeconds(RemoveVFXPool::kShowSeconds);
    if (GameObject* e = effect.Get()) pool->CloseObjectAndAddList(e);
}
}  // namespace

void RemoveVFXPool::Spawn(engine::Vector3 position) {
    StartRoutine(ShowAndTakeBack(this, position));
}

}  // namespace game
