// Routines: frame-stepped C++20 coroutines owned by a component.
//
//   Routine Blink(Lamp* self) {
//       while (true) {
//           self->Toggle();
//           co_await WaitSeconds(0.5f);   // scaled time
//       }
//   }
//   handle = StartRoutine(Blink(this));
//
// A routine runs synchronously until its first co_await. Waits: WaitSeconds (scaled time),
// WaitRealSeconds (unscaled), NextFrame, EndOfFrame, WaitUntil(predicate), or another Routine (runs
// it to its end). Waits count the frame durations of the frames after the one in which they began
// and compare with a tolerance of 1e-4 s, so a 0.25 s wait at 60 frames a second resumes exactly
// 15 frames later. A routine ends Succeeded when it returns, Aborted when stopped (through its
// handle, or because its object was deactivated or destroyed) and Failed when it throws; an
// aborted routine's frames are destroyed, so the destructors of its locals are its cleanup.
#pragma once

#include <coroutine>
#include <cstdint>
#include <functional>
#include <memory>

#include "engine/core/object.h"

namespace engine {

class Component;
struct RoutineRecord;

enum class RoutineState : uint8_t { Running, Succeeded, Aborted, Failed };

struct RoutineStatus {
    RoutineState state = RoutineState::Running;
};

// Names one started routine; stays readable after the routine ended.
struct RoutineHandle {
    uint64_t id = 0;
    std::shared_ptr<const RoutineStatus> status;

    bool IsValid() const { return id != 0; }
    bool IsRunning() const { return status && status->state == RoutineState::Running; }
    RoutineState State() const { return status ? status->state : RoutineState::Aborted; }
};

class Routine {
  public:
    struct promise_type;
    using Handle = std::coroutine_handle<promise_type>;

    struct FinalAwaiter {
        bool await_ready() const noexcept { return false; }
        std::coroutine_handle<> await_suspend(Handle h) noexcept;
        void await_resume() const noexcept {}
    };

    struct promise_type {
        RoutineRecord* record = nullptr;
        std::coroutine_handle<> continuation;  // the routine that awaits this one, if nested

        Routine get_return_object() { return Routine(Handle::from_promise(*this)); }
        std::suspend_always initial_suspend() const noexcept { return {}; }
        FinalAwaiter final_suspend() const noexcept { return {}; }
        void return_void() const noexcept {}
        void unhandled_exception() noexcept;
    };

    Routine() = default;
    explicit Routine(Handle h) : handle(h) {}
    Routine(Routine&& other) noexcept : handle(other.handle) { other.handle = {}; }
    Routine& operator=(Routine&& other) noexcept;
    Routine(const Routine&) = delete;
    Routine& operator=(const Routine&) = delete;
    ~Routine();

    bool Valid() const { return static_cast<bool>(handle); }
    Handle Release() {
        Handle h = handle;
        handle = {};
        return h;
    }

    // Awaiting a routine from another runs it to its end first.
    bool await_ready() const noexcept { return !handle || handle.done(); }
    std::coroutine_handle<> await_suspend(Handle parent) noexcept;
    void await_resume() const noexcept {}

  private:
    Handle handle;
};

enum class WaitKind : uint8_t { None, Seconds, RealSeconds, NextFrame, EndOfFrame, Until };

namespace detail {
void SetWait(Routine::Handle h, WaitKind kind, float seconds, std::function<bool()> predicate);
}

struct WaitSeconds {
    float seconds;
    explicit WaitSeconds(float s) : seconds(s) {}
    bool await_ready() const noexcept { return false; }
    void await_suspend(Routine::Handle h) const { detail::SetWait(h, WaitKind::Seconds, seconds, {}); }
    void await_resume() const noexcept {}
};

struct WaitRealSeconds {
    float seconds;
    explicit WaitRealSeconds(float s) : seconds(s) {}
    bool await_ready() const noexcept { return false; }
    void await_suspend(Routine::Handle h) const { detail::SetWait(h, WaitKind::RealSeconds, seconds, {}); }
    void await_resume() const noexcept {}
};

struct NextFrame {
    bool await_ready() const noexcept { return false; }
    void await_suspend(Routine::Handle h) const { detail::SetWait(h, WaitKind::NextFrame, 0.0f, {}); }
    void await_resume() const noexcept {}
};

// Resumes after the frame's rendering, before deferred destruction.
struct EndOfFrame {
    bool await_ready() const noexcept { return false; }
    void await_suspend(Routine::Handle h) const { detail::SetWait(h, WaitKind::EndOfFrame, 0.0f, {}); }
    void await_resume() const noexcept {}
};

// Checked once a frame from the frame after it began; resumes in the first frame it holds.
struct WaitUntil {
    std::function<bool()> predicate;
    explicit WaitUntil(std::function<bool()> p) : predicate(std::move(p)) {}
    bool await_ready() const noexcept { return false; }
    void await_suspend(Routine::Handle h) { detail::SetWait(h, WaitKind::Until, 0.0f, std::move(predicate)); }
    void await_resume() const noexcept {}
};

// The routines of one world. Owned by World; stepped by its frame.
class RoutineScheduler {
  public:
    RoutineScheduler();
    ~RoutineScheduler();
    RoutineScheduler(const RoutineScheduler&) = delete;
    RoutineScheduler& operator=(const RoutineScheduler&) = delete;

    // The frame now being stepped; waits begun from here on count from the frame after it.
    void BeginFrame(uint64_t frame) { currentFrame = frame; }
    RoutineHandle Start(Component& owner, Routine routine);
    void Stop(const RoutineHandle& handle);
    void StopAllOf(const Component& owner);
    // Stops every routine whose owner is gone or whose object is not active in the hierarchy.
    void StopInactive();
    // Resumes the time, frame and predicate waits that are due (the routine phase of a frame).
    void Tick(uint64_t frame, float deltaTime, float unscaledDeltaTime);
    // Resumes the end-of-frame waits that began before this call.
    void EndOfFrame();
    size_t RunningCount() const;
    void Clear();

  private:
    void Resume(RoutineRecord& record);
    void Finish(RoutineRecord& record, RoutineState state);
    void Compact();

    std::vector<RoutineRecord*> records;
    uint64_t nextId = 1;
    uint64_t endOfFrameEpoch = 0;
    uint64_t currentFrame = 0;
    int iterating = 0;
    bool dirty = false;
};

}  // namespace engine
