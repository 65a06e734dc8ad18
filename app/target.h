// Finding the scene object a script line names: a path from a root ("Restaurant/Kitchen/Bell"),
// a unique object name, "Type" (the one active object carrying a component of that game class) or
// "Type#k" (the k-th such active object in scene order, from 0).
#pragma once

#include <string>
#include <string_view>

#include "engine/core/world.h"

namespace app {

// The class name of a component without its namespace ("OvenBell", "Button").
std::string ComponentTypeName(const engine::Component& component);

// The object, or null with `why` saying what did not match.
engine::GameObject* ResolveTarget(engine::World& world, std::string_view target, std::string* why);

// The first component on `object` whose class name is `typeName`.
engine::Component* FindComponentByType(engine::GameObject& object, std::string_view typeName);

}  // namespace app
