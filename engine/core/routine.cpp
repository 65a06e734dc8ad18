/*
 * Steps coroutines on behalf of components, with one heap record per started routine linking its
 * frames, its current wait and its shared status. Start runs the body at once to its first wait;
 * SetWait notes in the record what to wait for, and Tick or EndOfFrame later resumes the innermost
 * frame when that is due. Apart from Clear, endings go through Finish, which destroys the root
 * frame, while Compact frees records once no loop is walking the list. Nested routines share the
 * root's record, so a stop or an exception ends the whole chain.
 */
#include "engine/core/routine.h"

#include <algorithm>
#include <exception>
#include <string>

#include "engine/core/log.h"
#include "engine/core/scene_graph.h"

namespace engine {

namespace {
// Waits compare accumulated frame time with this tolerance (seconds) so that float sums of
// 1/60 s reach 0.25 s on the 15th frame.
constexpr double kWaitTolerance = 1e-4;
}  // namespace

struct RoutineRecord {
    uint64_t id = 0;
    Ref<Component> owner;
    // Only compared by address in StopAllOf and never dereferenced, so it need not point to a live
    // component.
    const Component* ownerRaw = nullptr;
    Routine::Handle root;
    // The innermost frame of the chain, where Resume enters; equal to root until a nested routine
    // is awaited.
    std::coroutine_handle<> top;
    WaitKind wait = WaitKind::None;
    float waitSeconds = 0.0f;
    double elapsed = 0.0;  // double: long waits must not drift
    uint64_t waitFrame = 0;
    uint64_t waitEpoch = 0;
    std::function<bool()> predicate;
    std::shared_ptr<RoutineStatus> status;
    RoutineScheduler* scheduler = nullptr;
    bool running = false;
    bool abortRequested = false;
    bool failed = false;
    bool finished = false;
};

namespace {
// Frame and epoch seen by SetWait; kept per scheduler instance in practice, but a wait is always
// set from inside Resume of the one scheduler that is running it.
thread_local uint64_t tCurrentFrame = 0;
thread_local uint64_t tCurrentEpoch = 0;
}  // namespace

// ---------------------------------------------------------------- Routine
Routine& Routine::operator=(Routine&& other) noexcept {
    if (this != &other) {
        if (handle) handle.destroy();
        handle = other.handle;
        other.handle = {};
    }
    return *this;
}

Routine::~Routine() {
    if (handle) handle.destroy();
}

// Makes the child the frame that the scheduler resumes from now on and returns its handle, which
// runs it at once. The parent stays suspended until FinalAwaiter moves top back to it.
std::coroutine_handle<> Routine::await_suspend(Handle parent) noexcept {
    RoutineRecord* record = parent.promise().record;
    handle.promise().continuation = parent;
    handle.promise().record = record;
    if (record) record->top = handle;
    return handle;
}

// A failed child does not return to its parent: control goes back to Resume, which sees the flag
// and ends the whole chain. A root has no continuation and leaves the same way.
std::coroutine_handle<> Routine::FinalAwaiter::await_suspend(Handle h) noexcept {
    promise_type& p = h.promise();
    if (p.continuation && p.record && !p.record->failed) {
        p.record->top = p.continuation;
        return p.continuation;
    }
    return std::noop_coroutine();
}

void Routine::promise_type::unhandled_exception() noexcept {
    std::string what = "unknown exception";
    try {
        throw;
    } catch (const std::exception& e) {
        what = e.what();
    } catch (...) {
    }
    Log::Error("A routine failed: " + what);
    if (record) record->failed = true;
}

namespace detail {
void SetWait(Routine::Handle h, WaitKind kind, float seconds, std::function<bool()> predicate) {
    RoutineRecord* record = h.promise().record;
    if (!record) {
        Log::Error("A routine waited without being started on a component");
        return;
    }
    record->wait = kind;
    record->waitSeconds = seconds;
    record->elapsed = 0.0;
    record->waitFrame = tCurrentFrame;
    record->waitEpoch = tCurrentEpoch;
    record->predicate = std::move(predicate);
}
}  // namespace detail

// ---------------------------------------------------------------- RoutineScheduler
RoutineScheduler::RoutineScheduler() {
    records.reserve(1024);
}

RoutineScheduler::~RoutineScheduler() {
    Clear();
}

void RoutineScheduler::Clear() {
    for (RoutineRecord* r : records) {
        if (!r->finished) {
            r->status->state = RoutineState::Aborted;
            if (r->root) r->root.destroy();
        }
        delete r;
    }
    records.clear();
}

RoutineHandle RoutineScheduler::Start(Component& owner, Routine routine) {
    if (!routine.Valid()) return {};
    // On refusal the routine parameter still owns the frame, so its destructor frees the coroutine
    // without the body having run; the empty handle returned reads as Aborted.
    if (!owner.GetGameObject().ActiveInHierarchy() || owner.IsDestroyRequested()) {
        Log::Warning("A routine could not start: the object \"" + owner.GetGameObject().Name() +
                     "\" is not active");
        return {};
    }
    auto* record = new RoutineRecord();
    record->id = nextId++;
    record->owner = &owner;
    record->ownerRaw = &owner;
    record->root = routine.Release();
    record->top = record->root;
    record->status = std::make_shared<RoutineStatus>();
    record->scheduler = this;
    record->root.promise().record = record;
    records.push_back(record);
    // Taken before Resume, since a routine that ends without waiting may have its record deleted
    // by Compact before Resume returns.
    RoutineHandle handle{record->id, record->status};
    tCurrentFrame = currentFrame;
    tCurrentEpoch = endOfFrameEpoch;
    Resume(*record);
    return handle;
}

void RoutineScheduler::Resume(RoutineRecord& record) {
    // Cleared before resuming, because the body may set its next wait before resume returns.
    record.wait = WaitKind::None;
    record.running = true;
    record.top.resume();
    record.running = false;
    // The order decides mixed endings: a routine that stops itself and then returns ends Aborted,
    // and one that stops itself and then throws ends Failed.
    if (record.failed) {
        Finish(record, RoutineState::Failed);
    } else if (record.abortRequested) {
        Finish(record, RoutineState::Aborted);
    } else if (record.root.done()) {
        Finish(record, RoutineState::Succeeded);
    }
}

void RoutineScheduler::Finish(RoutineRecord& record, RoutineState state) {
    if (record.finished) return;
    if (record.running) {
        // Stopped from inside itself: the frame cannot be destroyed while it executes.
        record.abortRequested = true;
        return;
    }
    record.finished = true;
    record.status->state = state;
    record.predicate = nullptr;
    // Copied out because a destructor run by destroy may stop another routine, and that nested
    // Finish can compact the list and delete this record.
    Routine::Handle root = record.root;
    record.root = {};
    dirty = true;
    // Destroying the frames runs the destructors of the routine's locals; they may start or stop
    // other routines, which is why removal from the list waits for Compact.
    if (root) root.destroy();
    if (iterating == 0) Compact();
}

void RoutineScheduler::Stop(const RoutineHandle& handle) {
    if (!handle.IsValid()) return;
    for (RoutineRecord* r : records) {
        if (r->id == handle.id && !r->finished) {
            Finish(*r, RoutineState::Aborted);
            // Finish may have compacted the list, so the loop must not go on.
            return;
        }
    }
}

void RoutineScheduler::StopAllOf(const Component& owner) {
    // Holds back Compact so that the index stays valid while Finish runs destructors. The size is
    // read anew each time, so routines those destructors start are checked too.
    ++iterating;
    for (size_t i = 0; i < records.size(); ++i) {
        RoutineRecord* r = records[i];
        if (!r->finished && r->ownerRaw == &owner) Finish(*r, RoutineState::Aborted);
    }
    --iterating;
    if (iterating == 0 && dirty) Compact();
}

void RoutineScheduler::StopInactive() {
    ++iterating;
    for (size_t i = 0; i < records.size(); ++i) {
        RoutineRecord* r = records[i];
        if (r->finished) continue;
        Component* c = r->owner.Get();
        if (!c || c->IsDestroyRequested() || !c->GetGameObject().ActiveInHierarchy()) {
            Finish(*r, RoutineState::Aborted);
        }
    }
    --iterating;
    if (iterating == 0 && dirty) Compact();
}

void RoutineScheduler::Tick(uint64_t frame, float deltaTime, float unscaledDeltaTime) {
    currentFrame = frame;
    tCurrentFrame = frame;
    tCurrentEpoch = endOfFrameEpoch;
    ++iterating;
    // Routines started during this pass lie beyond the count; Start has already run them to their
    // first wait, and the next Tick is the first to look at them.
    const size_t count = records.size();
    for (size_t i = 0; i < count; ++i) {
        RoutineRecord& r = *records[i];
        if (r.finished || r.running) continue;
        Component* owner = r.owner.Get();
        if (!owner || owner->IsDestroyRequested() || !owner->GetGameObject().ActiveInHierarchy()) {
            Finish(r, RoutineState::Aborted);
            continue;
        }
        bool due = false;
        // A 0.25 s wait set in frame 10 at 60 frames a second adds the durations of frames 11 to
        // 25 and is due in frame 25.
        const bool laterFrame = frame > r.waitFrame;
        switch (r.wait) {
            case WaitKind::Seconds:
                if (laterFrame) r.elapsed += deltaTime;
                due = r.elapsed >= static_cast<double>(r.waitSeconds) - kWaitTolerance;
                break;
            case WaitKind::RealSeconds:
                if (laterFrame) r.elapsed += unscaledDeltaTime;
                due = r.elapsed >= static_cast<double>(r.waitSeconds) - kWaitTolerance;
                break;
            case WaitKind::NextFrame:
                due = laterFrame;
                break;
            case WaitKind::Until:
                due = laterFrame && (!r.predicate || r.predicate());
                break;
            case WaitKind::EndOfFrame:
            case WaitKind::None:
                break;
        }
        if (due && !r.finished) Resume(r);
    }
    --iterating;
    if (iterating == 0 && dirty) Compact();
}

void RoutineScheduler::EndOfFrame() {
    const uint64_t epoch = endOfFrameEpoch++;
    // Waits set from here on carry the raised epoch: if this pass handles epoch 7, they get 8 and
    // are left for the next call.
    tCurrentEpoch = endOfFrameEpoch;
    tCurrentFrame = currentFrame;
    ++iterating;
    const size_t count = records.size();
    for (size_t i = 0; i < count; ++i) {
        RoutineRecord& r = *records[i];
        if (r.finished || r.running || r.wait != WaitKind::EndOfFrame || r.waitEpoch > epoch) continue;
        Component* owner = r.owner.Get();
        if (!owner || owner->IsDestroyRequested() || !owner->GetGameObject().ActiveInHierarchy()) {
            Finish(r, RoutineState::Aborted);
            continue;
        }
        Resume(r);
    }
    --iterating;
    if (iterating == 0 && dirty) Compact();
}

size_t RoutineScheduler::RunningCount() const {
    size_t n = 0;
    for (const RoutineRecord* r : records) n += r->finished ? 0 : 1;
    return n;
}

// Must run only while no loop holds an index into the list or a reference to a record, which is
// why callers test iterating first.
void RoutineScheduler::Compact() {
    auto it = std::remove_if(records.begin(), records.end(), [](RoutineRecord* r) {
        if (r->finished) {
            delete r;
            return true;
        }
        return false;
    });
    records.erase(it, records.end());
    dirty = false;
}

}  // namespace engine
