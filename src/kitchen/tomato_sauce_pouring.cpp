/*
 * Fires one animator trigger when the object is shown and another when it is hidden.
 */
#include "kitchen/tomato_sauce_pouring.h"

#include "engine/anim/animator.h"

namespace game {

namespace {
// The strings must match the animator's trigger names exactly, since only their hashes are used.
constexpr int kPour = engine::Animator::StringToHash("Pour");
constexpr int kReset = engine::Animator::StringToHash("Reset");
}  // namespace

void TomatoSaucePouring::OnEnable() {
    if (engine::Animator* a = animator.Get()) a->SetTrigger(kPour);
}

void TomatoSaucePouring::OnDisable() {
    if (engine::Animator* a = animator.Get()) a->SetTrigger(kReset);
}

}  // namespace game
