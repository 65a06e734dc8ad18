// [SECTION] Pool   [SECTION] Kills   [SECTION] The step
#include "engine/core/tween_system.h"

#include <algorithm>

#include "engine/core/scene_graph.h"

namespace engine {

namespace {
// Room the lists start with: the game runs about a thousand tweens at its busiest.
constexpr size_t kReservedLive = 1024;
constexpr size_t kReservedCompletions = 256;

// Serials are unique across worlds, so a handle kept from a world that is gone never names a
// tween of the next one.
uint32_t NextGeneration() {
    static uint32_t serial = 0;
    if (++serial == 0) serial = 1;
    return serial;
}

// Destroy is deferred to the end of the frame and marks only the object asked for; its children
// go with it, so an object is as good as gone once it or an ancestor was asked.
bool IsGoing(const GameObject& object) {
    for (const Transform* t = &object.GetTransform(); t; t = t->Parent()) {
        if (t->GetGameObject().IsDestroyRequested()) return true;
    }
    return false;
}
}  // namespace

TweenSystem::CallbackScope::~CallbackScope() {
    if (--system.callbackDepth == 0 && !system.stepping) system.FlushReleases();
}

TweenSystem::TweenSystem(World& world_) : world(world_) {
    live.reserve(kReservedLive);
    freeSlots.reserve(kReservedLive);
    pendingFree.reserve(kReservedCompletions);
    completions.reserve(kReservedCompletions);
    // The first chunk now, with the world: the first tween of play (a coin's flight) must not make it.
    Grow();
}

TweenSystem::~TweenSystem() = default;

TweenSystem& TweenSystem::Current() {
    World& current = World::Current();
    return current.GetOrAddSystem<TweenSystem>(current);
}

TweenSystem* TweenSystem::CurrentOrNull() {
    World* world = World::CurrentOrNull();
    return world ? world->GetSystem<TweenSystem>() : nullptr;
}

void TweenSystem::OnPhase(FramePhase phase) {
    if (phase != FramePhase::Tweens) return;
    const TimeState& time = world.GetTime();
    Step(time.deltaTime, time.unscaledDeltaTime);
}

// ---------------------------------------------------------------- [SECTION] Pool
void TweenSystem::Grow() {
    const uint32_t base = static_cast<uint32_t>(chunks.size() * kChunkSize);
    chunks.push_back(std::make_unique<TweenRecord[]>(kChunkSize));
    // Highest first, so the lowest slot is handed out next.
    for (uint32_t i = kChunkSize; i-- > 0;) freeSlots.push_back(base + i);
}

TweenRecord& TweenSystem::Create(TweenRecord::Kind kind, Object& owner, float duration, TweenHandle& handle) {
    if (freeSlots.empty()) Grow();
    const uint32_t index = freeSlots.back();
    freeSlots.pop_back();
    TweenRecord& r = At(index);
    r = TweenRecord{};
    r.generation = NextGeneration();
    r.kind = kind;
    r.duration = std::max(0.0f, duration);
    r.sequence = ++nextSequence;
    r.owner = &owner;
    if (auto* object = dynamic_cast<GameObject*>(&owner)) {
        r.ownerObject = object;
    } else if (auto* component = dynamic_cast<Component*>(&owner)) {
        r.ownerObject = &component->GetGameObject();
    }
    live.push_back({index, r.generation});
    ++liveCount;
    handle = TweenHandle(index, r.generation);
    return r;
}

TweenRecord* TweenSystem::Find(const TweenHandle& handle) {
    if (handle.Generation() == 0 || handle.Index() >= Capacity()) return nullptr;
    TweenRecord& r = At(handle.Index());
    return r.generation == handle.Generation() ? &r : nullptr;
}

bool TweenSystem::TargetAlive(const TweenRecord& record) const {
    const Object* owner = record.owner.Get();
    if (!owner || owner->IsDestroyRequested()) return false;
    const GameObject* object = record.ownerObject.Get();
    return object && !IsGoing(*object);
}

void TweenSystem::Retire(uint32_t index) {
    TweenRecord& r = At(index);
    if (r.generation == 0) return;
    r.generation = 0;
    --liveCount;
    Release(index);
}

void TweenSystem::Release(uint32_t index) {
    if (stepping || callbackDepth > 0) {
        pendingFree.push_back(index);
    } else {
        FreeNow(index);
    }
}

void TweenSystem::FreeNow(uint32_t index) {
    TweenRecord& r = At(index);
    // Drop what the callbacks captured now rather than when the slot is reused.
    r.setFloat = nullptr;
    r.setVector2 = nullptr;
    r.setVector3 = nullptr;
    r.setColor = nullptr;
    r.onUpdate = nullptr;
    r.onComplete = nullptr;
    r.id.clear();
    r.owner.Reset();
    r.ownerObject.Reset();
    freeSlots.push_back(index);
}

void TweenSystem::FlushReleases() {
    // Index loop: freeing drops captured state, whose destructors may kill more tweens.
    for (size_t i = 0; i < pendingFree.size(); ++i) FreeNow(pendingFree[i]);
    pendingFree.clear();
}

// ---------------------------------------------------------------- [SECTION] Kills
bool TweenSystem::TakeLastStep(uint32_t index, uint32_t generation) {
    TweenRecord& r = At(index);
    if (r.finished) return true;
    CallbackScope scope(*this);
    if (!r.begun) {
        tween_detail::Begin(r);
        r.begun = true;
    }
    r.finished = true;
    tween_detail::ApplyEnd(r);
    if (r.generation == generation && r.onUpdate) r.onUpdate();
    return r.generation == generation;
}

void TweenSystem::Finish(uint32_t index) {
    TweenRecord& r = At(index);
    // The scope keeps the record's callbacks alive while OnComplete runs, though it is retired.
    CallbackScope scope(*this);
    Retire(index);
    if (r.onComplete) r.onComplete();
}

void TweenSystem::Kill(const TweenHandle& handle, bool complete) {
    TweenRecord* r = Find(handle);
    if (!r) return;
    if (!complete || !TargetAlive(*r)) {
        Retire(handle.Index());
        return;
    }
    if (TakeLastStep(handle.Index(), handle.Generation())) Finish(handle.Index());
}

int TweenSystem::KillAll(const Object& target, bool complete) {
    // Handles first: completions may create tweens (the list grows) or kill others.
    const size_t count = live.size();
    int killed = 0;
    for (size_t i = 0; i < count; ++i) {
        const LiveEntry entry = live[i];
        TweenRecord& r = At(entry.index);
        if (r.generation != entry.generation) continue;
        if (r.owner.Get() != &target && r.ownerObject.Get() != &target) continue;
        Kill(TweenHandle(entry.index, entry.generation), complete);
        ++killed;
    }
    return killed;
}

int TweenSystem::KillById(std::string_view id, bool complete) {
    const size_t count = live.size();
    int killed = 0;
    for (size_t i = 0; i < count; ++i) {
        const LiveEntry entry = live[i];
        TweenRecord& r = At(entry.index);
        if (r.generation != entry.generation || r.id != id) continue;
        Kill(TweenHandle(entry.index, entry.generation), complete);
        ++killed;
    }
    return killed;
}

// ---------------------------------------------------------------- [SECTION] The step
void TweenSystem::Step(float scaledDeltaTime, float unscaledDeltaTime) {
    stepping = true;
    completions.clear();

    // 1. Advance the tweens alive at the start of the step; those created by their callbacks
    //    join the list behind them and wait for the next frame.
    const size_t count = live.size();
    for (size_t i = 0; i < count; ++i) {
        const LiveEntry entry = live[i];
        TweenRecord& r = At(entry.index);
        if (r.generation != entry.generation) continue;
        if (!TargetAlive(r)) {
            Retire(entry.index);
            continue;
        }
        const float dt = r.unscaled ? unscaledDeltaTime : scaledDeltaTime;
        const double before = r.elapsed;
        r.elapsed += dt;
        if (r.elapsed < r.delay - kTimeTolerance) continue;  // still waiting out its delay
        const double local = r.elapsed - r.delay;
        if (local >= r.duration - kTimeTolerance) {
            if (!TakeLastStep(entry.index, entry.generation)) continue;
            // How far into this frame it got there: 0 at the frame's start, 1 at its end.
            const double remaining = static_cast<double>(r.delay) + r.duration - before;
            const double when = dt > 0.0f ? remaining / dt : 0.0;
            completions.push_back({entry.index, entry.generation, when, r.sequence});
            continue;
        }
        CallbackScope scope(*this);
        if (!r.begun) {
            tween_detail::Begin(r);
            r.begun = true;
        }
        tween_detail::Apply(r, static_cast<float>(local / r.duration));
        if (r.generation == entry.generation && r.onUpdate) r.onUpdate();
    }

    // 2. Completions, in the order the tweens reached their ends. A completion may kill a tween
    //    that finished later in the frame (it then stays silent) or destroy its target.
    std::sort(completions.begin(), completions.end(), [](const Completion& a, const Completion& b) {
        if (a.when != b.when) return a.when < b.when;
        return a.sequence < b.sequence;
    });
    for (size_t i = 0; i < completions.size(); ++i) {
        const Completion c = completions[i];
        TweenRecord& r = At(c.index);
        if (r.generation != c.generation) continue;
        if (!TargetAlive(r)) {
            Retire(c.index);
            continue;
        }
        Finish(c.index);
    }

    // 3. Sweep the entries of dead tweens, keeping creation order, and free their slots.
    std::erase_if(live, [this](const LiveEntry& e) { return At(e.index).generation != e.generation; });
    stepping = false;
    if (callbackDepth == 0) FlushReleases();
}

}  // namespace engine
