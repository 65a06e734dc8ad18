// The state snapshot of scripted play: one JSON object that grows with the subsystems. Scene
// objects appear as their paths, enumeration values as their names; a field whose subsystem is
// not in the scene is absent.
#pragma once

#include "engine/core/world.h"
#include "engine/storage/json.h"

namespace app {

engine::Json BuildSnapshot(engine::World& world);

}  // namespace app
