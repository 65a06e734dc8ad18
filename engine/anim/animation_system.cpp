/*
 * Keeps the list of enabled animators and steps it in the Animation phase. Each animator stores
 * its own index in the list, so leaving needs no search, and the list is closed up only outside
 * the loop that steps it.
 */
#include "engine/anim/animation_system.h"

#include "engine/anim/animator.h"

namespace engine {

namespace {
constexpr size_t kReservedAnimators = 256;  // customers, staff, doors, pans and boxes of one scene
}  // namespace

AnimationSystem::AnimationSystem(World& world_) : world(world_) {
    animators.reserve(kReservedAnimators);
}

void AnimationSystem::Add(Animator& animator) {
    if (animator.system == this) return;
    animator.system = this;
    animator.systemIndex = static_cast<int>(animators.size());
    animators.push_back(&animator);
    ++count;
}

void AnimationSystem::Remove(Animator& animator) {
    if (animator.system != this) return;
    // The entry is emptied rather than erased, so the other animators' stored indexes stay right.
    animators[static_cast<size_t>(animator.systemIndex)] = nullptr;
    animator.system = nullptr;
    animator.systemIndex = -1;
    --count;
    dirty = true;  // swept at the next walk: never while one runs
}

void AnimationSystem::Compact() {
    size_t out = 0;
    for (Animator* a : animators) {
        if (!a) continue;
        a->systemIndex = static_cast<int>(out);
        animators[out++] = a;
    }
    animators.resize(out);
    dirty = false;
}

void AnimationSystem::OnPhase(FramePhase phase) {
    if (phase != FramePhase::Animation) return;
    const TimeState& time = world.GetTime();
    if (dirty) Compact();
    const size_t walk = animators.size();
    // Walks by index up to the size taken beforehand: a listener may enable an animator during a
    // step, and the growing vector would invalidate iterators.
    for (size_t i = 0; i < walk; ++i) {
        Animator* a = animators[i];
        if (!a) continue;
        a->Step(a->unscaledTime ? time.unscaledDeltaTime : time.deltaTime);
    }
    if (dirty) Compact();
}

}  // namespace engine
