#include "customers/customer_pose.h"

#include <cmath>

#include "customers/customer_components.h"

namespace game {

namespace {

using CC = CustomerComponents;
constexpr float kTwoPi = 6.28318530718f;

// How each variant step changes a pose (variants run 0, 1, 2).
constexpr float kWalkCyclePerVariant = -0.08f;  // share of the cycle: higher variants step briskly
constexpr float kWalkSwingPerVariant = 0.15f;   // share of the swing: and longer
constexpr float kWalkLean = 3.0f;               // degrees forward
constexpr float kSitLean = 6.0f;                // degrees forward, the middle variant
constexpr float kSitLeanPerVariant = 4.0f;      // leaning in to the table or sitting back
constexpr float kSitArms = -35.0f;              // forearms towards the table top
constexpr float kEatLean = 10.0f;
constexpr float kEatArmDown = -45.0f;        // fork on the plate
constexpr float kEatArmUp = -125.0f;         // fork at the mouth
constexpr float kIdleSwayPerVariant = 0.2f;  // share of the sway period
constexpr float kIdleLeanPerVariant = 1.0f;  // degrees, around upright
constexpr float kIdleArms = 3.0f;            // degrees, hanging a little away from the body
constexpr float kPayOtherArm = 4.0f;

constexpr int kWalkState = engine::Animator::StringToHash("Walk");
constexpr int kSitState = engine::Animator::StringToHash("Sit");
constexpr int kEatState = engine::Animator::StringToHash("Eat");
constexpr int kPaymentState = engine::Animator::StringToHash("Payment");

float Mix(float a, float b, float t) {
    return a + (b - a) * t;
}

void Pitch(const engine::Ref<engine::GameObject>& joint, float degrees, float roll = 0.0f) {
    if (engine::GameObject* j = joint.Get()) j->GetTransform().SetLocalEulerAngles({degrees, 0.0f, roll});
}

}  // namespace

CustomerPose::Joints CustomerPose::JointsFor(int stateHash, float seconds) const {
    const engine::Animator* a = animator.Get();
    const float idleVariant = a ? a->GetFloat(CC::kIdleBlend) : 0.0f;
    const float walkVariant = a ? a->GetFloat(CC::kWalkBlend) : 0.0f;
    const float sitVariant = a ? a->GetFloat(CC::kSitBlend) : 0.0f;
    Joints j;
    if (stateHash == kWalkState) {
        // A brisker, longer stride for higher variants.
        const float cycle = kWalkCycleSeconds * (1.0f + kWalkCyclePerVariant * walkVariant);
        const float phase = std::sin(seconds / cycle * kTwoPi);
        const float swing = kWalkSwingDegrees * (1.0f + kWalkSwingPerVariant * walkVariant);
        j.hipHeight = kStandingHipHeight + kWalkBob * std::fabs(std::cos(seconds / cycle * kTwoPi));
        j.lean = kWalkLean;
        j.leftLeg = swing * phase;
        j.rightLeg = -swing * phase;
        j.leftArm = -swing * phase;
        j.rightArm = swing * phase;
    } else if (stateHash == kSitState || stateHash == kEatState) {
        j.hipHeight = kSittingHipHeight;
        j.leftLeg = j.rightLeg = kSitThighDegrees;
        // Leaning in to the table or sitting back.
        j.lean = kSitLean + kSitLeanPerVariant * (sitVariant - 1.0f);
        j.leftArm = j.rightArm = kSitArms;
        if (stateHash == kEatState) {
            const float lift = 0.5f - 0.5f * std::cos(seconds / kEatCycleSeconds * kTwoPi);
            j.rightArm = Mix(kEatArmDown, kEatArmUp, lift);
            j.lean = kEatLean;
        }
    } else if (stateHash == kPaymentState) {
        j.rightArm = kPayArmDegrees;
        j.leftArm = kPayOtherArm;
    } else {
        // Idle: a slow sway, arms hanging, one variant standing a little more upright.
        const float period = kIdleSwaySeconds * (1.0f + kIdleSwayPerVariant * idleVariant);
        j.sway = kIdleSwayDegrees * std::sin(seconds / period * kTwoPi);
        j.lean = kIdleLeanPerVariant * (idleVariant - 1.0f);
        j.leftArm = kIdleArms;
        j.rightArm = -kIdleArms;
    }
    return j;
}

void CustomerPose::OnLateUpdate() {
    const engine::Animator* a = animator.Get();
    if (!a || !a->HasState()) return;
    Joints pose = JointsFor(a->CurrentStateHash(), a->StateTime());
    if (a->IsInTransition()) {
        // The state blended from has run on; its own clock matters little over a quarter second.
        const Joints from = JointsFor(a->PreviousStateHash(), a->StateTime());
        const float w = a->BlendWeight();
        pose.hipHeight = Mix(from.hipHeight, pose.hipHeight, w);
        pose.lean = Mix(from.lean, pose.lean, w);
        pose.sway = Mix(from.sway, pose.sway, w);
        pose.leftArm = Mix(from.leftArm, pose.leftArm, w);
        pose.rightArm = Mix(from.rightArm, pose.rightArm, w);
        pose.leftLeg = Mix(from.leftLeg, pose.leftLeg, w);
        pose.rightLeg = Mix(from.rightLeg, pose.rightLeg, w);
    }
    if (engine::GameObject* h = hips.Get()) h->GetTransform().SetLocalPosition({0.0f, pose.hipHeight, 0.0f});
    Pitch(torso, pose.lean, pose.sway);
    Pitch(leftArm, pose.leftArm);
    Pitch(rightArm, pose.rightArm);
    Pitch(leftLeg, pose.leftLeg);
    Pitch(rightLeg, pose.rightLeg);
}

}  // namespace game
