// PlacerTest: a small room for the object placer. A floor (top at y = 0), a player body whose
// placement point stands 2 m ahead on the floor, the placer itself, and pieces built the way the
// furniture templates are: a solid box with a navigation obstacle and a renderer, and a `placer`
// child holding the trigger volume (2 cm clear of the floor), its kinematic body and its
// PlacerCollider. Time runs by frames; overlaps arrive with the fixed steps.
#pragma once

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/core/random.h"
#include "engine/core/world.h"
#include "engine/nav/nav_mesh.h"
#include "engine/nav/navigation.h"
#include "engine/physics/collider.h"
#include "engine/physics/physics.h"
#include "engine/physics/rigidbody.h"
#include "engine/render/material.h"
#include "engine/render/mesh_renderer.h"
#include "engine/ui/selectable.h"
#include "frame/interactable_layer.h"
#include "furnishing/object_placer.h"
#include "furnishing/placeable_object.h"
#include "furnishing/placement_area.h"
#include "furnishing/placer_collider.h"
#include "player/simulation_player.h"

namespace placer_test {

using namespace engine;
using namespace game;
using AreaTypes = PlacementArea::AreaTypes;

inline constexpr float kFrame = 1.0f / 60.0f;
inline constexpr float kVolumeClearance = 0.02f;  // metres between the floor and a placer volume
inline constexpr Vector3 kPointAhead{0.0f, 0.0f, 2.0f};

// A placeable that remembers what the placer told it.
class TestPiece : public PlaceableObject {
  public:
    int grounded = 0;
    int stackedAgain = 0;
    void ObjectGrounded() override { ++grounded; }
    void StackAgain() override { ++stackedAgain; }
};

struct Piece {
    GameObject* root = nullptr;
    BoxCollider* solid = nullptr;
    BoxCollider* volume = nullptr;
    MeshRenderer* renderer = nullptr;
    PlaceableObject* script = nullptr;
    ObjectPlacer::Renderers renderers;
};

class PlacerTest : public ::testing::Test {
  protected:
    void SetUp() override {
        Random::Seed(5);
        world = std::make_unique<World>();
        GameObject* floor = CreateObject("Floor");
        floor->GetTransform().SetPosition({0.0f, -0.5f, 0.0f});
        floor->AddComponent<BoxCollider>()->size = {40.0f, 1.0f, 40.0f};
        floor->AddComponent<NavMeshSurface>();

        body = CreateObject("Player");
        hub = body->AddComponent<SimulationPlayer>();
        GameObject* point = CreateObject("PlacementPoint", &body->GetTransform());
        point->GetTransform().SetLocalPosition(kPointAhead);
        hub->placementItemParent = point;

        GameObject* bar = CreateObject("ObjectPlacer");
        placer = bar->AddComponent<ObjectPlacer>();
        placer->player = body;
        shared = Material::Create(Color::Bytes(120, 80, 50));
        world->Step(kFrame);
    }
    void TearDown() override { world.reset(); }

    // A box piece `size` (full edges) standing on the floor, needing `area`.
    Piece MakePiece(const std::string& name, Vector3 size, AreaTypes area, bool withPlaceable = true) {
        Piece p;
        p.root = CreateObject(name);
        p.root->SetLayer(kInteractableObjectLayer);
        p.solid = p.root->AddComponent<BoxCollider>();
        p.solid->size = size;
        p.solid->center = {0.0f, size.y * 0.5f, 0.0f};
        p.root->AddComponent<NavMeshObstacle>();
        p.renderer = p.root->AddComponent<MeshRenderer>();
        p.renderer->material = shared;
        p.renderers.emplace_back(p.renderer);
        GameObject* child = CreateObject("Placer", &p.root->GetTransform());
        p.volume = child->AddComponent<BoxCollider>();
        p.volume->isTrigger = true;
        p.volume->size = {size.x, size.y - kVolumeClearance, size.z};
        p.volume->center = {0.0f, kVolumeClearance + p.volume->size.y * 0.5f, 0.0f};
        child->AddComponent<Rigidbody>()->isKinematic = true;
        PlacerCollider* pc = child->AddComponent<PlacerCollider>();
        pc->objectPlacer = placer;
        pc->areaType = area;
        if (withPlaceable) {
            p.script = p.root->AddComponent<TestPiece>();
            p.script->placer = child;
        }
        child->SetActive(false);
        world->Step(kFrame);
        return p;
    }

    // An area volume whose box stands on the floor: footprint `size.x` by `size.z`, `size.y` high.
    template <typename Area = PlacementArea>
    Area* MakeArea(const std::string& name, Vector3 footprintMiddle, Vector3 size, AreaTypes type) {
        GameObject* go = CreateObject(name);
        go->GetTransform().SetPosition(footprintMiddle);
        BoxCollider* box = go->AddComponent<BoxCollider>();
        box->isTrigger = true;
        box->size = size;
        box->center = {0.0f, size.y * 0.5f, 0.0f};
        Area* area = go->AddComponent<Area>();
        area->areaType = type;
        return area;
    }

    // A plain solid box in the way.
    BoxCollider* Crate(const std::string& name, Vector3 footprintMiddle, Vector3 size) {
        GameObject* go = CreateObject(name);
        go->GetTransform().SetPosition(footprintMiddle);
        BoxCollider* box = go->AddComponent<BoxCollider>();
        box->size = size;
        box->center = {0.0f, size.y * 0.5f, 0.0f};
        return box;
    }

    void Open(const Piece& p) { placer->OpenPlacer(p.volume, shared->color, p.renderers, p.root); }
    void OpenAtAngle(const Piece& p, float angleY) {
        placer->OpenPlacerForConstantYAngleObject(p.volume, shared->color, p.renderers, p.root, angleY);
    }

    // The player stands at `position` facing `yaw` degrees; a few frames let the overlaps arrive.
    void StandAt(Vector3 position, float yaw = 0.0f) {
        body->GetTransform().SetPositionAndRotation(position, Quaternion::Euler({0.0f, yaw, 0.0f}));
        Run(0.1f);
    }
    void Run(float seconds) {
        const int frames = static_cast<int>(seconds * 60.0f + 0.5f);
        for (int i = 0; i < frames; ++i) world->Step(kFrame);
    }

    static bool IsTint(const MeshRenderer& r, Color want) {
        const Color c = r.material->color;
        return std::fabs(c.r - want.r) < 1e-4f && std::fabs(c.g - want.g) < 1e-4f &&
               std::fabs(c.b - want.b) < 1e-4f && std::fabs(c.a - want.a) < 1e-4f;
    }
    static constexpr Color kGreen{0.0f, 1.0f, 0.0f, 150.0f / 255.0f};
    static constexpr Color kRed{1.0f, 0.0f, 0.0f, 150.0f / 255.0f};

    std::unique_ptr<World> world;
    GameObject* body = nullptr;
    SimulationPlayer* hub = nullptr;
    ObjectPlacer* placer = nullptr;
    std::shared_ptr<Material> shared;
};

}  // namespace placer_test
