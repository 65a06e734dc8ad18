// AnimatedPose: moves one transform (a door leaf, a box cover, a pan's lid) to a local pose per
// animator state, blending over the transitions so that a door visibly swings.
//
//   auto* leaf = doorLeaf->AddComponent<AnimatedPose>();
//   leaf->animator = doorAnimator;
//   leaf->AddRotation("Open", {0, 95, 0});
//
// Each late step (after the Animation phase) it writes local position and rotation blended from
// the pose it had when the current state was entered to that state's target, by the animator's
// blend weight (a cut when the transition does not blend). A state without a target, and each
// channel a target leaves out, uses the rest pose: the local pose when the component was created.
// It stops writing once the pose has settled, so an idle door does not move its collider.
#pragma once

#include <string_view>
#include <vector>

#include "engine/anim/animator.h"
#include "engine/core/event.h"
#include "engine/core/scene_graph.h"

namespace engine {

class AnimatedPose : public Component {
  public:
    struct Target {
        int stateHash = 0;
        bool movesPosition = false;
        Vector3 localPosition;
        bool turns = false;
        Vector3 localEulerAngles;  // degrees
    };

    // The animator whose states drive this transform; when empty at creation, the nearest one on
    // this object or above it.
    Ref<Animator> animator;
    std::vector<Target> targets;

    // Sets the target of a state (adding it, or changing the one it has).
    AnimatedPose& AddPosition(std::string_view state, Vector3 localPosition);
    AnimatedPose& AddRotation(std::string_view state, Vector3 localEulerAngles);

    void OnCreate() override;
    void OnLateUpdate() override;

  private:
    Target& TargetFor(int stateHash);
    const Target* FindTarget(int stateHash) const;

    Vector3 restPosition;
    Quaternion restRotation;
    Vector3 fromPosition;
    Quaternion fromRotation;
    int shownState = 0;
    bool seenState = false;  // shownState is meaningful
    bool reentered = false;  // a transition entered the state again (same hash)
    bool settled = false;
    Subscription entered;
};

}  // namespace engine
