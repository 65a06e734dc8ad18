// The stations and doors the scene wires: the demo bell and lamp answer the look ray and the
// interact button, the sign opens the entrance's leaves into the room, the swing doors open away
// from whoever walks through, and the staff room stays shut below level 4.
#include <algorithm>
#include <cmath>

#include "engine/anim/animator.h"
#include "engine/physics/collider.h"
#include "engine/render/camera.h"
#include "engine/render/mesh_renderer.h"
#include "engine/render/outline.h"
#include "player/interact_button.h"
#include "player/move_input.h"
#include "player/target_look_control.h"
#include "scene/demo_stations.h"
#include "scene/restaurant_layout.h"
#include "scene_fixture.h"
#include "upkeep/door_two_sided.h"
#include "upkeep/open_close_board.h"
#include "upkeep/restaurant_door.h"
#include "upkeep/worker_room_door.h"

namespace {

using engine::Vector3;
using scene_test::GameSceneTest;
namespace L = game::layout;

class Stations : public GameSceneTest {
  protected:
    game::InteractButton& Button() { return *Scene().uiComponents->interactButton; }
    game::TargetLookControl& Look() { return *One<game::TargetLookControl>(); }
    // The far end of a door leaf (its hinge's local +X end), world.
    static Vector3 LeafTip(const engine::GameObject& hinge) {
        return hinge.GetTransform().TransformPoint({L::kDoorWidth * 0.5f, 1.0f, 0.0f});
    }
};

TEST_F(Stations, TheDemoBellIsFramedWhenLookedAtAndShakesWhenUsed) {
    game::DemoBell* bell = One<game::DemoBell>();
    ASSERT_NE(bell, nullptr);
    // Far enough back that looking down at the counter does not swing the eye over it.
    Teleport({L::kDemoBellPosition.x, 0.08f, L::kDemoBellPosition.z - 1.6f}, 0.0f);
    LookAt(bell->GetTransform().Position() + Vector3{0.0f, 0.08f, 0.0f});
    Run(2);
    EXPECT_EQ(Look().interactableObjectLooking.Get(), bell) << "the look ray finds the bell";
    EXPECT_TRUE(bell->IsFramed()) << "its outline is on";
    EXPECT_EQ(Button().image->sprite.name, "bell") << "the interact button shows the bell's icon";

    const engine::Quaternion rest = bell->body->GetTransform().LocalRotation();
    Button().Press();
    EXPECT_EQ(bell->RingCount(), 1);
    float widest = 0.0f;  // degrees off its rest while it shakes
    for (int i = 0; i < 12; ++i) {
        Run(1);
        widest = std::max(widest, engine::Angle(bell->body->GetTransform().LocalRotation(), rest));
    }
    EXPECT_GT(widest, 5.0f) << "the body shakes";
    Button().Release();
    RunSeconds(game::DemoBell::kShakeSeconds);
    EXPECT_FALSE(bell->IsShaking());
    EXPECT_LT(engine::Angle(bell->body->GetTransform().LocalRotation(), rest), 0.01f) << "and comes to rest";
}

TEST_F(Stations, TheDemoLampSwitchesOffAndOnWithTheInteractButton) {
    game::DemoLamp* lamp = One<game::DemoLamp>();
    ASSERT_NE(lamp, nullptr);
    Teleport({L::kDemoLampPosition.x + 1.0f, 0.08f, L::kDemoLampPosition.z - 1.2f}, -40.0f);
    LookAt(lamp->GetTransform().Position() + Vector3{0.0f, 1.2f, 0.0f});
    Run(2);
    ASSERT_EQ(Look().interactableObjectLooking.Get(), lamp);
    ASSERT_TRUE(lamp->isOn);
    engine::Material& shade = *lamp->shade->material;

    Button().Press();
    Button().Release();
    Run(1);
    EXPECT_FALSE(lamp->isOn);
    EXPECT_FALSE(lamp->bulb->ActiveSelf()) << "the bulb goes out";
    EXPECT_EQ(shade.emission, engine::Color::Black()) << "the shade stops glowing";

    Button().Press();
    Button().Release();
    Run(1);
    EXPECT_TRUE(lamp->isOn);
    EXPECT_TRUE(lamp->bulb->ActiveSelf());
    EXPECT_NE(shade.emission, engine::Color::Black()) << "the shade glows again";
    // The shade's linen is its own: the tablecloths of the same linen never glow with it.
    const engine::GameObject* cloth = Find("Restaurant/DiningRoom/TutorialTable/Cloth");
    ASSERT_NE(cloth, nullptr);
    const engine::MeshRenderer* clothRenderer = cloth->GetComponent<engine::MeshRenderer>();
    EXPECT_NE(clothRenderer->material.get(), &shade);
    EXPECT_EQ(clothRenderer->material->emission, engine::Color::Black());
}

TEST_F(Stations, OpeningTheSignSwingsTheEntranceLeavesIntoTheRoom) {
    game::OpenCloseBoard* sign = One<game::OpenCloseBoard>();
    ASSERT_NE(sign, nullptr);
    game::RestaurantDoor* door = sign->restaurantDoor.Get();
    ASSERT_NE(door, nullptr) << "the sign knows the entrance doors";
    const engine::GameObject* left = Find("Restaurant/Entrance/RestaurantDoor/LeftLeaf");
    const engine::GameObject* right = Find("Restaurant/Entrance/RestaurantDoor/RightLeaf");
    ASSERT_NE(left, nullptr);
    ASSERT_NE(right, nullptr);
    EXPECT_LT(LeafTip(*left).z, 0.05f) << "closed, the leaves lie in the doorway";
    EXPECT_TRUE(sign->close->ActiveSelf());
    EXPECT_FALSE(sign->open->ActiveSelf());

    sign->Open();  // a clean floor on a first launch
    RunSeconds(1.0f);
    EXPECT_TRUE(door->doorIsOpen);
    EXPECT_TRUE(sign->open->ActiveSelf()) << "the open face shows";
    EXPECT_FALSE(sign->close->ActiveSelf());
    EXPECT_GT(LeafTip(*left).z, 0.4f) << "the left leaf swung into the room";
    EXPECT_GT(LeafTip(*right).z, 0.4f) << "the right leaf swung into the room";

    door->CloseDoors();
    RunSeconds(1.0f);
    EXPECT_LT(std::fabs(LeafTip(*left).z - LeafTip(*right).z), 0.02f);
    EXPECT_LT(LeafTip(*left).z, 0.05f) << "and back into the doorway";
}

TEST_F(Stations, TheKitchenDoorOpensAwayFromThePlayerWalkingThrough) {
    game::DoorTwoSided* door = nullptr;
    for (game::DoorTwoSided* d : world->FindComponents<game::DoorTwoSided>()) {
        if (d->GetGameObject().Name() == "KitchenDoor") door = d;
    }
    ASSERT_NE(door, nullptr);
    const engine::GameObject* leaf = Find("Restaurant/Kitchen/KitchenDoor/Leaf");
    ASSERT_NE(leaf, nullptr);
    const float wallZ = door->GetTransform().Position().z;

    // From the dining room, towards the door and on into the kitchen.
    Teleport({L::kKitchenDoorX, 0.08f, L::kDividerZ - 2.5f}, 0.0f);
    One<game::MoveInput>()->HoldStick({0.0f, 1.0f});
    Run(40);
    EXPECT_TRUE(door->doorIsOpen) << "the door opened as the player came near";
    EXPECT_GT(leaf->GetTransform().TransformPoint({0.6f, 1.0f, 0.0f}).z, wallZ + 0.3f)
        << "swinging into the kitchen, away from the player";
    RunSeconds(1.0f);
    One<game::MoveInput>()->ReleaseStick();
    EXPECT_GT(Body().Position().z, wallZ + 1.0f) << "the player walked through into the kitchen";

    // Once nobody is near, the door shuts 2 s later.
    One<game::MoveInput>()->HoldStick({0.0f, 1.0f});
    RunSeconds(0.6f);
    One<game::MoveInput>()->ReleaseStick();
    RunSeconds(game::DoorTwoSided::kCloseDelaySeconds + 0.5f);
    EXPECT_FALSE(door->doorIsOpen);
}

TEST_F(Stations, TheWorkerRoomStaysShutBelowLevelFourWithItsSignShowing) {
    game::WorkerRoomDoor* door = One<game::WorkerRoomDoor>();
    ASSERT_NE(door, nullptr);
    EXPECT_FALSE(door->collider->Enabled()) << "no contact volume: the door does not open";
    EXPECT_TRUE(door->levelCanvas->ActiveSelf()) << "the level-required sign shows";

    Teleport({L::kWorkerRoomDoorX, 0.08f, L::kDividerZ - 2.0f}, 0.0f);
    One<game::MoveInput>()->HoldStick({0.0f, 1.0f});
    RunSeconds(1.5f);
    One<game::MoveInput>()->ReleaseStick();
    EXPECT_FALSE(door->doorIsOpen);
    EXPECT_LT(Body().Position().z, L::kDividerZ) << "the shut leaf keeps the player in the dining room";
}

}  // namespace

namespace {

// A tap on a framed station's collider uses it, as the interact button does.
struct TapCase {
    const char* name;
    const char* station;  // the object carrying the station and its collider
};
void PrintTo(const TapCase& c, std::ostream* os) {
    *os << c.name;
}

class TappingAStation : public Stations, public ::testing::WithParamInterface<TapCase> {};

TEST_P(TappingAStation, UsesItWhenFramed) {
    engine::GameObject* station = Named(GetParam().station);
    ASSERT_NE(station, nullptr);
    auto* collider = station->GetComponent<engine::BoxCollider>();
    ASSERT_NE(collider, nullptr);
    const Vector3 aim = collider->Bounds().center;
    Vector3 away = (Vector3{0.0f, 0.0f, 5.0f} - aim).Horizontal().Normalized();
    Teleport({aim.x + away.x * 1.6f, L::kPlayerSkin, aim.z + away.z * 1.6f}, 0.0f);
    LookAt(aim);
    Run(5);
    auto* lamp = station->GetComponent<game::DemoLamp>();
    auto* bell = station->GetComponent<game::DemoBell>();
    ASSERT_TRUE(station->GetComponent<engine::Outline>()->Enabled()) << "framed by the look ray";
    const bool lampWasOn = lamp && lamp->isOn;
    const int rings = bell ? bell->RingCount() : 0;

    const Vector3 p = engine::Camera::Main()->WorldToScreenPoint(aim);
    driver->PressAtPixels({p.x, p.y}, 0);
    Run(3);
    driver->Release(0);
    RunSeconds(0.3f);
    if (lamp) {
        EXPECT_NE(lamp->isOn, lampWasOn) << "the tap switched the lamp";
    }
    if (bell) {
        EXPECT_EQ(bell->RingCount(), rings + 1) << "the tap rang the bell";
    }
}

INSTANTIATE_TEST_SUITE_P(Stations, TappingAStation,
                         ::testing::Values(TapCase{"TheBell", "DemoBell"}, TapCase{"TheLamp", "DemoLamp"}),
                         [](const auto& c) { return std::string(c.param.name); });

}  // namespace
