// CustomerPose: poses a customer's low-poly body from its animator each late step: the walk's bob
// and swinging arms and legs, the idle sway, sitting bent at the hips, eating with a lifted hand,
// paying with a hand held out. The variant floats ("IdleBlend", "WalkBlend", "SitBlend") pick
// one flavour of each pose per customer.
//
// Rationale: the pose is a handful of joint angles computed for the current state and, during a
// blend, for the state blended from, mixed by the animator's blend weight. Nothing is stored per
// frame, so sixteen bodies cost a few hundred multiplications.
#pragma once

#include "engine/anim/animator.h"
#include "engine/core/world.h"

namespace game {

class CustomerPose : public engine::Component {
  public:
    static constexpr float kStandingHipHeight = 0.85f;  // metres above the feet
    static constexpr float kSittingHipHeight = 0.52f;   // on a 0.45 m seat with its cushion
    static constexpr float kWalkCycleSeconds = 0.9f;    // one left and one right step
    static constexpr float kWalkBob = 0.035f;           // metres
    static constexpr float kWalkSwingDegrees = 24.0f;
    static constexpr float kIdleSwayDegrees = 2.5f;
    static constexpr float kIdleSwaySeconds = 3.2f;
    static constexpr float kSitThighDegrees = -88.0f;  // thighs forward, along the seat
    static constexpr float kEatCycleSeconds = 2.4f;    // fork to mouth and back
    static constexpr float kPayArmDegrees = -72.0f;    // the paying hand held out

    engine::Ref<engine::Animator> animator;
    engine::Ref<engine::GameObject> hips;                                  // parent of the torso and the legs
    engine::Ref<engine::GameObject> torso;                                 // parent of the head and the arms
    engine::Ref<engine::GameObject> leftArm, rightArm, leftLeg, rightLeg;  // pivots at the joints

    void OnLateUpdate() override;

    struct Joints {
        float hipHeight = kStandingHipHeight;
        float lean = 0.0f;  // torso pitch, degrees (forward positive)
        float sway = 0.0f;  // torso roll, degrees
        float leftArm = 0.0f, rightArm = 0.0f, leftLeg = 0.0f, rightLeg = 0.0f;  // pitch, degrees
    };
    // The joints of a state `seconds` after it was entered, for this customer's variants.
    Joints JointsFor(int stateHash, float seconds) const;
};

}  // namespace game
