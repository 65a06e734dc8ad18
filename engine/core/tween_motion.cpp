// The motion of each kind of tween: easing curves, start values, the value at a normalised time
// and the exact end.
//
// [SECTION] Easing   [SECTION] Shapes (jump arc, punch, shake)   [SECTION] Begin / Apply / End
#include <cassert>
#include <cmath>

#include "engine/core/random.h"
#include "engine/core/scene_graph.h"
#include "engine/core/tween_system.h"

namespace engine {

// ---------------------------------------------------------------- [SECTION] Easing
float tween::Evaluate(engine::Ease ease, float t) {
    t = math::Clamp01(t);
    switch (ease) {
        case Ease::Linear:
            return t;
        case Ease::InSine:
            return t >= 1.0f ? 1.0f : 1.0f - std::cos(t * math::kPi * 0.5f);
        case Ease::OutSine:
            return t >= 1.0f ? 1.0f : std::sin(t * math::kPi * 0.5f);
        case Ease::InQuad:
            return t * t;
        case Ease::OutQuad:
            return t * (2.0f - t);
        case Ease::InOutQuad:
            if (t < 0.5f) return 2.0f * t * t;
            return 1.0f - 2.0f * (1.0f - t) * (1.0f - t);
    }
    assert(false && "unknown ease");
    return t;
}

namespace tween_detail {
namespace {
// A shake has at least this many segments, so it always visits one random offset and comes back.
constexpr int kMinShakeSegments = 2;
// A punch swings at least once.
constexpr int kMinPunchSwings = 1;
// 4 f (1 - f) rises from 0 to exactly 1 at f = 0.5 and falls back to 0 at f = 1.
constexpr float kArcScale = 4.0f;
// A unit vector with a component above this is too close to that axis to cross with it.
constexpr float kMostlyAlongAxis = 0.9f;

Transform& TargetOf(TweenRecord& r) {
    // Transform tweens are always owned by the GameObject whose transform they move.
    return r.ownerObject.Get()->GetTransform();
}

// ---------------------------------------------------------------- [SECTION] Shapes
// Height above the straight line, as a multiple of the jump power, at normalised time t.
float JumpArc(float t, int numJumps) {
    const float hops = t * static_cast<float>(numJumps);
    const float f = hops - std::floor(hops);
    return kArcScale * f * (1.0f - f);
}

// Offset from the start scale at normalised time t: a sine of `swings` whole periods whose
// amplitude falls linearly to 0; the half-waves opposite the punch are scaled by the elasticity.
engine::Vector3 PunchOffset(const TweenRecord& r, float t) {
    const int swings = std::max(kMinPunchSwings, static_cast<int>(std::lround(r.vibrato * r.duration)));
    float wave = std::sin(2.0f * math::kPi * static_cast<float>(swings) * t);
    if (wave < 0.0f) wave *= r.elasticity;
    return r.to * (wave * (1.0f - t));
}

engine::Vector3 RandomDirection() {
    // Uniform on the unit sphere: uniform height, uniform longitude.
    const float z = Random::Range(-1.0f, 1.0f);
    const float longitude = Random::Range(0.0f, 2.0f * math::kPi);
    const float ring = std::sqrt(std::max(0.0f, 1.0f - z * z));
    return {ring * std::cos(longitude), ring * std::sin(longitude), z};
}

// The direction of keypoint k (from 1): the first one anywhere, each next one turned away from the
// opposite of the previous by up to `randomness` degrees. Three draws a keypoint either way, so a
// seeded shake repeats whatever the frame rate.
engine::Vector3 NextShakeDirection(TweenRecord& r, int k) {
    const engine::Vector3 any = RandomDirection();
    const float turn = Random::Range(0.0f, r.randomness);
    if (k == 1) return any;
    const engine::Vector3 back = -r.shakeDirection;
    engine::Vector3 axis = Cross(back, any);
    if (axis.SqrLength() < math::kEpsilon) {
        // The random direction fell on the line of `back`: turn about any axis across it.
        const bool alongX = std::fabs(back.x) > kMostlyAlongAxis;
        axis = Cross(back, alongX ? engine::Vector3::Up() : engine::Vector3::Right());
    }
    return (Quaternion::AngleAxis(turn, axis) * back).Normalized();
}

// Offset at keypoint k of the shake; the first and last keypoints are the start itself.
engine::Vector3 ShakeKeypoint(TweenRecord& r, int k) {
    if (k <= 0 || k >= r.shakeSegments) return {};
    r.shakeDirection = NextShakeDirection(r, k);
    const float envelope =
        r.fadeOut ? 1.0f - static_cast<float>(k) / static_cast<float>(r.shakeSegments) : 1.0f;
    return engine::Scale(r.shakeDirection, r.to) * envelope;
}

// Offset at normalised time t; walks forward through the segments it passed since the last step.
engine::Vector3 ShakeOffset(TweenRecord& r, float t) {
    const float position = t * static_cast<float>(r.shakeSegments);
    const int segment = std::min(static_cast<int>(position), r.shakeSegments - 1);
    while (r.shakeSegment < segment) {
        ++r.shakeSegment;
        r.shakeFrom = r.shakeTo;
        r.shakeTo = ShakeKeypoint(r, r.shakeSegment + 1);
    }
    return LerpUnclamped(r.shakeFrom, r.shakeTo, position - static_cast<float>(r.shakeSegment));
}

void SetPosition(TweenRecord& r, bool local, engine::Vector3 p) {
    if (local) {
        TargetOf(r).SetLocalPosition(p);
    } else {
        TargetOf(r).SetPosition(p);
    }
}

void SetRotation(TweenRecord& r, bool local, Quaternion q) {
    if (local) {
        TargetOf(r).SetLocalRotation(q);
    } else {
        TargetOf(r).SetRotation(q);
    }
}

engine::Color LerpColor(engine::Color a, engine::Color b, float t) {
    return {a.r + (b.r - a.r) * t, a.g + (b.g - a.g) * t, a.b + (b.b - a.b) * t, a.a + (b.a - a.a) * t};
}
}  // namespace

// ---------------------------------------------------------------- [SECTION] Begin / Apply / End
void Begin(TweenRecord& r) {
    using Kind = TweenRecord::Kind;
    switch (r.kind) {
        case Kind::Move:
        case Kind::Jump:
            r.from = TargetOf(r).Position();
            break;
        case Kind::LocalMove:
        case Kind::LocalJump:
            r.from = TargetOf(r).LocalPosition();
            break;
        case Kind::Rotate:
            r.fromRotation = TargetOf(r).Rotation();
            break;
        case Kind::LocalRotate:
        case Kind::ShakeRotation:
            r.fromRotation = TargetOf(r).LocalRotation();
            break;
        case Kind::Scale:
        case Kind::PunchScale:
        case Kind::ShakeScale:
            r.from = TargetOf(r).LocalScale();
            break;
        case Kind::Float:
        case Kind::Vector2:
        case Kind::Vector3:
        case Kind::Color:
            break;  // their start is given
    }
    if (r.kind == Kind::ShakeRotation || r.kind == Kind::ShakeScale) {
        r.shakeSegments = std::max(kMinShakeSegments, static_cast<int>(std::lround(r.vibrato * r.duration)));
        r.shakeSegment = 0;
        r.shakeFrom = {};
        r.shakeTo = ShakeKeypoint(r, 1);
    }
}

void Apply(TweenRecord& r, float t) {
    using Kind = TweenRecord::Kind;
    const float e = tween::Evaluate(r.ease, t);
    switch (r.kind) {
        case Kind::Move:
        case Kind::LocalMove:
            SetPosition(r, r.kind == Kind::LocalMove, LerpUnclamped(r.from, r.to, e));
            break;
        case Kind::Jump:
        case Kind::LocalJump: {
            engine::Vector3 p = LerpUnclamped(r.from, r.to, e);
            p.y += r.jumpPower * JumpArc(t, r.numJumps);
            SetPosition(r, r.kind == Kind::LocalJump, p);
            break;
        }
        case Kind::Rotate:
        case Kind::LocalRotate:
            SetRotation(r, r.kind == Kind::LocalRotate, Slerp(r.fromRotation, r.toRotation, e));
            break;
        case Kind::Scale:
            TargetOf(r).SetLocalScale(LerpUnclamped(r.from, r.to, e));
            break;
        case Kind::PunchScale:
            TargetOf(r).SetLocalScale(r.from + PunchOffset(r, t));
            break;
        case Kind::ShakeRotation:
            TargetOf(r).SetLocalRotation(r.fromRotation * Quaternion::Euler(ShakeOffset(r, t)));
            break;
        case Kind::ShakeScale:
            TargetOf(r).SetLocalScale(r.from + ShakeOffset(r, t));
            break;
        case Kind::Float:
            if (r.setFloat) r.setFloat(math::LerpUnclamped(r.from.x, r.to.x, e));
            break;
        case Kind::Vector2:
            if (r.setVector2) {
                r.setVector2(
                    {math::LerpUnclamped(r.from.x, r.to.x, e), math::LerpUnclamped(r.from.y, r.to.y, e)});
            }
            break;
        case Kind::Vector3:
            if (r.setVector3) r.setVector3(LerpUnclamped(r.from, r.to, e));
            break;
        case Kind::Color:
            if (r.setColor) r.setColor(LerpColor(r.fromColor, r.toColor, e));
            break;
    }
}

void ApplyEnd(TweenRecord& r) {
    using Kind = TweenRecord::Kind;
    switch (r.kind) {
        case Kind::Move:
        case Kind::LocalMove:
        case Kind::Jump:
        case Kind::LocalJump:
            SetPosition(r, r.kind == Kind::LocalMove || r.kind == Kind::LocalJump, r.to);
            break;
        case Kind::Rotate:
        case Kind::LocalRotate:
            SetRotation(r, r.kind == Kind::LocalRotate, r.toRotation);
            break;
        case Kind::Scale:
            TargetOf(r).SetLocalScale(r.to);
            break;
        case Kind::PunchScale:
        case Kind::ShakeScale:
            TargetOf(r).SetLocalScale(r.from);
            break;
        case Kind::ShakeRotation:
            TargetOf(r).SetLocalRotation(r.fromRotation);
            break;
        case Kind::Float:
            if (r.setFloat) r.setFloat(r.to.x);
            break;
        case Kind::Vector2:
            if (r.setVector2) r.setVector2({r.to.x, r.to.y});
            break;
        case Kind::Vector3:
            if (r.setVector3) r.setVector3(r.to);
            break;
        case Kind::Color:
            if (r.setColor) r.setColor(r.toColor);
            break;
    }
}

}  // namespace tween_detail
}  // namespace engine
