// The customers: sixteen low-poly people (capsule limbs, a sphere head, each with its own shirt,
// trousers, skin and hair), switched off until the spawner brings them to life; the door line on
// the sidewalk in front of the entrance and the payment line before the counter; the street points
// where customers appear and vanish; the spawner and CustomerComponents.
//
// A body is built standing at its root (the feet): the hips carry the legs and the torso, the
// torso carries the head and the arms, each limb hanging from a pivot at its joint so that
// CustomerPose can swing it.
//
// [SECTION] Looks   [SECTION] Bodies   [SECTION] Lines and points   [SECTION] The step
#include <array>
#include <cstdio>
#include <string>

#include "customers/ai_movement.h"
#include "customers/customer_ai.h"
#include "customers/customer_ai_animation.h"
#include "customers/customer_ai_ui.h"
#include "customers/customer_components.h"
#include "customers/customer_pose.h"
#include "customers/customer_spawner.h"
#include "customers/door_task.h"
#include "customers/leave_task.h"
#include "customers/line.h"
#include "customers/payment_task.h"
#include "customers/restaurant_manager.h"
#include "customers/table_save_load.h"
#include "customers/table_task.h"
#include "economy/day_night_cycle.h"
#include "engine/anim/animator.h"
#include "engine/nav/nav_agent.h"
#include "frame/registries.h"
#include "frame/tags.h"
#include "scene/palette.h"
#include "scene/restaurant_build.h"
#include "scene/ui_kit.h"

namespace game::scene {

namespace {

using engine::Color;
using engine::Vector3;
namespace p = palette;

// This is also the length of kShirts, from which each body takes the shirt at its own index. A
// count below the sixteen listed colours will not compile, and a larger one needs new shirts to go
// with it.
constexpr int kCustomerCount = 16;
// One number serves all three pose kinds: BuildCustomers hands it to CustomerComponents as the
// idle, the walk and the sit count, so a variant added to only one kind would need a count of its
// own.
constexpr int kPoseVariants = 3;  // flavours of the idle, walk and sit poses (CustomerPose)
// Walking speeds vary a little from body to body, so a line does not move in lockstep (m/s).
constexpr float kWalkSpeed = 1.4f;
constexpr float kWalkSpeedSpread = 0.3f;
constexpr float kAgentRadius = 0.3f;
constexpr float kAgentHeight = 1.8f;
constexpr float kAgentAcceleration = 6.0f;

// Body proportions, metres.
constexpr float kHipHeight = CustomerPose::kStandingHipHeight;
// The shoe's sole ends 0.01 below the leg, so it lies 0.84 + 0.01 = 0.85 under the hip pivot.
// Change this together with CustomerPose::kStandingHipHeight, or the feet will sink into the
// ground or float above it.
constexpr float kLegLength = 0.84f;
constexpr float kLegWidth = 0.15f;
constexpr float kHipSpread = 0.1f;
constexpr float kTorsoHeight = 0.64f;
constexpr float kShoulderHeight = 0.56f;
constexpr float kShoulderSpread = 0.25f;
constexpr float kArmLength = 0.58f;
constexpr float kArmWidth = 0.1f;
constexpr float kHeadHeight = 0.8f;  // centre above the hips
constexpr float kHeadSize = 0.25f;
constexpr float kBubbleHeight = 2.15f;               // above the feet
constexpr Vector3 kBubbleSize{300.0f, 64.0f, 0.0f};  // canvas units

// ---------------------------------------------------------------- [SECTION] Looks
constexpr std::array<Color, kCustomerCount> kShirts = {{
    Color::Bytes(196, 64, 52),
    Color::Bytes(52, 96, 168),
    Color::Bytes(236, 196, 72),
    Color::Bytes(70, 140, 88),
    Color::Bytes(230, 230, 222),
    Color::Bytes(128, 70, 150),
    Color::Bytes(232, 128, 60),
    Color::Bytes(40, 44, 52),
    Color::Bytes(96, 170, 200),
    Color::Bytes(170, 40, 90),
    Color::Bytes(150, 120, 80),
    Color::Bytes(236, 160, 170),
    Color::Bytes(60, 120, 120),
    Color::Bytes(200, 200, 90),
    Color::Bytes(110, 110, 190),
    Color::Bytes(160, 60, 40),
}};
constexpr std::array<Color, 6> kTrousers = {{
    Color::Bytes(40, 48, 72),
    Color::Bytes(70, 60, 50),
    Color::Bytes(30, 30, 34),
    Color::Bytes(120, 110, 90),
    Color::Bytes(60, 80, 110),
    Color::Bytes(90, 40, 40),
}};
// Bodies pick from here in steps of three, which reaches all the entries only while the count is
// not a multiple of three. With six skins, (k * 3) % 6 would give just 0 and 3.
constexpr std::array<Color, 5> kSkins = {{
    Color::Bytes(246, 208, 176),
    Color::Bytes(226, 176, 136),
    Color::Bytes(190, 134, 96),
    Color::Bytes(140, 92, 62),
    Color::Bytes(96, 62, 44),
}};
constexpr std::array<Color, 5> kHair = {{
    Color::Bytes(40, 28, 20),
    Color::Bytes(110, 70, 36),
    Color::Bytes(220, 190, 120),
    Color::Bytes(150, 150, 150),
    Color::Bytes(160, 60, 30),
}};
constexpr Color kShoes = Color::Bytes(36, 30, 28);
constexpr Color kCardBlue = Color::Bytes(40, 90, 180);
constexpr Color kNoteGreen = Color::Bytes(120, 170, 110);
constexpr Color kBubbleInk = Color::Bytes(160, 40, 30);

const std::array<const char*, 6> kAngryReactions = {
    "I've waited long enough!",   "Nobody takes my order?",  "What terrible service!",
    "I'm eating somewhere else.", "Forget it, I'm leaving!", "Thirty seconds and not a word!",
};

// What one body is made from. Only the shirt is created for that body alone; the other handles are
// passed to several bodies, for instance the first trousers to bodies 0, 6 and 12, so a change to
// such a material is not a change to one customer.
struct BodyMaterials {
    MaterialPtr shirt, trousers, skin, hair, shoes;
};

// ---------------------------------------------------------------- [SECTION] Bodies
struct Limbs {
    // Plain pointers that keep nothing alive, filled by BuildModel for BuildCustomer to wire up.
    // The hips, torso, arms and legs are empty groups placed at their joints, while the head is
    // the sphere itself and the hand is an empty holding point.
    engine::GameObject *hips, *torso, *head, *leftArm, *rightArm, *leftLeg, *rightLeg, *hand;
};

// Each joint is an unscaled group and the visible shapes hang below it as children. Turning a
// group therefore swings its limb about the joint, and the stretch of a thigh or a sleeve does not
// pass on to the shoe or the hand.
Limbs BuildModel(const Builder& b, engine::Transform* body, const BodyMaterials& m, const MeshPtr& capsule) {
    Limbs l{};
    engine::GameObject* model = Builder::Group("Model", body);
    // Legs and torso are both children of the hips, so moving this one group up or down carries
    // the whole figure while the body's root stays at the feet.
    l.hips = Builder::Group("Hips", &model->GetTransform(), {0.0f, kHipHeight, 0.0f});
    engine::Transform* hips = &l.hips->GetTransform();
    for (float side : {-1.0f, 1.0f}) {
        engine::GameObject* leg =
            Builder::Group(side < 0 ? "LeftLeg" : "RightLeg", hips, {side * kHipSpread, 0.0f, 0.0f});
        // The capsule is centred on its own origin, so it is lowered by half its length (0.42) to
        // bring its top end to the pivot. Without this the leg would turn about its middle.
        b.Shape("Thigh", &leg->GetTransform(), capsule, m.trousers, {0.0f, -kLegLength * 0.5f, 0.0f},
                {kLegWidth, kLegLength, kLegWidth});
        // A block is given by two opposite corners. The shoe reaches 0.06 behind the leg's axis
        // and 0.15 in front of it, which makes local +Z the way the body faces.
        b.Block("Shoe", &leg->GetTransform(), {-0.06f, -kLegLength - 0.01f, -0.06f},
                {0.06f, -kLegLength + 0.07f, 0.15f}, m.shoes);
        (side < 0 ? l.leftLeg : l.rightLeg) = leg;
    }
    // The torso's pivot coincides with the hips, so a lean bends the figure at the waist and takes
    // the head and arms along but leaves the legs where they are.
    l.torso = Builder::Group("Torso", hips);
    engine::Transform* torso = &l.torso->GetTransform();
    b.Shape("Chest", torso, capsule, m.shirt, {0.0f, kTorsoHeight * 0.5f, 0.0f}, {0.4f, kTorsoHeight, 0.26f});
    // Bridges the gap between chest and head: the chest ends at 0.64, the head's underside is at
    // 0.8 - 0.135 = 0.665, and the neck spans 0.62 to 0.70.
    b.Shape("Neck", torso, b.Mesh().cylinder, m.skin, {0.0f, kTorsoHeight + 0.02f, 0.0f},
            {0.09f, 0.08f, 0.09f});
    l.head = b.Shape("Head", torso, b.Mesh().sphere, m.skin, {0.0f, kHeadHeight, 0.0f},
                     {kHeadSize, kHeadSize * 1.08f, kHeadSize});
    // Hair and nose are children of the scaled head, so their numbers are fractions of the head
    // and not metres: 0.18 up is 0.18 * 0.27, about 0.05 m. Resizing the head keeps them in
    // proportion.
    b.Shape("Hair", &l.head->GetTransform(), b.Mesh().sphere, m.hair, {0.0f, 0.18f, -0.08f},
            {1.06f, 0.7f, 1.0f});
    // Half the head's depth forward puts the nose's centre on the front of the sphere, 0.125 m
    // from the middle, so it sticks out on the +Z side like the toes.
    b.Shape("Nose", &l.head->GetTransform(), b.Mesh().box, m.skin, {0.0f, -0.05f, 0.5f}, {0.16f, 0.2f, 0.2f});
    for (float side : {-1.0f, 1.0f}) {
        engine::GameObject* arm = Builder::Group(side < 0 ? "LeftArm" : "RightArm", torso,
                                                 {side * kShoulderSpread, kShoulderHeight, 0.0f});
        b.Shape("Sleeve", &arm->GetTransform(), capsule, m.shirt, {0.0f, -kArmLength * 0.5f, 0.0f},
                {kArmWidth, kArmLength, kArmWidth});
        b.Shape("Hand", &arm->GetTransform(), b.Mesh().sphere, m.skin, {0.0f, -kArmLength - 0.02f, 0.0f},
                {0.09f, 0.1f, 0.09f});
        (side < 0 ? l.leftArm : l.rightArm) = arm;
    }
    // Where a card or a note is held: just past the right hand, in front of the palm.
    l.hand = Builder::Group("HandPoint", &l.rightArm->GetTransform(), {0.0f, -kArmLength - 0.08f, 0.06f});
    return l;
}

// Builds the model first, then the engine parts, then the customer's own components, because each
// stage stores pointers to objects made in the one before. CustomerAI comes late for that reason:
// it refers to the movement, animation and bubble components.
engine::GameObject* BuildCustomer(const Builder& b, engine::Transform* root, int index,
                                  const BodyMaterials& m, const MeshPtr& capsule, Vector3 parkedAt) {
    char name[24];  // "Customer" and any int
    std::snprintf(name, sizeof name, "Customer%02d", index + 1);
    engine::GameObject* body = Builder::Group(name, root, parkedAt);
    body->SetTag(Tags::Customer);
    engine::Transform* t = &body->GetTransform();
    const Limbs limbs = BuildModel(b, t, m, capsule);

    engine::NavMeshAgent* agent = body->AddComponent<engine::NavMeshAgent>();
    // Four speeds repeat through the bodies: 1.4, 1.5, 1.6 and 1.7 m/s for index % 4 of 0 to 3.
    // Dividing by 3 makes the last of them reach the full spread.
    agent->speed = kWalkSpeed + kWalkSpeedSpread * static_cast<float>(index % 4) / 3.0f;
    agent->acceleration = kAgentAcceleration;
    agent->radius = kAgentRadius;
    agent->height = kAgentHeight;
    engine::Animator* animator = body->AddComponent<engine::Animator>();
    animator->SetGraph(CustomerAIAnimation::Graph());

    // The speech bubble: a rounded card with the text, over the head.
    engine::RectTransform* bubble =
        ui::WorldCanvas("Bubble", t, {0.0f, kBubbleHeight, 0.0f}, {}, {kBubbleSize.x, kBubbleSize.y});
    engine::RectTransform* card = ui::Fill("Card", bubble);
    ui::AddRounded(*card, p::kCard, 24.0f);
    engine::Label* text =
        ui::TextChild("Text", card, "", 26.0f, kBubbleInk, engine::Label::Align::Center, true);
    // The reactions differ in length and the card's size is fixed, so a long sentence gets smaller
    // letters.
    text->shrinkToFit = true;
    // Sets the room aside while building, so that a later text within this length needs no new
    // allocation.
    text->text.reserve(CustomerAIUI::kBubbleTextReserve);
    // The bubble is a child of the body and not of the head, which keeps it free of the head's
    // scale and tilt. The price is that it does not move with the head by itself, so this
    // component is given the head to follow.
    CustomerBubbleFollowHead* follow = bubble->GetGameObject().AddComponent<CustomerBubbleFollowHead>();
    follow->head = limbs.head;

    CustomerAIMovement* movement = body->AddComponent<CustomerAIMovement>();
    movement->agent = agent;
    CustomerAIAnimation* animation = body->AddComponent<CustomerAIAnimation>();
    animation->animator = animator;
    CustomerAIUI* ui = body->AddComponent<CustomerAIUI>();
    ui->bubble = &bubble->GetGameObject();
    ui->bubbleText = text;
    // Shares the animator with CustomerAIAnimation above. It receives the joint groups, never the
    // meshes, so the shapes can be restyled without touching the pose.
    CustomerPose* pose = body->AddComponent<CustomerPose>();
    pose->animator = animator;
    pose->hips = limbs.hips;
    pose->torso = limbs.torso;
    pose->leftArm = limbs.leftArm;
    pose->rightArm = limbs.rightArm;
    pose->leftLeg = limbs.leftLeg;
    pose->rightLeg = limbs.rightLeg;

    CustomerAI* ai = body->AddComponent<CustomerAI>();
    ai->movement = movement;
    ai->animation = animation;
    ai->ui = ui;
    // Card and cash use the same point, the one under the right arm, so either follows the hand as
    // the arm swings.
    ai->cardPoint = limbs.hand;
    ai->cashPoint = limbs.hand;
    ai->doorTask = body->AddComponent<RestaurantDoorTask_Customer>();
    ai->tableTask = body->AddComponent<TableTask_Customer>();
    ai->paymentTask = body->AddComponent<PaymentTask_Customer>();
    ai->leaveTask = body->AddComponent<LeaveTask_Customer>();
    // Switched off only after all the references above are set, so whoever activates the body
    // finds it complete.
    body->SetActive(false);
    return body;
}

// ---------------------------------------------------------------- [SECTION] Lines and points
constexpr Vector3 kDoorLineHead{0.0f, 0.0f, -1.2f};  // on the sidewalk, facing the entrance
// From the head at z = -1.2 the places behind it fall at -2.2, -3.2 and so on.
constexpr float kDoorLineSpacing = 1.0f;             // back along -Z, towards the curb
constexpr Vector3 kDoorLookPoint{0.0f, 1.2f, 0.2f};
constexpr Vector3 kPaymentLineHead{6.4f, 0.0f, 1.7f};  // before the counter's front
constexpr float kPaymentLineSpacing = 1.0f;            // along -X, towards the entrance
constexpr Vector3 kCounterLookPoint{6.4f, 1.1f, 2.8f};
// Two points on each side of the street, mirrored in x. The first one also serves as the parking
// place of the switched-off bodies.
constexpr std::array<Vector3, 4> kSpawnPoints = {{
    {-14.0f, 0.0f, -3.0f},
    {14.0f, 0.0f, -3.0f},
    {-12.5f, 0.0f, -3.8f},
    {12.5f, 0.0f, -3.8f},
}};
// Five metres nearer the entrance than the left spawn point at x = -14, so the tutorial's customer
// has a shorter walk.
constexpr Vector3 kTutorialSpawnPoint{-9.0f, 0.0f, -3.0f};
constexpr std::array<Vector3, 2> kLeavePoints = {{{-15.0f, 0.0f, -3.2f}, {15.0f, 0.0f, -3.2f}}};
// The door line stands at x = 0, so two agents of radius 0.3 still have 1.8 - 0.6 = 1.2 m between
// them when one leaves past the queue.
constexpr Vector3 kOutPoint{1.8f, 0.0f, -1.0f};  // just outside the door, beside the line

// Makes one empty object for each position, in the given order and numbered from 1 ("Spawn1",
// "Spawn2"). `first` must point to at least `count` positions; a count of zero gives an empty
// list.
std::vector<Ref<engine::GameObject>> Points(engine::Transform* parent, const char* prefix,
                                            const Vector3* first, size_t count) {
    std::vector<Ref<engine::GameObject>> out;
    for (size_t i = 0; i < count; ++i)
        out.emplace_back(Builder::Group(prefix + std::to_string(i + 1), parent, first[i]));
    return out;
}

// L must provide Line's fields. The line's own object stands at the head of the queue, and the
// direction is fixed to Minus, so a line that should grow towards larger coordinates needs another
// parameter here.
template <typename L>
L* StraightLine(const std::string& name, engine::Transform* parent, Vector3 head, Line::LineAxis axis,
                float spacing, engine::GameObject* look) {
    L* line = Builder::Group(name, parent, head)->template AddComponent<L>();
    line->lineType = Line::LineType::Straight;
    line->lineAxis = axis;
    line->lineDirection = Line::LineDirection::Minus;
    line->lineDistance = spacing;
    line->lookPoint = look;
    return line;
}

}  // namespace

// ---------------------------------------------------------------- [SECTION] The step
void BuildCustomers(RestaurantBuild& build) {
    const Builder b(build.kit);
    engine::GameObject* lines = Builder::Group("CustomerLines", &build.restaurant->GetTransform());
    engine::Transform* l = &lines->GetTransform();
    RestaurantDoorLine* doorLine = StraightLine<RestaurantDoorLine>(
        "RestaurantDoorLine", l, kDoorLineHead, Line::LineAxis::Z, kDoorLineSpacing,
        Builder::Group("DoorLookPoint", l, kDoorLookPoint));
    PaymentLine* paymentLine =
        StraightLine<PaymentLine>("PaymentLine", l, kPaymentLineHead, Line::LineAxis::X, kPaymentLineSpacing,
                                  Builder::Group("CounterLookPoint", l, kCounterLookPoint));

    engine::GameObject* points = Builder::Group("CustomerPoints", &build.street->GetTransform());
    engine::Transform* pt = &points->GetTransform();
    engine::Transform* m = &build.managers->GetTransform();
    CustomerSpawner* spawner = engine::CreateObject("CustomerSpawner", m)->AddComponent<CustomerSpawner>();
    spawner->spawnPoints = Points(pt, "Spawn", kSpawnPoints.data(), kSpawnPoints.size());
    spawner->leavePoints = Points(pt, "Leave", kLeavePoints.data(), kLeavePoints.size());
    spawner->spawnPointForTutorial = Builder::Group("TutorialSpawn", pt, kTutorialSpawnPoint);
    spawner->restaurantOutPointForLeave = Builder::Group("OutPoint", pt, kOutPoint);
    spawner->doorLine = doorLine;

    // The bodies, parked at the first spawn point while switched off.
    engine::GameObject* root = Builder::Group("Customers", nullptr);
    const MeshPtr capsule = engine::Mesh::Capsule(0.5f, 1.0f);
    // Trousers, skins, hair and shoes are created once and shared: 6 + 5 + 5 + 1 = 17 materials,
    // plus 16 shirts, in place of five for each body.
    std::array<MaterialPtr, kTrousers.size()> trousers;
    for (size_t i = 0; i < trousers.size(); ++i) trousers[i] = engine::Material::Create(kTrousers[i]);
    std::array<MaterialPtr, kSkins.size()> skins;
    for (size_t i = 0; i < skins.size(); ++i) skins[i] = engine::Material::Create(kSkins[i]);
    std::array<MaterialPtr, kHair.size()> hair;
    for (size_t i = 0; i < hair.size(); ++i) hair[i] = engine::Material::Create(kHair[i]);
    const MaterialPtr shoes = engine::Material::Create(kShoes);
    for (int i = 0; i < kCustomerCount; ++i) {
        const auto k = static_cast<size_t>(i);
        // The steps differ so that the looks do not repeat together. Body 7 gets trousers 7 % 6 =
        // 1, skin 21 % 5 = 1 and hair (14 + 1) % 5 = 0. Skins come round every five bodies, and k
        // / 5 shifts the hair each time: bodies 0, 5, 10 and 15 share skin 0 but have hair 0, 1, 2
        // and 3.
        const BodyMaterials looks{engine::Material::Create(kShirts[k]), trousers[k % trousers.size()],
                                  skins[(k * 3) % skins.size()], hair[(k * 2 + k / 5) % hair.size()], shoes};
        spawner->allCustomers.emplace_back(
            BuildCustomer(b, &root->GetTransform(), i, looks, capsule, kSpawnPoints[0]));
    }

    engine::GameObject* componentsObject = engine::CreateObject("CustomerComponents", m);
    CustomerComponents* components = componentsObject->AddComponent<CustomerComponents>();
    components->restaurantDoorLine = doorLine;
    components->paymentLine = paymentLine;
    components->customerSpawner = spawner;
    // There is one card and one cash note for the whole restaurant, not one per customer. Both
    // start hidden.
    components->card = b.Shape("Card", &componentsObject->GetTransform(), b.Mesh().box,
                               engine::Material::Create(kCardBlue), {}, {0.09f, 0.005f, 0.055f});
    components->cash = b.Shape("Cash", &componentsObject->GetTransform(), b.Mesh().box,
                               engine::Material::Create(kNoteGreen), {}, {0.15f, 0.004f, 0.07f});
    components->card->SetActive(false);
    components->cash->SetActive(false);
    components->orderSprite = engine::Sprite("hand", p::kInk);
    components->orderInteractableSprite = engine::Sprite("hand", p::kInk);
    components->foodEntryInteractableSprite = engine::Sprite("tray", p::kInk);
    components->idleAnimationCount = kPoseVariants;
    components->walkAnimationCount = kPoseVariants;
    components->sitAnimationCount = kPoseVariants;
    components->angryCustomerReactions.assign(kAngryReactions.begin(), kAngryReactions.end());

    // The manager, its save component, the registry and the day cycle may each be absent; then
    // only the links to that one are left out, and the customers are still built.
    RestaurantManager* manager = build.restaurantManager.Get();
    if (manager) manager->paymentLine = paymentLine;
    if (TableSaveLoad* saves = manager ? manager->tableSaveLoad.Get() : nullptr)
        saves->customerSpawner = spawner;
    if (SimulationSceneComponents* registry = build.registry.Get()) {
        registry->customerComponents = components;
        if (DayNightCycle* cycle = registry->dayNightCycle.Get()) {
            // The cycle gets a function and not a number, so the count is read at the moment it is
            // asked for. The lambda holds a Ref and looks the manager up on each call, answering 0
            // when there is none.
            cycle->totalCustomerCount = [seating = Ref<RestaurantManager>(manager)] {
                const RestaurantManager* dining = seating.Get();
                return dining ? dining->TotalCustomerCount() : 0;
            };
        }
    }
}

}  // namespace game::scene
