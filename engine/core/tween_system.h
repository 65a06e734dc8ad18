// TweenSystem: the pool of tween records of one world and its per-frame step.
//
// Rationale: records live in chunks of kChunkSize that never move, so a callback that creates
// tweens (and so grows the pool) can never move a record whose callback is running. A record that
// dies is retired at once (its generation goes to 0, so every handle to it reads inactive) but its
// slot is reused only once no tween callback is running, so a callback's own std::function is never
// cleared or overwritten under it. The step walks a list of the live records in creation order,
// which is the order updates run in and the tie-break of completions; entries of records that died
// are swept out after the step. In steady state nothing allocates: the pool, the list and the
// completion buffer keep their capacity.
//
// [SECTION] Record   [SECTION] System   [SECTION] Motion (tween_motion.cpp)
#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/tween.h"
#include "engine/core/world.h"

namespace engine {

// ---------------------------------------------------------------- [SECTION] Record
struct TweenRecord {
    enum class Kind : uint8_t {
        Move,
        LocalMove,
        Jump,
        LocalJump,
        Rotate,
        LocalRotate,
        Scale,
        PunchScale,
        ShakeRotation,
        ShakeScale,
        Float,
        Vector2,
        Vector3,
        Color,
    };

    // Identity and timing.
    uint32_t generation = 0;  // 0 while the slot holds no live tween
    Kind kind = Kind::Float;
    Ease ease = TweenHandle::kDefaultEase;
    bool unscaled = false;
    bool begun = false;     // start values read (the delay is over)
    bool finished = false;  // took its last step; waits for its completion in this frame's step
    float duration = 0.0f;  // seconds, >= 0
    float delay = 0.0f;     // seconds, >= 0
    double elapsed = 0.0;   // seconds of the tween's clock since creation, delay included
    uint64_t sequence = 0;  // creation order

    // The owner the tween dies with, and the GameObject it sits on (the owner itself for a
    // GameObject): a component's tween also dies when its object goes.
    Ref<Object> owner;
    Ref<GameObject> ownerObject;

    // Values. Positions, scales, punch and shake strengths and the float and vector tweens use
    // from/to (a float in x, a Vector2 in x, y); colours their own pair; rotations quaternions.
    engine::Vector3 from;
    engine::Vector3 to;
    engine::Color fromColor;
    engine::Color toColor;
    Quaternion fromRotation;
    Quaternion toRotation;

    // Shape of jumps, punches and shakes.
    float jumpPower = 0.0f;  // units above the straight line at the middle of each hop
    int numJumps = 1;
    float vibrato = 0.0f;     // swings or new offsets per second
    float elasticity = 0.0f;  // [0, 1]
    float randomness = 0.0f;  // degrees, [0, 180]
    bool fadeOut = true;
    // The shake walks straight segments between random keypoints, made one at a time as it
    // reaches them so that the record keeps a fixed size.
    int shakeSegment = 0;            // index of the segment being walked
    int shakeSegments = 0;           // segments in the whole shake
    engine::Vector3 shakeFrom;       // offset at the start of the segment
    engine::Vector3 shakeTo;         // offset at its end
    engine::Vector3 shakeDirection;  // unit direction of the last keypoint made

    // Callbacks; a value tween has exactly one setter.
    std::function<void(float)> setFloat;
    std::function<void(engine::Vector2)> setVector2;
    std::function<void(engine::Vector3)> setVector3;
    std::function<void(engine::Color)> setColor;
    std::function<void()> onUpdate;
    std::function<void()> onComplete;
    std::string id;
};

// ---------------------------------------------------------------- [SECTION] System
class TweenSystem final : public System {
  public:
    static constexpr size_t kChunkSize = 256;  // records per chunk; a chunk is about 110 kB
    // Seconds: a tween whose clock is this close to its end takes its last step now, so a 1 s tween
    // at 60 frames a second ends on frame 60 although sixty float frame times do not sum to 1.
    static constexpr double kTimeTolerance = 1e-4;

    explicit TweenSystem(World& world_);
    ~TweenSystem() override;

    // The current world's system, added on first use.
    static TweenSystem& Current();
    // The current world's system if it has one (handles use it: no world, no tween).
    static TweenSystem* CurrentOrNull();

    void OnPhase(FramePhase phase) override;
    // One step of every live tween with the frame's durations (seconds).
    void Step(float scaledDeltaTime, float unscaledDeltaTime);

    // A fresh record for `owner`, already in the live list; the handle names it.
    TweenRecord& Create(TweenRecord::Kind kind, Object& owner, float duration, TweenHandle& handle);
    // The record a handle names while its tween lives, else null.
    TweenRecord* Find(const TweenHandle& handle);
    void Kill(const TweenHandle& handle, bool complete);
    int KillAll(const Object& target, bool complete);
    int KillById(std::string_view id, bool complete);

    size_t ActiveCount() const { return liveCount; }
    // Records the pool holds, live or free (tests and benchmarks).
    size_t Capacity() const { return chunks.size() * kChunkSize; }

  private:
    struct LiveEntry {
        uint32_t index;
        uint32_t generation;
    };
    struct Completion {
        uint32_t index;
        uint32_t generation;
        double when;  // fraction of the frame at which the tween reached its end
        uint64_t sequence;
    };
    // Counts running callbacks; slots are reused only when none runs.
    class CallbackScope {
      public:
        explicit CallbackScope(TweenSystem& system_) : system(system_) { ++system.callbackDepth; }
        ~CallbackScope();
        CallbackScope(const CallbackScope&) = delete;
        CallbackScope& operator=(const CallbackScope&) = delete;

      private:
        TweenSystem& system;
    };

    TweenRecord& At(uint32_t index) { return chunks[index / kChunkSize][index % kChunkSize]; }
    bool TargetAlive(const TweenRecord& record) const;
    // Takes the last step now (end value, OnUpdate) unless taken; false when the tween died in it.
    bool TakeLastStep(uint32_t index, uint32_t generation);
    // Retires the tween and runs its OnComplete.
    void Finish(uint32_t index);
    void Retire(uint32_t index);
    void Release(uint32_t index);
    void FreeNow(uint32_t index);
    void FlushReleases();
    void Grow();

    std::vector<std::unique_ptr<TweenRecord[]>> chunks;
    std::vector<uint32_t> freeSlots;      // reused from the back
    std::vector<uint32_t> pendingFree;    // retired while a callback ran
    std::vector<LiveEntry> live;          // creation order; stale entries swept after each step
    std::vector<Completion> completions;  // this step's, sorted before they run
    World& world;                         // the world whose clock steps these tweens
    size_t liveCount = 0;
    uint64_t nextSequence = 0;
    int callbackDepth = 0;
    bool stepping = false;
};

// ---------------------------------------------------------------- [SECTION] Motion (tween_motion.cpp)
namespace tween_detail {
// Reads the start values (position, rotation, scale) and prepares a shake's first segment.
void Begin(TweenRecord& record);
// Writes the value at normalised time t in [0, 1), calling a value tween's setter.
void Apply(TweenRecord& record, float t);
// Writes the exact end value (a punch's or shake's start).
void ApplyEnd(TweenRecord& record);
}  // namespace tween_detail

}  // namespace engine
