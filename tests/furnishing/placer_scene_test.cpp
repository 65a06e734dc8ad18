// The placer in the game scene: its bar, the dining room's areas, and a table put down on the
// dining floor by the place button, then walked round.
#include <vector>

#include "engine/nav/nav_mesh.h"
#include "engine/nav/navigation.h"
#include "furnishing/object_placer.h"
#include "furnishing/placeable_object.h"
#include "furnishing/placement_area.h"
#include "furnishing/placer_collider.h"
#include "scene/restaurant_fixture.h"

namespace placer_scene_test {

using namespace restaurant_test;
using AreaTypes = PlacementArea::AreaTypes;

// Placer() dereferences the scene's placer unchecked, so a test calls Launch() before it touches
// the placer or builds a table.
class PlacerSceneTest : public RestaurantTest {
  protected:
    ObjectPlacer& Placer() const { return *scene->objectPlacer; }

    // A table as the furniture templates build one: solid top, obstacle, renderer, placer child.
    PlaceableObject* MakeTable(GameObject*& root, MeshRenderer*& renderer, BoxCollider*& volume) {
        root = CreateObject("PlacedTable");
        root->SetLayer(kStationLayer);
        BoxCollider* solid = root->AddComponent<BoxCollider>();
        // The centre sits at half the 0.75 m height, so the box's underside lies at the root's
        // origin and the root's y can be compared directly with the player's.
        solid->size = {1.0f, 0.75f, 1.0f};
        solid->center = {0.0f, 0.375f, 0.0f};
        root->AddComponent<NavMeshObstacle>();
        renderer = root->AddComponent<MeshRenderer>();
        renderer->material = Material::Create(Color::Bytes(110, 70, 45));
        GameObject* child = CreateObject("Placer", &root->GetTransform());
        volume = child->AddComponent<BoxCollider>();
        volume->isTrigger = true;
        // Centred at 0.4 with a height of 0.7, the trigger spans y from 0.05 to 0.75. It starts 5
        // cm above the floor, so the floor itself does not count as something in the way, and ends
        // level with the table top.
        volume->size = {1.0f, 0.7f, 1.0f};
        volume->center = {0.0f, 0.4f, 0.0f};
        child->AddComponent<Rigidbody>()->isKinematic = true;
        child->AddComponent<PlacerCollider>()->areaType = AreaTypes::Restaurant;
        child->SetActive(false);
        PlaceableObject* script = root->AddComponent<PlaceableObject>();
        script->placer = child;
        return script;
    }
    Button* BarButton(const std::string& name) const {
        // The last argument takes inactive objects into the search. The first test needs that,
        // because it looks the buttons up while the bar is hidden.
        GameObject* go = world->FindObject([&](GameObject& o) { return o.Name() == name; }, true);
        return go ? go->GetComponent<Button>() : nullptr;
    }
};

TEST_F(PlacerSceneTest, TheBarAndTheFloorTintShowOnlyWhilePlacing) {
    Launch();
    ASSERT_TRUE(scene->objectPlacer);
    for (const char* name : {"ObjectPlacer.placeButton", "ObjectPlacer.rightRotateButton",
                             "ObjectPlacer.leftRotateButton", "ObjectPlacer.cancelButton"}) {
        EXPECT_NE(BarButton(name), nullptr) << name;
    }
    EXPECT_FALSE(Placer().GetGameObject().ActiveSelf()) << "the bar is hidden when idle";
    ASSERT_FALSE(Placer().placementAreas.empty());
    EXPECT_FALSE(Placer().placementAreas[0]->ActiveSelf());
    int walls = 0, floors = 0;
    // The walk includes inactive objects, so areas that are switched off while nobody is placing
    // are counted as well.
    world->ForEachObject(
        [&](GameObject& o) {
            if (const PlacementArea* a = o.GetComponent<PlacementArea>()) {
                walls += a->areaType == AreaTypes::Wall ? 1 : 0;
                floors += a->areaType == AreaTypes::Restaurant ? 1 : 0;
            }
        },
        true);
    // Exactly one floor area matters: a piece touching two areas of the kind it needs is refused,
    // so a second one overlapping this would block tables.
    EXPECT_EQ(floors, 1);
    EXPECT_GE(walls, 2);
}

TEST_F(PlacerSceneTest, ATablePlacedOnTheDiningFloorByThePlaceButtonIsWalkedRound) {
    Launch();
    GameObject* table = nullptr;
    MeshRenderer* renderer = nullptr;
    BoxCollider* volume = nullptr;
    MakeTable(table, renderer, volume);
    Frames(1);
    // The middle of the dining room, facing the back wall; looking down does not tip the table.
    Teleport({0.0f, 0.0f, 1.4f}, 0.0f);
    LookAt({0.0f, 0.0f, 3.0f});
    Placer().OpenPlacer(volume, renderer->material->color, {renderer}, table);
    // Overlaps arrive with the fixed steps, so time has to pass before ReadyToPlace() can give a
    // meaningful answer.
    Run(0.2f);
    EXPECT_EQ(playerComponents->playerScript->State(), SimulationPlayer::States::InObjectPlacement);
    EXPECT_TRUE(Placer().GetGameObject().ActiveSelf());
    EXPECT_TRUE(Placer().placementAreas[0]->ActiveSelf()) << "the floor tint shows while placing";
    EXPECT_NEAR(table->GetTransform().EulerAngles().x, 0.0f, 1e-3f);
    EXPECT_NEAR(table->GetTransform().Position().y, Body().Position().y, 1e-3f);
    ASSERT_TRUE(Placer().ReadyToPlace()) << "the middle of the dining floor is free";

    NavigationSystem& nav = NavigationSystem::Get(*world);
    const Vector3 at = table->GetTransform().Position();
    // The ends lie 3 m to either side of the table at its own z, so the straight line between them
    // runs through the table's middle.
    const Vector3 from{at.x - 3.0f, 0.0f, at.z}, to{at.x + 3.0f, 0.0f, at.z};
    std::vector<Vector3> before, after;
    ASSERT_TRUE(nav.CalculatePath(from, to, before));
    ASSERT_TRUE(driver->Click(*BarButton("ObjectPlacer.placeButton")));
    // The mesh is baked at the end of the frame the table is put down in, so one frame is enough
    // before the second path is asked for.
    Frames(1);
    EXPECT_FALSE(Placer().IsPlacing());
    EXPECT_EQ(playerComponents->playerScript->State(), SimulationPlayer::States::None);
    EXPECT_FALSE(Placer().placementAreas[0]->ActiveSelf());
    ASSERT_TRUE(nav.CalculatePath(from, to, after));
    float bend = 0.0f;
    for (const Vector3& c : after) bend = std::max(bend, std::fabs(c.z - at.z));
    // The table reaches 0.5 m from its middle along z, so a corner more than 0.6 m off the line
    // has cleared its edge.
    EXPECT_GT(bend, 0.6f) << "the walkers go round the new table";
    // A placed piece gets its layer back only after one second. The value expected is the one
    // MakeTable set, not a layer common to all pieces.
    Run(1.1f);
    EXPECT_EQ(table->Layer(), kStationLayer);
}

}  // namespace placer_scene_test
