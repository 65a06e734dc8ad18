// The doors and the sign: the entrance's two swinging leaves (RestaurantDoor, opened by the sign),
// the open/closed sign beside it with the onboarding's hook and carried sign, and the inner swing
// doors with their contact volumes (the kitchen door, the worker room door, the back door).
//
// A leaf is built in its hinge's frame, running along the hinge's local +X; the hinge's rest turn
// points it along the wall, and its AnimatedPose turns it about the hinge per animator state. A
// swing "towards" a direction turns the leaf by kOpenDegrees on the side that direction lies.
//
// [SECTION] Animator graphs   [SECTION] Leaves   [SECTION] Entrance   [SECTION] Sign
// [SECTION] Inner doors
#include <cmath>
#include <memory>
#include <string>

#include "engine/anim/animated_pose.h"
#include "engine/anim/animator.h"
#include "engine/anim/animator_graph.h"
#include "engine/audio/synth.h"
#include "engine/physics/collider.h"
#include "engine/render/outline.h"
#include "scene/palette.h"
#include "scene/restaurant_build.h"
#include "scene/restaurant_layout.h"
#include "scene/scene_layers.h"
#include "scene/ui_kit.h"
#include "upkeep/door_two_sided.h"
#include "upkeep/hang_open_close_board.h"
#include "upkeep/open_close_board.h"
#include "upkeep/restaurant_door.h"
#include "upkeep/take_open_close_board.h"
#include "upkeep/worker_room_door.h"

namespace game::scene {

namespace {

using engine::Vector3;
namespace L = layout;

constexpr float kOpenDegrees = 95.0f;
constexpr float kEntranceSwingSeconds = 0.8f;  // the entrance opens for the day: a slow swing
constexpr float kInnerSwingSeconds = 0.35f;    // swing doors open ahead of whoever walks up
constexpr float kLeafThickness = 0.05f;
constexpr float kLeafClearance = 0.02f;  // gap at the floor, the jamb and the head
constexpr float kVolumeDepth = 1.6f;     // contact volumes reach this far either side of the wall
constexpr float kDoorBellVolume = 0.8f;
constexpr const char* kClosed = "Closed";

// ---------------------------------------------------------------- [SECTION] Animator graphs
std::shared_ptr<const engine::AnimatorGraph> EntranceGraph() {
    static const std::shared_ptr<const engine::AnimatorGraph> graph = [] {
        auto g = std::make_shared<engine::AnimatorGraph>();
        g->AddState(kClosed, kEntranceSwingSeconds);
        g->AddState("Open", kEntranceSwingSeconds);
        g->AddAnyStateTransition("Open").WhenTrigger("Open").Blend(kEntranceSwingSeconds);
        g->AddAnyStateTransition(kClosed).WhenTrigger("Close").Blend(kEntranceSwingSeconds);
        return g;
    }();
    return graph;
}

std::shared_ptr<const engine::AnimatorGraph> SwingDoorGraph() {
    static const std::shared_ptr<const engine::AnimatorGraph> graph = [] {
        auto g = std::make_shared<engine::AnimatorGraph>();
        g->AddState(kClosed, kInnerSwingSeconds);
        g->AddState("OpenInside", kInnerSwingSeconds);
        g->AddState("OpenOutside", kInnerSwingSeconds);
        g->AddAnyStateTransition("OpenInside").WhenTrigger("OpenInside").Blend(kInnerSwingSeconds);
        g->AddAnyStateTransition("OpenOutside").WhenTrigger("OpenOutside").Blend(kInnerSwingSeconds);
        g->AddAnyStateTransition(kClosed).WhenTrigger("Close").Blend(kInnerSwingSeconds);
        return g;
    }();
    return graph;
}

// ---------------------------------------------------------------- [SECTION] Leaves
// Yaw (degrees) that points local +X along `direction` (horizontal, unit): a yaw t takes +X to
// (cos t, -sin t) in (x, z).
float YawAlong(Vector3 direction) {
    return std::atan2(-direction.z, direction.x) * engine::math::kRad2Deg;
}

// The turn from a leaf running along `along` to one lying towards `towards` (both horizontal):
// negative yaw turns +X towards +Z.
float SwingTowards(Vector3 along, Vector3 towards) {
    const float side = along.z * towards.x - along.x * towards.z;
    return side >= 0.0f ? kOpenDegrees : -kOpenDegrees;
}

struct Leaf {
    engine::GameObject* hinge = nullptr;
    engine::AnimatedPose* pose = nullptr;
};

// A bottle-green leaf with a glass upper half and a brass handle, `length` long from its hinge.
Leaf BuildLeaf(const Builder& b, engine::Transform* door, const std::string& name, Vector3 hingePosition,
               Vector3 along, float length, bool glazed) {
    const Materials& m = b.Mat();
    Leaf leaf;
    leaf.hinge = Builder::Group(name, door, hingePosition, {0.0f, YawAlong(along), 0.0f});
    engine::Transform* t = &leaf.hinge->GetTransform();
    const float half = kLeafThickness * 0.5f;
    const float x0 = kLeafClearance, x1 = length - kLeafClearance;
    const float top = L::kDoorHeight - kLeafClearance;
    constexpr float kPanelTop = 1.0f, kStile = 0.08f, kRail = 0.16f;
    if (glazed) {
        b.Block("Panel", t, {x0, kLeafClearance, -half}, {x1, kPanelTop, half}, m.bottleGreen);
        b.Block("Glass", t, {x0 + kStile, kPanelTop, -half * 0.4f}, {x1 - kStile, top - kRail, half * 0.4f},
                m.windowGlass);
        b.Block("StileHinge", t, {x0, kPanelTop, -half}, {x0 + kStile, top, half}, m.bottleGreen);
        b.Block("StileFree", t, {x1 - kStile, kPanelTop, -half}, {x1, top, half}, m.bottleGreen);
        b.Block("TopRail", t, {x0, top - kRail, -half}, {x1, top, half}, m.bottleGreen);
    } else {
        b.Block("Panel", t, {x0, kLeafClearance, -half}, {x1, top, half}, m.walnut);
        b.Block("KickPlate", t, {x0 + 0.01f, kLeafClearance + 0.01f, -half - 0.005f},
                {x1 - 0.01f, 0.3f, half + 0.005f}, m.steel);
    }
    b.Block("Handle", t, {x1 - 0.16f, 1.03f, -half - 0.04f}, {x1 - 0.1f, 1.15f, half + 0.04f}, m.brass);
    // One solid box for the whole leaf: it turns with the hinge.
    engine::BoxCollider* collider = leaf.hinge->AddComponent<engine::BoxCollider>();
    collider->size = {length - 2.0f * kLeafClearance, top - kLeafClearance, kLeafThickness};
    collider->center = {length * 0.5f, (top + kLeafClearance) * 0.5f, 0.0f};
    leaf.pose = leaf.hinge->AddComponent<engine::AnimatedPose>();
    return leaf;
}

engine::Animator* AddAnimator(engine::GameObject& door, std::shared_ptr<const engine::AnimatorGraph> graph) {
    engine::Animator* animator = door.AddComponent<engine::Animator>();
    animator->SetGraph(std::move(graph));
    return animator;
}

// ---------------------------------------------------------------- [SECTION] Entrance
void BuildRestaurantDoor(const Builder& b, RestaurantBuild& build) {
    const float wallMid = L::kBuildingFront - L::kOuterWallThickness * 0.5f;
    engine::GameObject* door =
        Builder::Group("RestaurantDoor", &build.entrance->GetTransform(), {L::kEntranceX, 0.0f, wallMid});
    engine::Transform* t = &door->GetTransform();
    engine::Animator* animator = AddAnimator(*door, EntranceGraph());
    const float leafLength = L::kDoorWidth * 0.5f;
    const Vector3 inwards = Vector3::Forward();
    // The leaves hang at the room side of the wall and open into the room.
    const float hingeZ = L::kOuterWallThickness * 0.5f - kLeafThickness;
    Leaf left = BuildLeaf(b, t, "LeftLeaf", {-leafLength, 0.0f, hingeZ}, Vector3::Right(), leafLength, true);
    Leaf right = BuildLeaf(b, t, "RightLeaf", {leafLength, 0.0f, hingeZ}, Vector3::Left(), leafLength, true);
    for (auto [leaf, along] : {std::pair{left, Vector3::Right()}, std::pair{right, Vector3::Left()}}) {
        leaf.pose->animator = animator;
        leaf.pose->AddRotation("Open", {0.0f, YawAlong(along) + SwingTowards(along, inwards), 0.0f});
    }

    engine::AudioSource* bell = door->AddComponent<engine::AudioSource>();
    bell->clip = engine::Synth::Clip("doorBell");
    bell->volume = kDoorBellVolume;
    RestaurantDoor* component = door->AddComponent<RestaurantDoor>();
    component->animator = animator;
    component->audioSource = bell;
    build.restaurantDoor = component;
}

// ---------------------------------------------------------------- [SECTION] Sign
// One face of the sign: a painted board with its word on both sides (read from the room and the
// street).
engine::GameObject* SignFace(const Builder& b, engine::Transform* sign, const std::string& name,
                             const MaterialPtr& paint, const std::string& word) {
    constexpr float kW = 0.52f, kH = 0.36f, kD = 0.036f;
    engine::GameObject* face = Builder::Group(name, sign);
    b.Block("Paint", &face->GetTransform(), {-kW * 0.5f, -kH * 0.5f, -kD * 0.5f},
            {kW * 0.5f, kH * 0.5f, kD * 0.5f}, paint);
    const engine::Vector2 size{kW * 100.0f, kH * 100.0f};
    constexpr float kWordSize = 13.0f;
    engine::RectTransform* room = ui::WorldCanvas(
        "RoomSide", &face->GetTransform(), {0.0f, 0.0f, kD * 0.5f + 0.002f}, {0.0f, 180.0f, 0.0f}, size);
    ui::TextChild("Word", room, word, kWordSize, palette::kLinen, engine::Label::Align::Center, true);
    engine::RectTransform* street = ui::WorldCanvas(
        "StreetSide", &face->GetTransform(), {0.0f, 0.0f, -kD * 0.5f - 0.002f}, {0.0f, 0.0f, 0.0f}, size);
    ui::TextChild("Word", street, word, kWordSize, palette::kLinen, engine::Label::Align::Center, true);
    return face;
}

// A station's targeting parts: on the interactable layer, a box to aim at, an outline that is off
// until the look ray frames it.
void MakeTargetable(engine::GameObject& object, Vector3 size, Vector3 center = Vector3::Zero()) {
    object.SetLayer(kInteractableLayer);
    engine::BoxCollider* box = object.AddComponent<engine::BoxCollider>();
    box->size = size;
    box->center = center;
    object.AddComponent<engine::Outline>()->SetEnabled(false);
}

void BuildSign(const Builder& b, RestaurantBuild& build) {
    const Materials& m = b.Mat();
    engine::GameObject* signObject =
        Builder::Group("OpenCloseBoard", &build.entrance->GetTransform(), L::kSignPosition);
    engine::Transform* t = &signObject->GetTransform();
    MakeTargetable(*signObject, {0.58f, 0.42f, 0.06f});
    b.Block("Frame", t, {-0.29f, -0.21f, -0.015f}, {0.29f, 0.21f, 0.015f}, m.walnut);
    engine::GameObject* open = SignFace(b, t, "OpenFace", m.bottleGreen, "OPEN");
    engine::GameObject* closed = SignFace(b, t, "ClosedFace", m.runnerRed, "CLOSED");
    open->SetActive(false);  // the day starts closed
    for (int side = -1; side <= 1; side += 2) {
        const float x = 0.2f * static_cast<float>(side);
        b.Shape(side < 0 ? "ChainLeft" : "ChainRight", t, b.Mesh().cylinder, m.brass, {x * 0.6f, 0.36f, 0.0f},
                {0.012f, 0.34f, 0.012f}, {0.0f, 0.0f, -20.0f * static_cast<float>(side)});
    }
    b.Shape("Hook", t, b.Mesh().sphere, m.brass, {0.0f, 0.53f, 0.0f}, {0.05f, 0.05f, 0.05f});

    OpenCloseBoard* sign = signObject->AddComponent<OpenCloseBoard>();
    sign->open = open;
    sign->close = closed;
    sign->restaurantDoor = build.restaurantDoor;
    sign->actionSprite = engine::Sprite("sign", palette::kInk);
    build.sign = sign;
}

// The onboarding's pieces: the sign lying by the entrance that the player carries, and the hook it
// is hung on. Both stay hidden until the onboarding's steps show them.
void BuildOnboardingSign(const Builder& b, RestaurantBuild& build) {
    const Materials& m = b.Mat();
    engine::GameObject* group = Builder::Group("Onboarding", &build.entrance->GetTransform());
    engine::Transform* t = &group->GetTransform();

    engine::GameObject* board =
        Builder::Group("TakeOpenCloseBoard", t, {1.25f, 0.3f, 0.22f}, {-12.0f, 0.0f, 0.0f});
    MakeTargetable(*board, {0.58f, 0.42f, 0.06f});
    b.Block("Frame", &board->GetTransform(), {-0.29f, -0.21f, -0.015f}, {0.29f, 0.21f, 0.015f}, m.walnut);
    SignFace(b, &board->GetTransform(), "ClosedFace", m.runnerRed, "CLOSED");
    TakeOpenCloseBoard* take = board->AddComponent<TakeOpenCloseBoard>();
    take->actionSprite = engine::Sprite("hand", palette::kInk);
    board->SetActive(false);
    build.tutorialBoard = take;

    engine::GameObject* hook = Builder::Group("HangOpenCloseBoard", t, L::kSignPosition);
    MakeTargetable(*hook, {0.58f, 0.5f, 0.1f});
    engine::GameObject* point = Builder::Group("BoardPoint", &hook->GetTransform());
    b.Shape("Nail", &hook->GetTransform(), b.Mesh().sphere, m.brass, {0.0f, 0.53f, 0.0f},
            {0.05f, 0.05f, 0.05f});
    HangOpenCloseBoard* hang = hook->AddComponent<HangOpenCloseBoard>();
    hang->tutorialBoard = board;
    hang->boardPoint = point;
    hang->actionSprite = engine::Sprite("sign", palette::kInk);
    hook->SetActive(false);
    build.boardHook = hang;
}

// ---------------------------------------------------------------- [SECTION] Inner doors
struct SwingDoorPlan {
    std::string name;
    engine::Transform* parent = nullptr;
    Vector3 centre;          // the doorway's centre on the floor, in the middle of the wall
    bool wallAlongX = true;  // the wall runs along X (the axis across the doorway is Z)
};

// A swing door: its contact volume (a trigger on the volume layer), an animator and one leaf.
// With Plus, a body on the lower side of the door's axis coordinate fires "OpenOutside", so that
// leaf turn swings towards the higher side: away from the body either way.
template <typename DoorT>
DoorT* BuildSwingDoor(const Builder& b, const SwingDoorPlan& plan) {
    engine::GameObject* door = Builder::Group(plan.name, plan.parent, plan.centre);
    door->SetLayer(kVolumeLayer);
    engine::BoxCollider* volume = door->AddComponent<engine::BoxCollider>();
    volume->isTrigger = true;
    volume->size = plan.wallAlongX ? Vector3{L::kDoorWidth, L::kDoorHeight, 2.0f * kVolumeDepth}
                                   : Vector3{2.0f * kVolumeDepth, L::kDoorHeight, L::kDoorWidth};
    volume->center = {0.0f, L::kDoorHeight * 0.5f, 0.0f};
    engine::Animator* animator = AddAnimator(*door, SwingDoorGraph());

    const Vector3 along = plan.wallAlongX ? Vector3::Right() : Vector3::Forward();
    const Vector3 higher = plan.wallAlongX ? Vector3::Forward() : Vector3::Right();
    const Vector3 hinge = along * (-L::kDoorWidth * 0.5f);
    Leaf leaf = BuildLeaf(b, &door->GetTransform(), "Leaf", hinge, along, L::kDoorWidth, false);
    leaf.pose->animator = animator;
    const float rest = YawAlong(along);
    leaf.pose->AddRotation("OpenOutside", {0.0f, rest + SwingTowards(along, higher), 0.0f});
    leaf.pose->AddRotation("OpenInside", {0.0f, rest + SwingTowards(along, -higher), 0.0f});

    DoorT* component = door->AddComponent<DoorT>();
    component->animator = animator;
    component->doorType = plan.wallAlongX ? DoorTwoSided::DoorTypes::Z : DoorTwoSided::DoorTypes::X;
    component->doorDirections = DoorTwoSided::DoorDirections::Plus;
    return component;
}

// The staff room's "from level 4" sign over its door, read from the dining room.
engine::GameObject* LevelSign(const Builder& b, engine::Transform* door) {
    constexpr float kW = 1.0f, kH = 0.4f;
    engine::GameObject* sign = Builder::Group(
        "WorkerRoomDoor.levelCanvas", door, {0.0f, L::kDoorHeight + 0.3f, -L::kWallThickness * 0.5f - 0.03f});
    b.Block("Board", &sign->GetTransform(), {-kW * 0.5f, -kH * 0.5f, -0.01f}, {kW * 0.5f, kH * 0.5f, 0.01f},
            b.Mat().walnutDark);
    engine::RectTransform* canvas = ui::WorldCanvas("Canvas", &sign->GetTransform(), {0.0f, 0.0f, -0.012f},
                                                    {0.0f, 0.0f, 0.0f}, {kW * 100.0f, kH * 100.0f});
    engine::RectTransform* icon = ui::Node("Lock", canvas, ui::kLeft, {6.0f, 0.0f}, {30.0f, 30.0f});
    ui::AddIcon(*icon, "lock", palette::kInk, palette::kStarGold);
    engine::RectTransform* text = ui::Fill("Text", canvas);
    text->SetOffsetMin({40.0f, 0.0f});
    ui::AddLabel(*text, "LEVEL 4", 20.0f, palette::kLinen, engine::Label::Align::Center, true);
    return sign;
}

}  // namespace

void BuildEntrance(RestaurantBuild& build) {
    const Builder b(build.kit);
    BuildRestaurantDoor(b, build);
    BuildSign(b, build);
    BuildOnboardingSign(b, build);
}

void BuildInnerDoors(RestaurantBuild& build) {
    const Builder b(build.kit);
    const float dividerMid = L::kDividerZ + L::kWallThickness * 0.5f;
    BuildSwingDoor<DoorTwoSided>(
        b, {"KitchenDoor", &build.kitchen->GetTransform(), {L::kKitchenDoorX, 0.0f, dividerMid}, true});

    WorkerRoomDoor* staffDoor = BuildSwingDoor<WorkerRoomDoor>(
        b,
        {"WorkerRoomDoor", &build.workerRoom->GetTransform(), {L::kWorkerRoomDoorX, 0.0f, dividerMid}, true});
    staffDoor->collider = staffDoor->GetGameObject().GetComponent<engine::BoxCollider>();
    staffDoor->levelCanvas = LevelSign(b, &staffDoor->GetTransform());

    BuildSwingDoor<BackDoor>(b, {"BackDoor",
                                 &build.kitchen->GetTransform(),
                                 {L::kBuildingLeft - L::kOuterWallThickness * 0.5f, 0.0f, L::kBackDoorZ},
                                 false});
}

}  // namespace game::scene
