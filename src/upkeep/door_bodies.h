// Helpers the automatic doors share: the list of bodies inside a door's volume and the firing of
// one animator trigger.
#pragma once

#include <algorithm>
#include <initializer_list>
#include <vector>

#include "engine/anim/animator.h"
#include "engine/physics/collider.h"

namespace game::door_bodies {

// Removes the first entry of `body`; entries whose body is gone are dropped on the way.
inline void RemoveOne(std::vector<engine::Ref<engine::Collider>>& around, const engine::Collider& body) {
    auto it = std::find_if(around.begin(), around.end(),
                           [&body](const engine::Ref<engine::Collider>& c) { return c.Get() == &body; });
    if (it != around.end()) around.erase(it);
    std::erase_if(around, [](const engine::Ref<engine::Collider>& c) { return !c.IsSet(); });
}

inline bool AnyLeft(const std::vector<engine::Ref<engine::Collider>>& around) {
    return std::any_of(around.begin(), around.end(),
                       [](const engine::Ref<engine::Collider>& c) { return c.IsSet(); });
}

// Fires `trigger` after clearing the door's other triggers: a trigger left set while its state is
// already showing would otherwise fire later on its own (a door shutting on someone inside).
inline void Fire(engine::Animator* animator, int trigger, std::initializer_list<int> others) {
    if (!animator) return;
    for (int other : others) animator->ResetTrigger(other);
    animator->SetTrigger(trigger);
}

inline void Fire(engine::Animator* animator, int trigger, int other) {
    Fire(animator, trigger, {other});
}

}  // namespace game::door_bodies
