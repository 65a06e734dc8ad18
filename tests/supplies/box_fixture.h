// A small box fixture: the registries with a player (its hands 0.45 m under and 0.6 m ahead of the
// eye), the box store and a delivery queue of three box templates: a crate of ten packs with a
// hinged lid (Animated), a crate of four with flaps (SceneObjects) and an open tray of three (None).
// A floor to land on and a trash can. Deliver(i) runs the queue's own delivery of template i, with
// the scene's hook (the box is saved into the store and named by its index). Relaunch() quits and
// starts again on the same data directory and preference store.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "engine/anim/animator.h"
#include "engine/anim/animator_graph.h"
#include "engine/core/log.h"
#include "engine/core/world.h"
#include "engine/physics/collider.h"
#include "engine/physics/rigidbody.h"
#include "engine/storage/files.h"
#include "engine/storage/json.h"
#include "engine/storage/prefs.h"
#include "frame/registries.h"
#include "frame/tags.h"
#include "kitchen/kitchen_raw_food_entry.h"
#include "kitchen/trash_entry.h"
#include "player/simulation_player.h"
#include "services/test_env.h"
#include "supplies/box.h"
#include "supplies/box_kitchen_links.h"
#include "supplies/box_save_load.h"
#include "supplies/order_item.h"
#include "supplies/order_manager.h"
#include "supplies/product_box.h"
#include "supplies/take_product_box.h"

namespace box_test {

using namespace engine;
using namespace game;
using CoverTypes = SimulationBoxComponents::CoverTypes;

// Builds a small world with a player, a trash can, a box store and a delivery queue, and takes it
// through launches, deliveries and restarts. The sandbox and the item data outlive each world: the
// constructor fills the items once, Launch builds a World that points at them, and Relaunch ends
// that World and starts another over the same files. Start has to run before any helper that
// touches the world, since construction leaves it null. One index ties a box kind together: it
// picks the item data, the cover and the place in the delivery list.
inline constexpr int kLidBox = 0;   // 10 packs, Animated
inline constexpr int kFlapBox = 1;  // 4 packs, SceneObjects
inline constexpr int kOpenBox = 2;  // 3 packs, None
// Launch uses this for both stack times. Waits add 0.1 s, so 0.4 s passes for a 0.3 s move and the
// box has arrived when a test looks at it.
inline constexpr float kStackSeconds = 0.3f;
inline constexpr const char* kStoreName = "Boxes";

struct BoxFixture {
    game_test::Sandbox sandbox;
    std::unique_ptr<World> world;
    // The templates and the order list hold addresses of these elements, so the array must stay in
    // place while a world exists.
    OrderItemData items[3];
    // These raw pointers own nothing. Launch assigns each of them again, so a copy taken before
    // Relaunch points into a world that is gone.
    OrderManager* orders = nullptr;
    BoxSaveLoad* store = nullptr;
    SimulationPlayerComponents* player = nullptr;
    GameObject* body = nullptr;
    GameObject* hands = nullptr;
    TrashEntry* trash = nullptr;

    BoxFixture() {
        const char* names[3] = {"Pasta", "Parsley", "Tray"};
        for (int i = 0; i < 3; ++i) items[i].itemName = names[i];
        items[kLidBox].itemCount = 10;
        items[kFlapBox].itemCount = 4;
        items[kOpenBox].itemCount = 3;
    }
    // The world goes first by hand: items is declared after it and would otherwise be destroyed
    // before it, while boxes still point at the item data. The hook is static and outlives the
    // fixture, so it is cleared to keep it out of the next test.
    ~BoxFixture() {
        world.reset();
        KitchenRawFoodEntry::boxInHand = nullptr;
    }

    // Built once and shared by the lids of all boxes, which is why it is handed out as const. One
    // trigger serves both directions: OpenClose leads from Closed to Open, and the next one leads
    // back.
    static std::shared_ptr<const AnimatorGraph> LidGraph() {
        static const auto graph = [] {
            auto g = std::make_shared<AnimatorGraph>();
            g->AddState("Closed", 0.5f);
            g->AddState("Open", 0.5f);
            g->AddTransition("Closed", "Open").WhenTrigger("OpenClose");
            g->AddTransition("Open", "Closed").WhenTrigger("OpenClose");
            return g;
        }();
        return graph;
    }

    // Returns a recipe, not a box: the lambda runs at each instantiation, long after this call. It
    // therefore captures copies of the name and cover and a pointer into items, not the local
    // variables by reference. The index must be 0 to 2.
    Prefab Template(int i) {
        const OrderItemData* data = &items[i];
        const std::string name = data->itemName + "Box";
        const CoverTypes cover = i == kLidBox    ? CoverTypes::Animated
                                 : i == kFlapBox ? CoverTypes::SceneObjects
                                                 : CoverTypes::None;
        return Prefab{
            name, [data, name, cover](Transform* parent) {
                GameObject* root = CreateObject(name, parent);
                root->SetTag(Tags::ProductBox);
                auto* box = root->AddComponent<ProductBox>();
                box->coverType = cover;
                box->stackPosition = {0.0f, -0.1f, 0.1f};
                // The order of the list matters, because a reloaded box keeps its first items:
                // with 7 saved out of 10, Item0 to Item6 stay.
                for (int k = 0; k < data->itemCount; ++k)
                    box->items.push_back(CreateObject("Item" + std::to_string(k), &root->GetTransform()));
                if (cover == CoverTypes::Animated) {
                    auto* animator = root->AddComponent<Animator>();
                    animator->SetGraph(LidGraph());
                    box->coverAnimation = animator;
                } else if (cover == CoverTypes::SceneObjects) {
                    box->coverObjects.push_back(CreateObject("FlapLeft", &root->GetTransform()));
                    box->coverObjects.push_back(CreateObject("FlapRight", &root->GetTransform()));
                }
                auto* collider = root->AddComponent<BoxCollider>();
                collider->size = {0.5f, 0.3f, 0.4f};
                // The collider starts disabled; tests expect it enabled once the box has been
                // dropped or placed.
                collider->SetEnabled(false);
                root->AddComponent<OrderItem>()->data = data;
                // Two links share the name box: this one leads from the product box to the
                // component the store saves, while the one on TakeProductBox leads back to the
                // product box.
                box->box = root->AddComponent<Box>();
                root->AddComponent<TakeProductBox>()->box = box;
                return root;
            }};
    }

    // Wires the scene without running a frame. Relaunch resets the old world before coming here,
    // so that two worlds do not exist side by side.
    void Launch() {
        world = std::make_unique<World>();
        CreationBatch batch;
        auto* game = CreateObject("Game")->AddComponent<SimulationGameComponents>();
        game->gettingStackTimeInSeconds = kStackSeconds;
        game->settingStackTimeInSeconds = kStackSeconds;
        auto* scene = CreateObject("Scene")->AddComponent<SimulationSceneComponents>();
        player = CreateObject("PlayerComponents")->AddComponent<SimulationPlayerComponents>();
        auto* boxes = CreateObject("BoxComponents")->AddComponent<SimulationBoxComponents>();
        auto* orderHolder = CreateObject("OrderComponents")->AddComponent<OrderComponents>();
        scene->playerComponents = player;
        scene->boxComponents = boxes;
        scene->orderComponents = orderHolder;

        body = CreateObject("Player");
        GameObject* eye = CreateObject("Camera", &body->GetTransform());
        eye->GetTransform().SetLocalPosition({0.0f, 1.6f, 0.0f});
        hands = CreateObject("Hands", &eye->GetTransform());
        // Added to the eye's 1.6 m, this puts the hands 1.15 m above the player's origin.
        hands->GetTransform().SetLocalPosition({0.0f, -0.45f, 0.6f});
        auto* script = body->AddComponent<SimulationPlayer>();
        script->stackParent = hands;
        player->player = body;
        player->playerScript = script;

        GameObject* floor = CreateObject("Floor");
        floor->GetTransform().SetPosition({0.0f, -0.5f, 0.0f});
        // One metre thick around y = -0.5, so the top of the floor lies at y = 0.
        floor->AddComponent<BoxCollider>()->size = {40.0f, 1.0f, 40.0f};

        GameObject* can = CreateObject("Trash");
        can->GetTransform().SetPosition({3.0f, 0.0f, 0.0f});
        trash = can->AddComponent<TrashEntry>();
        trash->playerComponents = player;
        trash->boxCalls = std::make_shared<BoxTrashCalls>();
        GameObject* point = CreateObject("TrashPoint", &can->GetTransform());
        point->GetTransform().SetLocalPosition({0.0f, 1.0f, 0.0f});
        trash->trashPoint = point;

        orders = CreateObject("OrderManager")->AddComponent<OrderManager>();
        orders->spawnPoint = CreateObject("DeliveryPoint");
        orders->spawnPoint->GetTransform().SetPosition({0.0f, 0.3f, 2.0f});
        // Pushed in index order, so that indexInList in an order equals the constant of the box
        // kind.
        for (int i = 0; i < 3; ++i)
            orders->orderItems.push_back({Template(i), &items[i], items[i].itemName + "Data"});
        // Save comes before the naming because the name ends in the saveIndex: the first pasta box
        // becomes PastaBox0.
        orders->onBoxDelivered = [](int, GameObject& box) {
            if (Box* saved = box.GetComponent<Box>()) {
                saved->Save();
                saved->TakeSavedName();
            }
        };
        orderHolder->orderManager = orders;

        store = CreateObject("BoxSaveLoad")->AddComponent<BoxSaveLoad>();
        // StoreFile builds its path from the same constant, which gives Boxes_save.json.
        store->savingObjectName = kStoreName;
        boxes->boxSaveLoad = store;
        InstallBoxInHandHook();
    }
    // Launch, then the first frame (boxes read their contents).
    void Start() {
        Launch();
        world->Step(game_test::kFrame);
    }
    // The order matters: the quit message reaches the components while they still exist, then the
    // world goes, and only then are the preferences closed and read again from disk. Pointers to
    // boxes from before the call are invalid afterwards; use Named to find a box again.
    void Relaunch() {
        world->SendAppQuit();
        world.reset();
        ASSERT_TRUE(Prefs::Close());
        Prefs::Open(sandbox.dir.File("prefs.json"));
        Start();
    }

    void Run(float seconds) { game_test::StepSeconds(*world, seconds); }

    // The queue's delivery of one box of template i; the box's first frame has run.
    ProductBox* Deliver(int i) {
        OrderManager::Order order;
        order.itemName = items[i].itemName;
        order.indexInList = i;
        orders->DeliverOrder(order);
        world->Step(game_test::kFrame);
        return Newest();
    }
    // Takes the last component found as the newest, so it relies on the world listing them in
    // creation order. Gives null when there is no box.
    ProductBox* Newest() const {
        std::vector<ProductBox*> all = world->FindComponents<ProductBox>(true);
        return all.empty() ? nullptr : all.back();
    }
    ProductBox* Named(const std::string& name) const {
        for (ProductBox* b : world->FindComponents<ProductBox>(true))
            if (b->GetGameObject().Name() == name) return b;
        return nullptr;
    }
    // The player picks the box up and it lands in the hands.
    void PickUp(ProductBox& box) {
        box.GetComponent<TakeProductBox>()->Interact();
        Run(kStackSeconds + 0.1f);
    }
    std::string StoreFile() const { return sandbox.dir.File(std::string(kStoreName) + "_save.json"); }
    // The saveIndex of every record in the box file, in file order.
    std::vector<int> Records() const {
        // The file is read in two layers: a JSON object whose "data" list holds strings, each of
        // them a record to parse by itself. A missing or unreadable file, or one without "data",
        // gives an empty list, and an entry that does not parse is left out.
        std::vector<int> out;
        std::optional<std::string> text = ReadTextFile(StoreFile());
        if (!text) return out;
        std::optional<Json> wrapper = Json::Parse(*text);
        const Json* data = wrapper ? wrapper->Find("data") : nullptr;
        for (size_t i = 0; data && i < data->Size(); ++i) {
            SaveLoad::Record r;
            if (SaveLoad::ParseRecord(data->At(i).AsString(), r)) out.push_back(r.saveIndex);
        }
        return out;
    }
};

}  // namespace box_test
