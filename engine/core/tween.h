// Tweens: a value driven from where it is to where it should be over a few seconds, stepped by the
// frame (the Tweens phase, after the late steps).
//
//   tween::Jump(plate.GetTransform(), slot.Position(), 0.3f, 1, 1.0f)
//       .OnComplete([this] { PlateArrived(); });
//
// Rules every tween keeps:
//   - It belongs to a target object (the transform's GameObject, or the `owner` of a value tween).
//     Once the target is destroyed (from the frame its Destroy was asked) the tween dies silently:
//     no update, no completion. Hidden targets keep tweening.
//   - Start values are read when the tween begins, on its first step after the delay.
//   - On its last step it lands exactly on its end value (punches and shakes: exactly on their
//     start), then calls OnUpdate, then OnComplete. Completions of one frame run in the order the
//     tweens reached their ends within that frame, creation order for ties.
//   - Killing stops every callback; Kill(true) takes the last step at once instead (end value,
//     OnUpdate, OnComplete).
//   - Time is the frame's scaled time unless SetUnscaled(true). A tween created inside a tween
//     callback first steps on the next frame; one created before the Tweens phase steps in it.
//   - Durations, delays: seconds, >= 0 (negative counts as 0).
//
// [SECTION] Handle   [SECTION] Easing   [SECTION] Transform tweens   [SECTION] Value tweens
// [SECTION] Queries and kills
#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <string_view>

#include "engine/core/math.h"
#include "engine/core/object.h"

namespace engine {

class Transform;

// ---------------------------------------------------------------- [SECTION] Handle
// Names one tween: a pool slot and the serial the tween got there. A handle to a tween that has
// ended (or to nothing) reads inactive and ignores every call, so keeping a stale one is safe.
class TweenHandle {
  public:
    // Progress curves over normalised time; t = 0 at the start, 1 at the end.
    enum class Ease : uint8_t { Linear, InSine, OutSine, InQuad, OutQuad, InOutQuad };
    static constexpr Ease kDefaultEase = Ease::OutQuad;

    TweenHandle() = default;
    TweenHandle(uint32_t index_, uint32_t generation_) : index(index_), generation(generation_) {}

    bool IsActive() const;
    // complete = false: stops it where it is, no callbacks. complete = true: its end value, OnUpdate,
    // then OnComplete, at once.
    void Kill(bool complete = false) const;

    // Fluent settings; each returns the same handle.
    TweenHandle SetEase(Ease ease) const;
    // Seconds in the tween's own clock before it begins; only before it has begun.
    TweenHandle SetDelay(float seconds) const;
    // Steps with real time: it keeps running while the time scale is 0 (menus over a paused game).
    TweenHandle SetUnscaled(bool unscaled = true) const;
    // After every step, the last one included.
    TweenHandle OnUpdate(std::function<void()> callback) const;
    // Once, after the last step.
    TweenHandle OnComplete(std::function<void()> callback) const;
    // A name for tween::KillById.
    TweenHandle SetId(std::string id) const;

    uint32_t Index() const { return index; }
    uint32_t Generation() const { return generation; }
    bool operator==(const TweenHandle&) const = default;

  private:
    uint32_t index = 0;
    uint32_t generation = 0;  // 0: no tween
};

using Ease = TweenHandle::Ease;

namespace tween {

// The types are spelled engine::X in this namespace: the value tweens below are named after them.

// ---------------------------------------------------------------- [SECTION] Easing
// Eased progress for t in [0, 1]; 0 at 0 and exactly 1 at 1.
float Evaluate(engine::Ease ease, float t);

// ---------------------------------------------------------------- [SECTION] Transform tweens
// World or local position to `end`.
TweenHandle Move(Transform& target, engine::Vector3 end, float duration);
TweenHandle LocalMove(Transform& target, engine::Vector3 end, float duration);
// To `end` in `numJumps` equal hops (at least 1). The ease moves the point along the straight line
// from start to end; each hop adds a parabola that stands exactly `jumpPower` (units) above that
// line at the middle of the hop's time.
TweenHandle Jump(Transform& target, engine::Vector3 end, float jumpPower, int numJumps, float duration);
TweenHandle LocalJump(Transform& target, engine::Vector3 end, float jumpPower, int numJumps, float duration);
// Spherical interpolation along the shorter arc from the start rotation to Euler `endEuler`
// (degrees); ends exactly at Quaternion::Euler(endEuler).
TweenHandle Rotate(Transform& target, engine::Vector3 endEuler, float duration);
TweenHandle LocalRotate(Transform& target, engine::Vector3 endEuler, float duration);
// Local scale to `end`.
TweenHandle Scale(Transform& target, engine::Vector3 end, float duration);

// Punches and shakes shape their own motion: the ease does not apply to them, and they end
// exactly where they began.
//
// The local scale swings out along `punch` and back, decaying to nothing. `vibrato`: swings per
// second (at least one over the tween). `elasticity` in [0, 1]: how far each swing overshoots the
// start on the other side (0 = never past the start, 1 = as far as it went out).
TweenHandle PunchScale(Transform& target, engine::Vector3 punch, float duration, float vibrato = 10.0f,
                       float elasticity = 1.0f);
// Random offsets (engine::Random, so seeded runs repeat) up to `strength` on each axis: Euler
// degrees turned on top of the local rotation, or units added to the local scale. `vibrato`: new
// offsets per second (at least two over the tween). `randomness` in [0, 180] degrees: how far each
// new offset's direction may turn from the opposite of the previous one (0 = straight back and
// forth). `fadeOut`: the offsets shrink linearly to nothing over the tween.
TweenHandle ShakeRotation(Transform& target, float duration, engine::Vector3 strength, float vibrato = 10.0f,
                          float randomness = 90.0f, bool fadeOut = true);
TweenHandle ShakeScale(Transform& target, float duration, engine::Vector3 strength, float vibrato = 10.0f,
                       float randomness = 90.0f, bool fadeOut = true);

// ---------------------------------------------------------------- [SECTION] Value tweens
// `setter` receives the eased value every step and exactly `to` on the last. `owner` is the object
// the value lives on (an image, a canvas group, a label): the tween dies with it. An empty owner
// makes no tween (warning, inactive handle).
TweenHandle Float(Ref<Object> owner, float from, float to, float duration, std::function<void(float)> setter);
TweenHandle Vector2(Ref<Object> owner, engine::Vector2 from, engine::Vector2 to, float duration,
                    std::function<void(engine::Vector2)> setter);
TweenHandle Vector3(Ref<Object> owner, engine::Vector3 from, engine::Vector3 to, float duration,
                    std::function<void(engine::Vector3)> setter);
TweenHandle Color(Ref<Object> owner, engine::Color from, engine::Color to, float duration,
                  std::function<void(engine::Color)> setter);

// ---------------------------------------------------------------- [SECTION] Queries and kills
// Tweens alive in the current world (waiting out a delay included).
size_t ActiveCount();
// Kills every tween whose owner is `target`; a GameObject takes its components' tweens with it.
// Returns how many were killed; with complete = true each takes its last step (creation order).
int KillAll(const Object& target, bool complete = false);
// Kills every tween carrying `id` (SetId). Returns how many were killed.
int KillById(std::string_view id, bool complete = false);

}  // namespace tween
}  // namespace engine
