/*
 * Turns a customer's requests to walk, idle, sit, eat or pay into animator triggers, and builds
 * the one state graph that answers them. Creation draws the pose variant floats once; the requests
 * afterwards only set and clear triggers, so the graph's transitions decide when the pose changes.
 * Without an animator each request does nothing.
 */
#include "customers/customer_ai_animation.h"

#include "customers/customer_components.h"
#include "engine/core/random.h"
#include "frame/registries.h"

namespace game {

using CC = CustomerComponents;

void CustomerAIAnimation::OnCreate() {
    // Must run first, since the variant counts below come from customerComponents.
    Initialize();
    engine::Animator* a = animator.Get();
    const CustomerComponents* cc = customerComponents.Get();
    if (!a || !cc) return;
    // The upper bound of Range is exclusive: a count of 3 gives 0, 1 or 2, and the default count
    // of 1 gives 0.
    a->SetFloat(CC::kIdleBlend, static_cast<float>(engine::Random::Range(0, cc->idleAnimationCount)));
    a->SetFloat(CC::kWalkBlend, static_cast<float>(engine::Random::Range(0, cc->walkAnimationCount)));
    a->SetFloat(CC::kSitBlend, static_cast<float>(engine::Random::Range(0, cc->sitAnimationCount)));
}

void CustomerAIAnimation::Initialize() {
    if (const SimulationSceneComponents* scene = SimulationSceneComponents::Instance())
        customerComponents = scene->customerComponents;
}

void CustomerAIAnimation::Walk() {
    if (engine::Animator* a = animator.Get()) {
        // A leftover Idle trigger could pull the customer straight back out of the walk.
        a->ResetTrigger(CC::kIdle);
        a->SetTrigger(CC::kWalk);
    }
}

void CustomerAIAnimation::Idle() {
    if (engine::Animator* a = animator.Get()) {
        a->ResetTrigger(CC::kWalk);
        a->SetTrigger(CC::kIdle);
    }
}

void CustomerAIAnimation::Sit() {
    if (engine::Animator* a = animator.Get()) a->SetTrigger(CC::kSit);
}

void CustomerAIAnimation::Eat() {
    if (engine::Animator* a = animator.Get()) a->SetTrigger(CC::kEat);
}

void CustomerAIAnimation::Payment() {
    if (engine::Animator* a = animator.Get()) a->SetTrigger(CC::kPayment);
}

void CustomerAIAnimation::ResetAnimator() {
    engine::Animator* a = animator.Get();
    if (!a) return;
    // Whatever was asked before the reset is forgotten with it.
    for (int trigger : {CC::kWalk, CC::kIdle, CC::kSit, CC::kEat, CC::kPayment}) a->ResetTrigger(trigger);
    a->SetTrigger(CC::kReset);
}

std::shared_ptr<const engine::AnimatorGraph> CustomerAIAnimation::Graph() {
    // Built on the first call and shared as const afterwards; the trigger names must match the
    // strings hashed in CustomerComponents.
    static const std::shared_ptr<const engine::AnimatorGraph> graph = [] {
        auto g = std::make_shared<engine::AnimatorGraph>();
        g->AddState("Idle", kLoopSeconds, true);
        g->AddState("Walk", kLoopSeconds, true);
        g->AddState("Sit", kLoopSeconds, true);
        g->AddState("Eat", kLoopSeconds, true);
        g->AddState("Payment", kLoopSeconds, true);
        g->AddAnyStateTransition("Idle").WhenTrigger("Reset").Blend(kBlendSeconds).ToSelf();
        g->AddAnyStateTransition("Walk").WhenTrigger("Walk").Blend(kBlendSeconds);
        g->AddAnyStateTransition("Idle").WhenTrigger("Idle").Blend(kBlendSeconds);
        g->AddAnyStateTransition("Sit").WhenTrigger("Sit").Blend(kBlendSeconds);
        g->AddAnyStateTransition("Payment").WhenTrigger("Payment").Blend(kBlendSeconds);
        // Eat has a transition from Sit alone, so asking a walking customer to eat changes no
        // state.
        g->AddTransition("Sit", "Eat").WhenTrigger("Eat").Blend(kBlendSeconds);
        return g;
    }();
    return graph;
}

}  // namespace game
