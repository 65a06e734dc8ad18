// The staff: the four workers in the worker room, each on its own navigation agent and dressed in
// its uniform, the staff registry, the hiring camera, the title above a worker, and the hire and
// information panels.
//
// [SECTION] Looks and places   [SECTION] Bodies   [SECTION] Panels   [SECTION] The step
#include <array>
#include <string>

#include "customers/customer_pose.h"
#include "economy/energy_manager.h"
#include "engine/anim/animator.h"
#include "engine/anim/animator_graph.h"
#include "engine/nav/nav_agent.h"
#include "engine/physics/collider.h"
#include "engine/render/camera.h"
#include "engine/render/outline.h"
#include "frame/full_screen_panel.h"
#include "frame/registries.h"
#include "scene/palette.h"
#include "scene/restaurant_build.h"
#include "scene/scene_kit.h"
#include "scene/scene_layers.h"
#include "scene/ui_kit.h"
#include "staff/buy_worker_ui.h"
#include "staff/staff_jobs.h"
#include "staff/worker_animation.h"
#include "staff/worker_colliders.h"
#include "staff/worker_components.h"
#include "staff/worker_information_ui.h"

namespace game::scene {

namespace {

using engine::Color;
using engine::Vector3;
namespace p = palette;

// ---------------------------------------------------------------- [SECTION] Looks and places
constexpr float kWalkSpeed = 1.6f;  // m/s
constexpr float kAgentRadius = 0.3f;
constexpr float kAgentHeight = 1.8f;
constexpr float kAgentAcceleration = 6.0f;
constexpr float kLoopSeconds = 1.0f;
constexpr float kBlendSeconds = 0.2f;
constexpr float kHipHeight = CustomerPose::kStandingHipHeight;
// Sets both the thigh's length and the height of the shoe, so the foot follows when the leg is
// resized. The hips' height comes from CustomerPose and does not follow.
constexpr float kLegLength = 0.84f;
constexpr float kTorsoHeight = 0.64f;
constexpr float kArmLength = 0.58f;
constexpr float kHeadHeight = 0.8f;  // centre above the hips
constexpr float kHeadSize = 0.25f;
constexpr float kTitleHeight = 2.25f;                   // above the feet
constexpr Vector3 kCameraOffset{0.0f, 1.55f, 1.9f};     // in front of the worker, eye high
constexpr Vector3 kCameraLookDown{8.0f, 180.0f, 0.0f};  // back at the worker
constexpr Vector3 kVolumeSize{0.7f, 1.9f, 0.7f};
constexpr int kShiftEnergy = 5;  // energy of one shift, each worker
constexpr int kIdleVariants = 3;
constexpr Color kSkin = Color::Bytes(226, 176, 136);
constexpr Color kHair = Color::Bytes(60, 40, 28);
constexpr Color kShoes = Color::Bytes(30, 26, 24);

// One row per worker, read once by BuildWorker. Both places are local to the "Workers" group,
// which is created with no parent and no offset, so they read as scene coordinates.
struct StaffMember {
    // Used for more than the body: it also names the work point ("ChefWorkPoint"), and the shop
    // derives its widget names from it ("WorkerPackChef"). The shown title is `description`, which
    // may contain spaces.
    const char* name;
    const char* description;
    const char* saveKey;
    const char* icon;
    Vector3 start;      // in the worker room
    float startYaw;     // degrees
    Vector3 workPoint;  // where the placeholder job idles
    float workYaw;
    Color shirt, trousers, apron;
    // The hat reuses the shirt's material, so its colour is set through `shirt`.
    bool tallHat;
};

// LOOK: chef white with a tall hat, waiter black and white, cashier green apron, stocker overalls.
const std::array<StaffMember, 4> kStaff = {{
    {"Chef",
     "Chef",
     "Chef",
     "chef",
     {5.2f, 0.0f, 11.2f},
     90.0f,
     {-2.0f, 0.0f, 13.0f},
     0.0f,
     Color::Bytes(245, 245, 240),
     Color::Bytes(60, 60, 66),
     Color::Bytes(245, 245, 240),
     true},
    {"Waiter",
     "Waiter",
     "Waiter",
     "waiter",
     {6.3f, 0.0f, 11.2f},
     90.0f,
     {2.5f, 0.0f, 6.0f},
     180.0f,
     Color::Bytes(240, 240, 236),
     Color::Bytes(24, 24, 28),
     Color::Bytes(24, 24, 28),
     false},
    {"ReceptionWorker",
     "Reception Worker",
     "ReceptionWorker",
     "cashier",
     {5.2f, 0.0f, 12.6f},
     90.0f,
     {5.0f, 0.0f, 4.6f},
     180.0f,
     Color::Bytes(236, 226, 200),
     Color::Bytes(50, 50, 60),
     p::kBottleGreen,
     false},
    {"Stocker",
     "Stocker",
     "Stocker",
     "stocker",
     {6.3f, 0.0f, 12.6f},
     90.0f,
     {-7.0f, 0.0f, 12.0f},
     270.0f,
     Color::Bytes(200, 190, 170),
     Color::Bytes(52, 82, 128),
     Color::Bytes(52, 82, 128),
     false},
}};

// One graph serves every worker. It is built on the first call, kept for the life of the program
// and handed out as const, so a change to it here changes all four jobs.
std::shared_ptr<const engine::AnimatorGraph> WorkerGraph() {
    // The state names are the ones CustomerPose poses: standing, walking and sitting.
    static const std::shared_ptr<const engine::AnimatorGraph> graph = [] {
        auto g = std::make_shared<engine::AnimatorGraph>();
        // A state is only a name, a length and a loop flag, with no clip attached; the limbs are
        // moved by CustomerPose. Renaming a state here would break that match.
        g->AddState("Idle", kLoopSeconds, true);
        g->AddState("Walk", kLoopSeconds, true);
        g->AddState("Sit", kLoopSeconds, true);
        // No transition listens for a bool turning false. Clearing "Walk" alone therefore leaves
        // the worker walking on the spot until "Idle" is set or a trigger fires.
        g->AddAnyStateTransition("Walk").WhenBool("Walk", true).Blend(kBlendSeconds);
        g->AddAnyStateTransition("Idle").WhenBool("Idle", true).Blend(kBlendSeconds);
        // A second way into the same Idle state, by trigger instead of a held bool.
        g->AddAnyStateTransition("Idle").WhenTrigger("IdleInWorkerRoom").Blend(kBlendSeconds);
        // Three triggers lead to one state, so "Sit", "Sit2" and "Nap" all end in the same Sit
        // pose. A distinct look needs a state of its own.
        g->AddAnyStateTransition("Sit").WhenTrigger("Sit").Blend(kBlendSeconds);
        g->AddAnyStateTransition("Sit").WhenTrigger("Sit2").Blend(kBlendSeconds);
        g->AddAnyStateTransition("Sit").WhenTrigger("Nap").Blend(kBlendSeconds);
        return g;
    }();
    return graph;
}

// ---------------------------------------------------------------- [SECTION] Bodies
template <typename Job>
Worker* BuildWorker(const Builder& b, engine::Transform* parent, const StaffMember& s,
                    WorkerComponents& staff) {
    // Job has to derive from Worker, since its fields are filled here and it is returned as one.
    // The body's origin is at the feet; everything below hangs from it, except the work point.
    engine::GameObject* body = Builder::Group(s.name, parent, s.start, {0.0f, s.startYaw, 0.0f});
    engine::Transform* t = &body->GetTransform();
    // A capsule of unit height and width, so the sizes given to Shape below are the limb's real
    // measures.
    const MeshPtr capsule = engine::Mesh::Capsule(0.5f, 1.0f);
    // Materials are created per worker, so recolouring one uniform leaves the others alone.
    const MaterialPtr shirt = engine::Material::Create(s.shirt);
    const MaterialPtr trousers = engine::Material::Create(s.trousers);
    const MaterialPtr apron = engine::Material::Create(s.apron);
    const MaterialPtr skin = engine::Material::Create(kSkin);
    const MaterialPtr hair = engine::Material::Create(kHair);
    const MaterialPtr shoes = engine::Material::Create(kShoes);

    engine::GameObject* model = Builder::Group("Model", t);
    // Legs and torso both hang from the hips, so lowering this one joint, as for sitting, carries
    // the whole figure.
    engine::GameObject* hips = Builder::Group("Hips", &model->GetTransform(), {0.0f, kHipHeight, 0.0f});
    std::array<engine::GameObject*, 2> legs{}, arms{};
    for (int i = 0; i < 2; ++i) {
        // Index 0 is the left side, at negative x, and 1 the right. The pose fields below rely on
        // that order.
        const float side = i == 0 ? -1.0f : 1.0f;
        legs[i] =
            Builder::Group(i == 0 ? "LeftLeg" : "RightLeg", &hips->GetTransform(), {side * 0.1f, 0.0f, 0.0f});
        // The joint is at the top of the leg and the capsule's centre half a length below it, at
        // -0.42, so the thigh spans 0 to -0.84. Turning the joint then swings the leg from the hip
        // instead of about its middle.
        b.Shape("Thigh", &legs[i]->GetTransform(), capsule, trousers, {0.0f, -kLegLength * 0.5f, 0.0f},
                {0.15f, kLegLength, 0.15f});
        // Given by its two corners. It reaches 0.15 forward but only 0.06 back, so the toes point
        // along +z, the way the worker faces.
        b.Block("Shoe", &legs[i]->GetTransform(), {-0.06f, -kLegLength - 0.01f, -0.06f},
                {0.06f, -kLegLength + 0.07f, 0.15f}, shoes);
    }
    // The torso's origin is at the hips, so leaning it bends the figure at the waist and takes the
    // head and arms along.
    engine::GameObject* torso = Builder::Group("Torso", &hips->GetTransform());
    engine::Transform* tt = &torso->GetTransform();
    b.Shape("Chest", tt, capsule, shirt, {0.0f, kTorsoHeight * 0.5f, 0.0f}, {0.4f, kTorsoHeight, 0.26f});
    // The apron or bib over the chest, the uniform's colour at a glance.
    b.Block("Apron", tt, {-0.16f, -0.25f, 0.1f}, {0.16f, kTorsoHeight * 0.75f, 0.15f}, apron);
    engine::GameObject* head = b.Shape("Head", tt, b.Mesh().sphere, skin, {0.0f, kHeadHeight, 0.0f},
                                       {kHeadSize, kHeadSize * 1.08f, kHeadSize});
    // A child of the scaled head, so these numbers are in head sizes, not metres: 1.06 wide is
    // 1.06 * 0.25 = 0.265 m, just enough to cover the skin.
    b.Shape("Hair", &head->GetTransform(), b.Mesh().sphere, hair, {0.0f, 0.18f, -0.08f}, {1.06f, 0.7f, 1.0f});
    if (s.tallHat) {
        // Also in head sizes: the offset of 0.75 is 0.75 * 0.27, about 0.2 m above the head's
        // centre.
        b.Shape("Hat", &head->GetTransform(), b.Mesh().cylinder, shirt, {0.0f, 0.75f, 0.0f},
                {1.0f, 1.1f, 1.0f});
    }
    for (int i = 0; i < 2; ++i) {
        const float side = i == 0 ? -1.0f : 1.0f;
        // Arms hang from the torso, not the hips, so this loop has to come after the torso exists.
        // The shoulder, at 0.56, is a little below the chest's top at 0.64, and the sleeve hangs
        // from it as the thigh does from the hip.
        arms[i] = Builder::Group(i == 0 ? "LeftArm" : "RightArm", tt, {side * 0.25f, 0.56f, 0.0f});
        b.Shape("Sleeve", &arms[i]->GetTransform(), capsule, shirt, {0.0f, -kArmLength * 0.5f, 0.0f},
                {0.1f, kArmLength, 0.1f});
        b.Shape("Hand", &arms[i]->GetTransform(), b.Mesh().sphere, skin, {0.0f, -kArmLength - 0.02f, 0.0f},
                {0.09f, 0.1f, 0.09f});
    }

    engine::NavMeshAgent* agent = body->AddComponent<engine::NavMeshAgent>();
    agent->speed = kWalkSpeed;
    agent->acceleration = kAgentAcceleration;
    agent->radius = kAgentRadius;
    agent->height = kAgentHeight;
    engine::Animator* animator = body->AddComponent<engine::Animator>();
    animator->SetGraph(WorkerGraph());
    CustomerPose* pose = body->AddComponent<CustomerPose>();
    pose->animator = animator;
    // The pose is given the joint groups, not the meshes under them, because turning a mesh would
    // spin it about its own centre.
    pose->hips = hips;
    pose->torso = torso;
    pose->leftArm = arms[0];
    pose->rightArm = arms[1];
    pose->leftLeg = legs[0];
    pose->rightLeg = legs[1];
    WorkerAnimation* animation = body->AddComponent<WorkerAnimation>();
    // The same animator that the pose reads, so the state this component asks for is the one the
    // limbs show.
    animation->animator = animator;
    animation->workerComponents = &staff;

    // Added after the agent and the animation because it keeps pointers to both.
    Job* worker = body->AddComponent<Job>();
    worker->agent = agent;
    worker->animation = animation;
    worker->workerDescription = s.description;
    worker->workerSaveKey = s.saveKey;
    worker->energy = kShiftEnergy;
    worker->workerSprite = engine::Sprite(s.icon);
    worker->waitingType = static_cast<int>(WorkerComponents::WaitingTypes::Idle);
    // A child of the body, like the camera point, so both follow the worker as it walks and turns.
    worker->textPoint = Builder::Group("TextPoint", t, {0.0f, kTitleHeight, 0.0f});
    worker->cameraPoint = Builder::Group(
        "CameraPoint", t, {kCameraOffset.x, kCameraOffset.y, kCameraOffset.z}, kCameraLookDown);
    // Parented to the group beside the body, not to the body itself. As a child it would move
    // along with the walking worker, who could then never reach it.
    worker->waitingPoint =
        Builder::Group(std::string(s.name) + "WorkPoint", parent, s.workPoint, {0.0f, s.workYaw, 0.0f});

    // The volume the look ray frames.
    engine::GameObject* volume = Builder::Group("Volume", t);
    volume->SetLayer(kInteractableLayer);
    engine::BoxCollider* box = volume->AddComponent<engine::BoxCollider>();
    // A trigger is found by queries but pushes nothing, so the volume does not get in the way of
    // people walking past.
    box->isTrigger = true;
    box->size = kVolumeSize;
    // Raised by half its height so that the box stands on the floor, from 0 to 1.9, instead of
    // sinking halfway into it.
    box->center = {0.0f, kVolumeSize.y * 0.5f, 0.0f};
    // Off at the start, so a worker has no outline until something enables it.
    volume->AddComponent<engine::Outline>()->SetEnabled(false);
    WorkerColliders* colliders = volume->AddComponent<WorkerColliders>();
    // The link goes both ways: from a hit on the volume to its worker, and from the worker to its
    // volumes. A second volume would need both lines as well.
    colliders->worker = worker;
    worker->colliders.emplace_back(colliders);
    return worker;
}

// ---------------------------------------------------------------- [SECTION] Panels
BuyWorkerUI* BuildHirePanel(engine::RectTransform* canvas) {
    // The component sits on this holder, which stays active, while the visible part is the child
    // below. Hiding the panel therefore does not switch off the code that has to open it again.
    engine::RectTransform* holder = ui::Fill("BuyWorkerUI", canvas);
    BuyWorkerUI* hire = holder->GetGameObject().AddComponent<BuyWorkerUI>();
    engine::RectTransform* root = ui::Fill("BuyWorkerUI.ui", holder);
    // Placed on the part that is shown and hidden, so it is active exactly when the panel is.
    root->GetGameObject().AddComponent<FullScreenPanel>()->panelName = "BuyWorkerUI";
    // No backdrop: the hiring camera's view of the worker stays in sight beside the card.
    engine::RectTransform* card = ui::Node("Card", root, ui::kLeft, {60.0f, 0.0f}, {680.0f, 620.0f});
    ui::AddRounded(*card, p::kCard, ui::kCardRadius, true);
    engine::RectTransform* title =
        ui::Node("BuyWorkerUI.title", card, ui::kTop, {0.0f, -50.0f}, {560.0f, 80.0f});
    hire->title = ui::AddLabel(*title, "", ui::kTitleText, p::kCardText, engine::Label::Align::Center, true);
    engine::RectTransform* clock = ui::Node("ClockIcon", card, ui::kCenter, {-110.0f, 60.0f}, {90.0f, 90.0f});
    ui::AddIcon(*clock, "clock", p::kInk, p::kBadge);
    engine::RectTransform* time =
        ui::Node("BuyWorkerUI.workingTime", card, ui::kCenter, {60.0f, 60.0f}, {220.0f, 80.0f});
    hire->workingTime =
        ui::AddLabel(*time, "300s", ui::kTitleText, p::kCardText, engine::Label::Align::Left, true);

    engine::Button* energyButton =
        ui::MakeButton("BuyWorkerUI.energyButton", card, ui::kBottom, {-150.0f, 90.0f}, {260.0f, 120.0f},
                       p::kButtonGreen, "", "energy");
    // Named after EnergyUser, the component whose field refers to it, not after the hire panel. It
    // is a child of the button, whose own caption is left empty to make room.
    engine::RectTransform* price = ui::Node(
        "EnergyUser.energyUseCount", energyButton->GetGameObject().GetComponent<engine::RectTransform>(),
        ui::kCenter, {30.0f, 0.0f}, {120.0f, 80.0f});
    engine::Label* priceLabel =
        ui::AddLabel(*price, "0", ui::kTitleText, p::kHudText, engine::Label::Align::Center, true);
    // EnergyUser and the hire panel hold the same button, so replacing it means updating both
    // fields.
    EnergyUser* user = holder->GetGameObject().AddComponent<EnergyUser>();
    user->energyUseButton = energyButton;
    user->energyUseCount = priceLabel;
    hire->energyButton = energyButton;
    hire->energyUser = user;
    hire->rwButton = ui::MakeButton("BuyWorkerUI.rwButton", card, ui::kBottom, {150.0f, 90.0f},
                                    {260.0f, 120.0f}, p::kExpBlue, "FREE AD");
    // Stands above the advert button, in the same column: that button ends at 90 + 120 = 210 and
    // the ring starts at 230.
    engine::RectTransform* loading =
        ui::Node("BuyWorkerUI.loadingCircle", card, ui::kBottom, {150.0f, 230.0f}, {70.0f, 70.0f});
    ui::AddImage(*loading, p::kExpBlue, engine::Image::Shape::Ring);
    loading->GetGameObject().SetActive(false);
    hire->loadingCircle = &loading->GetGameObject();
    hire->closeButton = ui::IconButton("BuyWorkerUI.closeButton", card, ui::kTopRight, {-60.0f, -60.0f},
                                       96.0f, "close", p::kHudText, p::kButtonRed);
    hire->ui = &root->GetGameObject();
    // The panel starts closed, and `ui` is the object to activate to open it.
    root->GetGameObject().SetActive(false);
    return hire;
}

// Uses the same holder and hidden child as the hire panel, but has no buttons and no
// FullScreenPanel: it is a card to read, not a screen to close.
WorkerInformationUI* BuildInformationPanel(engine::RectTransform* canvas) {
    engine::RectTransform* holder = ui::Fill("WorkerInformationUI", canvas);
    WorkerInformationUI* info = holder->GetGameObject().AddComponent<WorkerInformationUI>();
    engine::RectTransform* root = ui::Fill("WorkerInformationUI.ui", holder);
    engine::RectTransform* card =
        ui::Node("WorkerInformationUI.background", root, ui::kBottomLeft, {960.0f, 540.0f}, {560.0f, 200.0f});
    // With the pivot in the middle, the position {960, 540} is the card's centre, so it covers x
    // 680 to 1240 and y 440 to 640. Code that moves `background` has to think in centres too.
    card->pivot = {0.5f, 0.5f};  // placed by its centre, in canvas units from the bottom left
    ui::AddRounded(*card, p::kCard, ui::kCardRadius);
    engine::RectTransform* portrait =
        ui::Node("WorkerInformationUI.image", card, ui::kLeft, {30.0f, 0.0f}, {140.0f, 140.0f});
    info->image = ui::AddIcon(*portrait, "chef", p::kInk, p::kBadge);
    engine::RectTransform* name =
        ui::Node("WorkerInformationUI.description", card, ui::kLeft, {190.0f, 40.0f}, {350.0f, 60.0f});
    info->description = ui::AddLabel(*name, "", 40.0f, p::kCardText, engine::Label::Align::Left, true);
    engine::RectTransform* left =
        ui::Node("WorkerInformationUI.remainingTime", card, ui::kLeft, {190.0f, -30.0f}, {350.0f, 60.0f});
    info->remainingTime = ui::AddLabel(*left, "", 30.0f, p::kCardText, engine::Label::Align::Left);
    // The time text shrinks to stay within its 350 units instead of running off the card.
    info->remainingTime->shrinkToFit = true;
    info->background = card;
    info->ui = &root->GetGameObject();
    root->GetGameObject().SetActive(false);
    return info;
}

}  // namespace

// ---------------------------------------------------------------- [SECTION] The step
void BuildStaff(RestaurantBuild& build) {
    const Builder b(build.kit);
    engine::Transform* m = &build.managers->GetTransform();
    // Made before the workers because each one's animation keeps a pointer to it.
    WorkerComponents* staff = engine::CreateObject("WorkerComponents", m)->AddComponent<WorkerComponents>();
    staff->idleAnimationCount = kIdleVariants;
    // Without a scene registry the staff are still built, but steps that look them up there, such
    // as the shop's worker packs, find nothing.
    if (SimulationSceneComponents* registry = build.registry.Get()) registry->workerComponents = staff;

    engine::GameObject* workers = Builder::Group("Workers", nullptr);
    staff->workers = workers;
    engine::Transform* w = &workers->GetTransform();
    // The order of these four lines is relied on elsewhere: the shop gives the worker at index i
    // the i-th star level, so the chef needs level 1 and the stocker level 4. Add new workers at
    // the end.
    staff->workersScript.emplace_back(BuildWorker<Chef>(b, w, kStaff[0], *staff));
    staff->workersScript.emplace_back(BuildWorker<Waiter>(b, w, kStaff[1], *staff));
    staff->workersScript.emplace_back(BuildWorker<ReceptionWorker>(b, w, kStaff[2], *staff));
    staff->workersScript.emplace_back(BuildWorker<Stocker>(b, w, kStaff[3], *staff));
    // Hidden until the day rule shows them (from day 3), so their creation waits for that.
    workers->SetActive(false);

    // The hiring camera: above the player's while shown.
    engine::GameObject* view = engine::CreateObject("HiringCamera", &staff->GetTransform());
    engine::Camera* camera = view->AddComponent<engine::Camera>();
    // Copies the player's view so that switching cameras changes neither the zoom nor the visible
    // layers. With no player camera, the new one keeps its defaults.
    if (const engine::Camera* player = build.camera.Get()) {
        camera->fieldOfView = player->fieldOfView;
        camera->cullingMask = player->cullingMask;
        camera->depth = player->depth + 1.0f;
    }
    view->SetActive(false);
    // The registry keeps the object, not the Camera component, so the view is switched with
    // SetActive.
    staff->camera = view;

    // The title above a worker that the look ray frames.
    engine::RectTransform* title =
        ui::WorldCanvas("WorkerTitle", &staff->GetTransform(), {}, {}, {360.0f, 70.0f});
    engine::RectTransform* plate = ui::Fill("Card", title);
    ui::AddRounded(*plate, p::kHudPill, 30.0f);
    staff->titleText =
        ui::TextChild("Text", plate, "", 40.0f, p::kHudText, engine::Label::Align::Center, true);
    // The text and the object are kept apart: one to write the title, the other to place and show
    // it. It is created at no particular worker and starts hidden.
    staff->titleObject = &title->GetGameObject();
    title->GetGameObject().SetActive(false);

    engine::RectTransform* canvas = ui::ScreenCanvas("StaffPanels", &build.interfaceRoot->GetTransform(), 40);
    // Both panels share one canvas and therefore its sort order, and each hides its own root, so
    // either can be open without the other.
    staff->buyUI = BuildHirePanel(canvas);
    staff->informationUI = BuildInformationPanel(canvas);
}

}  // namespace game::scene
