// Screenshots of the object placer in an offscreen window, written to screens/ for a person to
// look at: a table held green in the middle of the dining room with the bar and the floor tint,
// and the same table held red over one of the room's tables.
#include <string>

#include "engine/nav/nav_mesh.h"
#include "engine/physics/collider.h"
#include "engine/physics/rigidbody.h"
#include "engine/render/material.h"
#include "engine/render/mesh.h"
#include "engine/render/mesh_renderer.h"
#include "frame/registries.h"
#include "furnishing/object_placer.h"
#include "furnishing/placeable_object.h"
#include "furnishing/placer_collider.h"
#include "player/simulation_rotation.h"
#include "windowed_game.h"

namespace app_test {
namespace {

class PlacerScreenshots : public WindowedGameTest {
  protected:
    void SetUp() override {
        std::string error;
        if (!StartInWindow("placer-screens", &error)) GTEST_SKIP() << "no offscreen window: " << error;
        game->Run("advance 8");
        ASSERT_EQ(game->Snapshot().Find("scene")->AsInt(), 1);
        scene = game::SimulationSceneComponents::Instance();
        ASSERT_NE(scene, nullptr);
    }
    // A walnut box table as the furniture templates would build one.
    void MakeTable() {
        engine::World& world = game->session.GetWorld();
        table = world.CreateObject("PlacedTable");
        auto* solid = table->AddComponent<engine::BoxCollider>();
        solid->size = {1.0f, 0.75f, 1.0f};
        solid->center = {0.0f, 0.375f, 0.0f};
        table->AddComponent<engine::NavMeshObstacle>();
        engine::GameObject* top = world.CreateObject("Top", &table->GetTransform());
        top->GetTransform().SetLocalPosition({0.0f, 0.375f, 0.0f});
        top->GetTransform().SetLocalScale({1.0f, 0.75f, 1.0f});
        renderer = top->AddComponent<engine::MeshRenderer>(
            engine::Mesh::Box(), engine::Material::Create(engine::Color::Bytes(92, 58, 38)));
        engine::GameObject* child = world.CreateObject("Placer", &table->GetTransform());
        volume = child->AddComponent<engine::BoxCollider>();
        volume->isTrigger = true;
        volume->size = {1.0f, 0.7f, 1.0f};
        volume->center = {0.0f, 0.4f, 0.0f};
        child->AddComponent<engine::Rigidbody>()->isKinematic = true;
        child->AddComponent<game::PlacerCollider>()->areaType = game::PlacementArea::AreaTypes::Restaurant;
        child->SetActive(false);
        table->AddComponent<game::PlaceableObject>()->placer = child;
    }
    void Hold(engine::Vector3 feet, float yaw) {
        scene->playerComponents->player->GetTransform().SetPosition(feet);
        game->session.GetWorld().FindComponent<game::SimulationRotation>(true)->SetLook(25.0f, yaw);
        game->Run("advance 0.3");
    }
    game::SimulationSceneComponents* scene = nullptr;
    engine::GameObject* table = nullptr;
    engine::MeshRenderer* renderer = nullptr;
    engine::BoxCollider* volume = nullptr;
};

TEST_F(PlacerScreenshots, AGreenTableOnTheFreeFloorAndARedOneOverAnotherTable) {
    Hold({0.0f, 0.0f, 1.4f}, 0.0f);
    const Shot idle = Take("placer_idle");
    MakeTable();
    game->Run("frames 1");
    scene->objectPlacer->OpenPlacer(volume, renderer->material->color, {renderer}, table);
    game->Run("advance 0.3");
    ASSERT_TRUE(scene->objectPlacer->ReadyToPlace());
    const Shot green = Take("placer_green");
    EXPECT_GT(green.Changed(idle, 0.62f, 0.7f, 1.0f, 1.0f), 0.05f) << "the bar at the bottom right";

    // Over the table at the left front spot (-6.8, 2.6): the held table stands in it.
    Hold({-6.8f, 0.0f, 0.4f}, 0.0f);
    EXPECT_FALSE(scene->objectPlacer->ReadyToPlace());
    Take("placer_red");
}

}  // namespace
}  // namespace app_test
