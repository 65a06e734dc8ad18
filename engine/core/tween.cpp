// The handle's calls and the functions that create tweens.
//
// [SECTION] Handle   [SECTION] Transform tweens   [SECTION] Value tweens   [SECTION] Queries and kills
#include "engine/core/tween.h"

#include <algorithm>

#include "engine/core/log.h"
#include "engine/core/scene_graph.h"
#include "engine/core/tween_system.h"

namespace engine {

namespace {
using Kind = TweenRecord::Kind;

// A shake's new direction turns at most right round from the opposite of the last one.
constexpr float kMaxShakeTurnDegrees = 180.0f;

// Resolves the handle afresh for each call instead of keeping a record pointer. Null means there
// is no current system or the handle no longer names a tween, and the setters below then do
// nothing.
TweenRecord* Lookup(const TweenHandle& handle) {
    TweenSystem* system = TweenSystem::CurrentOrNull();
    return system ? system->Find(handle) : nullptr;
}

// The owner is the target's GameObject because the motion code finds the transform again through
// it. `to` means what the kind makes of it: an end position or scale, Euler angles, a punch or a
// shake strength. The start is not read here but in Begin, so moves made during a delay count.
// `out` is written unconditionally and must not be null.
TweenHandle NewTransformTween(Kind kind, Transform& target, engine::Vector3 end, float duration,
                              TweenRecord** out) {
    TweenHandle handle;
    TweenRecord& r = TweenSystem::Current().Create(kind, target.GetGameObject(), duration, handle);
    r.to = end;
    *out = &r;
    return handle;
}

// For kinds that need nothing beyond the end value.
TweenHandle NewTransformTween(Kind kind, Transform& target, engine::Vector3 end, float duration) {
    TweenRecord* unused = nullptr;
    return NewTransformTween(kind, target, end, duration, &unused);
}

// Value tweens: null when the owner is missing (the caller returns an inactive handle).
TweenRecord* NewValueTween(Kind kind, const Ref<Object>& owner, float duration, TweenHandle& handle) {
    Object* target = owner.Get();
    if (!target) {
        // The caller's handle keeps generation 0 and so reads inactive; the setter passed to the
        // tween function is dropped.
        Log::Warning("A value tween needs a live owner; none was made");
        return nullptr;
    }
    return &TweenSystem::Current().Create(kind, *target, duration, handle);
}
}  // namespace

// ---------------------------------------------------------------- [SECTION] Handle
bool TweenHandle::IsActive() const {
    return Lookup(*this) != nullptr;
}

void TweenHandle::Kill(bool complete) const {
    if (TweenSystem* system = TweenSystem::CurrentOrNull()) system->Kill(*this, complete);
}

TweenHandle TweenHandle::SetEase(Ease ease) const {
    // Apply reads the ease on every step, so changing it midway makes the value jump: at t = 0.5,
    // going from Linear to OutQuad moves progress from 0.5 to 0.75.
    if (TweenRecord* r = Lookup(*this)) r->ease = ease;
    return *this;
}

TweenHandle TweenHandle::SetDelay(float seconds) const {
    TweenRecord* r = Lookup(*this);
    // Once the tween has begun its start values are taken, so a late call leaves the record as it
    // is.
    if (r && !r->begun) r->delay = std::max(0.0f, seconds);
    return *this;
}

TweenHandle TweenHandle::SetUnscaled(bool unscaled) const {
    if (TweenRecord* r = Lookup(*this)) r->unscaled = unscaled;
    return *this;
}

TweenHandle TweenHandle::OnUpdate(std::function<void()> callback) const {
    // There is one slot per tween: a second call replaces the first callback, it does not add to
    // it.
    if (TweenRecord* r = Lookup(*this)) r->onUpdate = std::move(callback);
    return *this;
}

TweenHandle TweenHandle::OnComplete(std::function<void()> callback) const {
    if (TweenRecord* r = Lookup(*this)) r->onComplete = std::move(callback);
    return *this;
}

TweenHandle TweenHandle::SetId(std::string id) const {
    // A tween carries one id, and the last one set wins.
    if (TweenRecord* r = Lookup(*this)) r->id = std::move(id);
    return *this;
}

// ---------------------------------------------------------------- [SECTION] Transform tweens
TweenHandle tween::Move(Transform& target, engine::Vector3 end, float duration) {
    return NewTransformTween(Kind::Move, target, end, duration);
}

TweenHandle tween::LocalMove(Transform& target, engine::Vector3 end, float duration) {
    return NewTransformTween(Kind::LocalMove, target, end, duration);
}

TweenHandle tween::Jump(Transform& target, engine::Vector3 end, float jumpPower, int numJumps,
                        float duration) {
    TweenRecord* r = nullptr;
    const TweenHandle handle = NewTransformTween(Kind::Jump, target, end, duration, &r);
    r->jumpPower = jumpPower;
    // With zero hops the arc would be flat. For 2 hops at t = 0.25, JumpArc gets hops = 0.5 and
    // returns 1, so the point stands the full jumpPower above the line.
    r->numJumps = std::max(1, numJumps);
    return handle;
}

TweenHandle tween::LocalJump(Transform& target, engine::Vector3 end, float jumpPower, int numJumps,
                             float duration) {
    TweenRecord* r = nullptr;
    const TweenHandle handle = NewTransformTween(Kind::LocalJump, target, end, duration, &r);
    // The height is added to local y, so the hop follows the parent's up axis rather than the
    // world's.
    r->jumpPower = jumpPower;
    r->numJumps = std::max(1, numJumps);
    return handle;
}

TweenHandle tween::Rotate(Transform& target, engine::Vector3 endEuler, float duration) {
    TweenRecord* r = nullptr;
    const TweenHandle handle = NewTransformTween(Kind::Rotate, target, endEuler, duration, &r);
    // Apply turns towards this quaternion and ApplyEnd sets it as it is; neither reads the Euler
    // angles left in `to`.
    r->toRotation = Quaternion::Euler(endEuler);
    return handle;
}

TweenHandle tween::LocalRotate(Transform& target, engine::Vector3 endEuler, float duration) {
    TweenRecord* r = nullptr;
    const TweenHandle handle = NewTransformTween(Kind::LocalRotate, target, endEuler, duration, &r);
    r->toRotation = Quaternion::Euler(endEuler);
    return handle;
}

TweenHandle tween::Scale(Transform& target, engine::Vector3 end, float duration) {
    return NewTransformTween(Kind::Scale, target, end, duration);
}

TweenHandle tween::PunchScale(Transform& target, engine::Vector3 punch, float duration, float vibrato,
                              float elasticity) {
    TweenRecord* r = nullptr;
    const TweenHandle handle = NewTransformTween(Kind::PunchScale, target, punch, duration, &r);
    // Swings are vibrato times duration, rounded: 10 over 0.5 s gives 5, and 0 still gives one.
    r->vibrato = std::max(0.0f, vibrato);
    // Elasticity scales only the half-waves opposite the punch; above 1 they would swing further
    // than the punch itself.
    r->elasticity = math::Clamp01(elasticity);
    return handle;
}

TweenHandle tween::ShakeRotation(Transform& target, float duration, engine::Vector3 strength, float vibrato,
                                 float randomness, bool fadeOut) {
    TweenRecord* r = nullptr;
    const TweenHandle handle = NewTransformTween(Kind::ShakeRotation, target, strength, duration, &r);
    // Vibrato 10 over 0.5 s makes 5 segments: four random keypoints, then the start again. With
    // fadeOut their strengths are 0.8, 0.6, 0.4 and 0.2.
    r->vibrato = std::max(0.0f, vibrato);
    // This is the upper bound of a random turn away from the reversed direction; at 180 a keypoint
    // may even repeat the previous direction.
    r->randomness = math::Clamp(randomness, 0.0f, kMaxShakeTurnDegrees);
    r->fadeOut = fadeOut;
    return handle;
}

TweenHandle tween::ShakeScale(Transform& target, float duration, engine::Vector3 strength, float vibrato,
                              float randomness, bool fadeOut) {
    TweenRecord* r = nullptr;
    // Strength multiplies the random direction axis by axis, so a zero component leaves that axis
    // of the scale still.
    const TweenHandle handle = NewTransformTween(Kind::ShakeScale, target, strength, duration, &r);
    r->vibrato = std::max(0.0f, vibrato);
    r->randomness = math::Clamp(randomness, 0.0f, kMaxShakeTurnDegrees);
    r->fadeOut = fadeOut;
    return handle;
}

// ---------------------------------------------------------------- [SECTION] Value tweens
TweenHandle tween::Float(Ref<Object> owner, float from, float to, float duration,
                         std::function<void(float)> setter) {
    TweenHandle handle;
    if (TweenRecord* r = NewValueTween(Kind::Float, owner, duration, handle)) {
        // A float travels in the x components. Begin leaves the start of value tweens alone, so
        // what is stored here survives a delay.
        r->from.x = from;
        r->to.x = to;
        r->setFloat = std::move(setter);
    }
    return handle;
}

TweenHandle tween::Vector2(Ref<Object> owner, engine::Vector2 from, engine::Vector2 to, float duration,
                           std::function<void(engine::Vector2)> setter) {
    TweenHandle handle;
    if (TweenRecord* r = NewValueTween(Kind::Vector2, owner, duration, handle)) {
        // Only x and y reach the setter; z is filler.
        r->from = {from.x, from.y, 0.0f};
        r->to = {to.x, to.y, 0.0f};
        r->setVector2 = std::move(setter);
    }
    return handle;
}

TweenHandle tween::Vector3(Ref<Object> owner, engine::Vector3 from, engine::Vector3 to, float duration,
                           std::function<void(engine::Vector3)> setter) {
    TweenHandle handle;
    if (TweenRecord* r = NewValueTween(Kind::Vector3, owner, duration, handle)) {
        r->from = from;
        r->to = to;
        // Apply and ApplyEnd test the setter before calling it, so an empty one is skipped.
        r->setVector3 = std::move(setter);
    }
    return handle;
}

TweenHandle tween::Color(Ref<Object> owner, engine::Color from, engine::Color to, float duration,
                         std::function<void(engine::Color)> setter) {
    TweenHandle handle;
    if (TweenRecord* r = NewValueTween(Kind::Color, owner, duration, handle)) {
        // Colours have their own pair of fields because `from` and `to` have no room for alpha.
        r->fromColor = from;
        r->toColor = to;
        r->setColor = std::move(setter);
    }
    return handle;
}

// ---------------------------------------------------------------- [SECTION] Queries and kills
size_t tween::ActiveCount() {
    // Unlike creation, queries and kills accept having no current system and report 0.
    const TweenSystem* system = TweenSystem::CurrentOrNull();
    return system ? system->ActiveCount() : 0;
}

int tween::KillAll(const Object& target, bool complete) {
    TweenSystem* system = TweenSystem::CurrentOrNull();
    // Matching owners and counting are left to the system, which also takes the last steps when
    // `complete` is set.
    return system ? system->KillAll(target, complete) : 0;
}

int tween::KillById(std::string_view id, bool complete) {
    TweenSystem* system = TweenSystem::CurrentOrNull();
    return system ? system->KillById(id, complete) : 0;
}

}  // namespace engine
