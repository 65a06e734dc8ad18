/*
 * Hands out copies of a template from a ring and takes them back for reuse. A spawn goes through
 * TakeFront, which creates a batch when the ring is empty, and then TakeIdle, which pops the
 * front; giving back hides the copy and appends it at the end. The live entries start at idleFront
 * and wrap round the vector's end, so the vector, the front and the count must change together.
 */
#include "frame/pool.h"

#include <algorithm>

#include "engine/core/log.h"

namespace game {

using engine::GameObject;

void Pool::OnCreate() {
    if (spawnAtStart) Initialize(spawnAtStartCount);
}

void Pool::Initialize(int count) {
    for (int i = 0; i < count; ++i) {
        if (!parent) parent = &GetGameObject();
        GameObject* copy = engine::InstantiateHidden(poolObject, &parent->GetTransform());
        // A failed copy ends the batch early; the copies already appended stay usable.
        if (!copy) return;
        AppendIdle(copy);
        ObjectCreated(*copy);
    }
}

void Pool::InitializeIfThereIsNoObjectInPool(int count) {
    if (idleCount == 0) Initialize(count);
}

void Pool::ObjectCreated(GameObject& /*copy*/) {}

GameObject* Pool::Front() const {
    return idleCount == 0 ? nullptr : idle[idleFront].Get();
}

GameObject* Pool::TakeIdle() {
    // A destroyed copy reads as null but still counts as idle, so the loop drops such entries
    // until a live one turns up.
    while (idleCount > 0) {
        GameObject* front = idle[idleFront].Get();
        idle[idleFront].Reset();
        idleFront = (idleFront + 1) % idle.size();
        --idleCount;
        if (front) return front;
    }
    return nullptr;
}

GameObject* Pool::TakeFront() {
    InitializeIfThereIsNoObjectInPool(spawnAtStartCount);
    if (GameObject* front = TakeIdle()) return front;
    engine::Log::Error("Pool \"" + GetGameObject().Name() +
                       "\" could not hand out a copy (spawnAtStartCount is " +
                       std::to_string(spawnAtStartCount) + ")");
    return nullptr;
}

void Pool::AppendIdle(GameObject* copy) {
    if (idleCount == idle.size()) {
        // Full: lay the ring out from its front into a larger one (only at growth or adoption).
        std::vector<engine::Ref<GameObject>> larger;
        // The floor of 1 keeps the modulo below from dividing by zero. With a count of 5 the ring
        // starts with room for 5 and doubles to 10 at the sixth idle copy.
        larger.reserve(idle.empty() ? static_cast<size_t>(std::max(spawnAtStartCount, 1)) : idle.size() * 2);
        for (size_t i = 0; i < idleCount; ++i) larger.push_back(idle[(idleFront + i) % idle.size()]);
        // Fills the spare room with empty references, because size() serves as the ring's length.
        larger.resize(larger.capacity());
        idle = std::move(larger);
        idleFront = 0;
    }
    // With 5 slots, front 3 and 2 idle, the copy lands in slot (3 + 2) % 5 = 0.
    idle[(idleFront + idleCount) % idle.size()] = copy;
    ++idleCount;
}

bool Pool::IsIdle(const GameObject* copy) const {
    for (size_t i = 0; i < idleCount; ++i) {
        if (idle[(idleFront + i) % idle.size()] == copy) return true;
    }
    return false;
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
    // Listing a copy twice would hand it to two callers at once.
    if (!IsIdle(obj)) AppendIdle(obj);
}

namespace {
engine::Routine ShowAndTakeBack(RemoveVFXPool* pool, engine::Vector3 position) {
    // Held as a reference because the effect may be destroyed during the wait; it then reads null
    // and nothing is given back.
    engine::Ref<GameObject> effect = pool->SpawnAndGetObject(position);
    co_await engine::WaitSeconds(RemoveVFXPool::kShowSeconds);
    if (GameObject* e = effect.Get()) pool->CloseObjectAndAddList(e);
}
}  // namespace

void RemoveVFXPool::Spawn(engine::Vector3 position) {
    StartRoutine(ShowAndTakeBack(this, position));
}

}  // namespace game
