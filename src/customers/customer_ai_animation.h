// CustomerAIAnimation: the customer's animator triggers (walk, idle, sit, eat, pay, reset) and the
// pose variants each customer keeps for its whole life.
//
// The customers' animator graph: Idle is the default; "Walk", "Idle", "Sit", "Payment" and "Reset"
// (to Idle) lead there from any state, "Eat" from Sit. CustomerPose turns the state into limbs.
#pragma once

#include <memory>

#include "engine/anim/animator.h"
#include "engine/anim/animator_graph.h"
#include "engine/core/world.h"

namespace game {

class CustomerComponents;

class CustomerAIAnimation : public engine::Component {
  public:
    static constexpr float kBlendSeconds = 0.25f;  // between poses
    static constexpr float kLoopSeconds = 1.0f;    // length of every looping pose

    engine::Ref<engine::Animator> animator;
    engine::Ref<CustomerComponents> customerComponents;

    // Initialize, then one variant of the idle, walk and sit poses drawn for this customer.
    void OnCreate() override;
    void Initialize();

    void Walk();
    void Idle();
    void Sit();
    void Eat();
    void Payment();
    void ResetAnimator();

    // The graph every customer's animator shares.
    static std::shared_ptr<const engine::AnimatorGraph> Graph();
};

}  // namespace game
