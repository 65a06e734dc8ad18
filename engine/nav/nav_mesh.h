// What the navigation mesh is baked from: walkable floor pieces and the obstacles standing on them.
//
// Both are boxes: an explicit `size` (any axis above zero) around `center` in the object's local
// space, or else the BoxCollider on the same object. The box follows the object's rotation and lossy
// scale. A floor is walkable on its top face (up to the slope limit); an obstacle is solid from its
// bottom to its top and walkable nowhere, so its top never becomes an island. Agents keep their
// radius (0.3 m by default) clear of obstacles and floor edges.
//
// The mesh is baked when a scene activates, on first use, and on NavigationSystem::Rebake(); pieces
// added or moved after a bake count from the next Rebake() (furniture placed by the player).
#pragma once

#include "engine/core/math.h"
#include "engine/core/scene_graph.h"

namespace engine {

// A box in world space: its eight corners, from the box's own axes.
struct NavBox {
    Vector3 corners[8];  // index bits: 1 = +x, 2 = +y, 4 = +z (local axes)
};

class NavMeshSurface final : public Component {
  public:
    Vector3 center;  // local space, metres
    Vector3 size;    // full edge lengths, local space; zero = take the BoxCollider's

    // The floor box in world space; false when it has no size and no BoxCollider.
    bool WorldBox(NavBox& box) const;
    void OnEnable() override;
};

class NavMeshObstacle final : public Component {
  public:
    Vector3 center;
    Vector3 size;  // zero = take the BoxCollider's

    bool WorldBox(NavBox& box) const;
    void OnEnable() override;
};

}  // namespace engine
