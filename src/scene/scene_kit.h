// SceneKit: the shared meshes and materials of one build, and the builder that makes the low-poly
// pieces of the scenes (boxes, cylinders, spheres) with their colliders and navigation roles.
//
// Rationale: every renderer of one mesh is drawn in one instanced call, so all pieces share the
// kit's handful of meshes and are sized by their transform's scale. Materials are shared too: the
// day cycle tints the two building materials and every facade follows.
//
// [SECTION] Meshes and materials   [SECTION] Builder
#pragma once

#include <array>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/math.h"
#include "engine/core/scene_graph.h"
#include "engine/render/material.h"
#include "engine/render/mesh.h"
#include "engine/render/mesh_renderer.h"

namespace game::scene {

using MaterialPtr = std::shared_ptr<engine::Material>;
using MeshPtr = std::shared_ptr<engine::Mesh>;

// ---------------------------------------------------------------- [SECTION] Meshes and materials
struct Meshes {
    MeshPtr box;
    // Boxes with only some faces (by engine::kBox* bits; boxFaces[kBoxAllFaces] is `box`).
    std::array<MeshPtr, engine::kBoxAllFaces + 1> boxFaces;
    MeshPtr cylinder;       // 12 sides: legs, posts, pots
    MeshPtr roundCylinder;  // 24 sides: plates, table tops, the bell
    MeshPtr sphere;
    MeshPtr cone;
    MeshPtr plane;
    // Irregular flat discs for the stains, radius about 0.5, a little different each.
    std::vector<MeshPtr> stains;
};

struct Materials {
    // dining room
    MaterialPtr terracotta, terracottaDark, plaster, ceiling, walnut, walnutDark, bottleGreen,
        bottleGreenDark, brass, linen, runnerRed, glassGreen, paintingSky, paintingHill, paintingSun,
        chalkboard, lampShade, pot, leaf, leafDark;
    // kitchen and staff room
    MaterialPtr steel, steelDark, whiteTile, kitchenFloor, kitchenFloorDark, burner, locker, plate;
    // food
    MaterialPtr steak, pasta, tomato, parsley, leftovers;
    // stains (each stain takes its own copies: Dirt fades them one by one)
    MaterialPtr stainDark, stainMid, stainGrey;
    // outside
    MaterialPtr buildingA;  // the restaurant's facade; colour driven by the day cycle
    MaterialPtr buildingB;  // some houses across the street; colour driven by the day cycle
    MaterialPtr houseOchre, houseSalmon, houseYellow, houseSage;  // the other houses
    MaterialPtr roofTile, asphalt, paving, pavingDark, curb, roadMark, trunk, crown, crownDark, windowGlass,
        darkWindow, shutter, awning, lampPost;
    // lamps that glow (their emission); the street's globes and the houses' lit windows come on
    // at evening (DayLight drives their emission)
    MaterialPtr lampGlow, streetGlow, litWindow;
};

struct SceneKit {
    Meshes meshes;
    Materials materials;
    static SceneKit Make();
};

// A flat irregular disc on the XZ plane facing up, `corners` around, radius 0.5 varied by up to
// `roughness` (0..1) with a fixed `seed`, so the same seed gives the same stain on every run.
MeshPtr MakeStainMesh(uint32_t seed, int corners, float roughness);

// ---------------------------------------------------------------- [SECTION] Builder
// What a box is to physics and navigation.
enum class Body : uint8_t {
    None,      // seen only
    Solid,     // a collider the player bumps into
    Obstacle,  // solid, and cut out of the navigation mesh (walls, counters, trees)
    Floor,     // solid, and walkable in the navigation mesh
};

class Builder {
  public:
    explicit Builder(const SceneKit& kit_) : kit(kit_) {}

    const Meshes& Mesh() const { return kit.meshes; }
    const Materials& Mat() const { return kit.materials; }

    // An empty object (a group) at a local position.
    static engine::GameObject* Group(std::string name, engine::Transform* parent,
                                     engine::Vector3 localPosition = engine::Vector3::Zero(),
                                     engine::Vector3 localEuler = engine::Vector3::Zero());
    // A mesh of unit size scaled to `size`, centred at `localPosition`.
    engine::GameObject* Shape(std::string name, engine::Transform* parent, const MeshPtr& mesh,
                              const MaterialPtr& material, engine::Vector3 localPosition,
                              engine::Vector3 size, engine::Vector3 localEuler = engine::Vector3::Zero(),
                              Body body = Body::None) const;
    // A box spanning `min`..`max` in the parent's (unrotated, unscaled) space.
    // `faces` (engine::kBox* bits) leaves out the sides nothing can see: where two boxes meet.
    engine::GameObject* Block(std::string name, engine::Transform* parent, engine::Vector3 min,
                              engine::Vector3 max, const MaterialPtr& material, Body body = Body::None,
                              uint8_t faces = engine::kBoxAllFaces) const;
    // Gives an existing object the collider and navigation role of `body` (unit box, scaled by it).
    static void AddBody(engine::GameObject& object, Body body);

  private:
    const SceneKit& kit;
};

}  // namespace game::scene
