/*
 * Turns an animator's current state and blend weight into one transform's local position and
 * rotation. The builder calls fill a table of targets keyed by state hash, and creation captures
 * the rest pose and subscribes to state entries. The late update then detects a new state, records
 * the pose it starts from and writes until the pose has settled. Adding a target clears the
 * settled flag, so a pose already at rest is written again.
 */
#include "engine/anim/animated_pose.h"

namespace engine {

// The reference points into the vector, so it holds only until another target is added.
AnimatedPose::Target& AnimatedPose::TargetFor(int stateHash) {
    for (Target& t : targets) {
        if (t.stateHash == stateHash) return t;
    }
    Target fresh;
    fresh.stateHash = stateHash;
    targets.push_back(fresh);
    return targets.back();
}

const AnimatedPose::Target* AnimatedPose::FindTarget(int stateHash) const {
    for (const Target& t : targets) {
        if (t.stateHash == stateHash) return &t;
    }
    return nullptr;
}

AnimatedPose& AnimatedPose::AddPosition(std::string_view state, Vector3 localPosition) {
    Target& t = TargetFor(Animator::StringToHash(state));
    t.movesPosition = true;
    t.localPosition = localPosition;
    settled = false;
    return *this;
}

AnimatedPose& AnimatedPose::AddRotation(std::string_view state, Vector3 localEulerAngles) {
    Target& t = TargetFor(Animator::StringToHash(state));
    t.turns = true;
    t.localEulerAngles = localEulerAngles;
    settled = false;
    return *this;
}

void AnimatedPose::OnCreate() {
    const Transform& transform = GetTransform();
    restPosition = transform.LocalPosition();
    restRotation = transform.LocalRotation();
    if (!animator) animator = GetComponentInParent<Animator>();
    if (Animator* a = animator.Get()) {
        // Only a flag is raised here; the late update captures the starting pose. Comparing hashes
        // alone would miss a state that transitions into itself.
        entered = a->stateEntered.Subscribe([this](int) { reentered = true; });
    }
}

void AnimatedPose::OnLateUpdate() {
    const Animator* a = animator.Get();
    if (!a || !a->HasState()) return;
    Transform& transform = GetTransform();
    const int state = a->CurrentStateHash();
    if (!seenState || state != shownState || reentered) {
        // A new state: blend from wherever the pose is now, mid-swing included.
        fromPosition = transform.LocalPosition();
        fromRotation = transform.LocalRotation();
        shownState = state;
        seenState = true;
        reentered = false;
        settled = false;
    }
    if (settled) return;

    const Target* target = FindTarget(state);
    const Vector3 position = target && target->movesPosition ? target->localPosition : restPosition;
    const Quaternion rotation =
        target && target->turns ? Quaternion::Euler(target->localEulerAngles) : restRotation;
    const float weight = a->BlendWeight();
    // At full weight the exact target is written once and writing stops. Below it, a turn from 0
    // to 95 degrees about one axis stands at 47.5 when the weight is 0.5.
    if (weight >= 1.0f) {
        transform.SetLocalPosition(position);
        transform.SetLocalRotation(rotation);
        settled = true;
        return;
    }
    transform.SetLocalPosition(Lerp(fromPosition, position, weight));
    transform.SetLocalRotation(Slerp(fromRotation, rotation, weight));
}

}  // namespace engine
