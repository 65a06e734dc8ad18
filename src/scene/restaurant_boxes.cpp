// The boxes step (after the kitchen sides and the staff): the box store, the hooks that hand the
// player's box to the kitchen and the trash, and the box templates of every supply item that the
// supplies step hands to the delivery queue.
//
// An ingredient box is a crate with its packs inside, in rows from the bottom up, so that the pack
// the kitchen takes (the last) is on top. Each ingredient has its own cover kind: flaps that hide
// (SceneObjects), a lid on a hinge (Animated, trigger "OpenClose"), or none (an open tray). A
// furniture box is a flat pack taken into the inventory. Boxes are named after their asset
// ("RawSpagettiOrderData" -> "RawSpagettiBox"); the box store adds the box's saveIndex.
//
// [SECTION] Layout   [SECTION] Ingredient boxes   [SECTION] Furniture boxes   [SECTION] The step
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/anim/animated_pose.h"
#include "engine/anim/animator.h"
#include "engine/anim/animator_graph.h"
#include "engine/physics/collider.h"
#include "engine/render/outline.h"
#include "frame/registries.h"
#include "frame/tags.h"
#include "kitchen/trash_entry.h"
#include "scene/furniture_items.h"
#include "scene/palette.h"
#include "scene/restaurant_build.h"
#include "scene/scene_layers.h"
#include "supplies/box.h"
#include "supplies/box_kitchen_links.h"
#include "supplies/box_save_load.h"
#include "supplies/order_item.h"
#include "supplies/order_manager.h"
#include "supplies/placeable_product_box.h"
#include "supplies/product_box.h"
#include "supplies/sauce_box.h"
#include "supplies/take_inventory_box.h"
#include "supplies/take_product_box.h"

namespace game::scene {

namespace {

using engine::Vector3;
using CoverTypes = SimulationBoxComponents::CoverTypes;
using ProductTypes = ProductBox::ProductTypes;

// ---------------------------------------------------------------- [SECTION] Layout
constexpr Vector3 kCrate{0.5f, 0.32f, 0.4f};  // an ingredient crate, metres
constexpr float kWall = 0.02f;                // its walls
constexpr Vector3 kFlatPack{0.8f, 0.25f, 0.8f};
constexpr int kPacksPerRow = 5;  // across the crate
constexpr int kRowsPerLayer = 2;
constexpr float kPackGap = 0.01f;
// Carried under the carry point (itself under and ahead of the eye): low and tipped towards the
// eye so the packs show and the crosshair stays clear above the crate's far edge.
constexpr Vector3 kStackPosition{0.0f, 0.05f, 0.35f};
constexpr Vector3 kStackEulerAngles{-10.0f, 0.0f, 0.0f};
constexpr engine::Color kCardboard{0.74f, 0.56f, 0.37f, 1.0f};
constexpr float kLidOpenAngle = -115.0f;  // degrees about the hinge on the far edge
constexpr float kLidSwingSeconds = 0.5f;
constexpr const char* kStoreName = "ProductBoxes";  // the store's file: ProductBoxes_save.json

struct Ingredient {
    std::string_view asset;
    ProductTypes productType;
    CoverTypes coverType;
};
// The five ingredients (and the free pasta of the advert), each with its cover kind: all three
// kinds are in use. Raw pasta and meat go to the raw-food deposit, the toppings to theirs.
constexpr Ingredient kIngredients[] = {
    {"RawSpagettiOrderData", ProductTypes::RawFood, CoverTypes::SceneObjects},
    {"FreeSpagettiOrderData", ProductTypes::RawFood, CoverTypes::SceneObjects},
    {"MeatOrderData", ProductTypes::RawFood, CoverTypes::Animated},
    {"TomatoSauceOrderData", ProductTypes::Sauce, CoverTypes::Animated},
    {"ParsleyOrderData", ProductTypes::Sauce, CoverTypes::None},
    {"MushroomOrderData", ProductTypes::Sauce, CoverTypes::SceneObjects},
};

const Ingredient* FindIngredient(std::string_view asset) {
    for (const Ingredient& i : kIngredients)
        if (i.asset == asset) return &i;
    return nullptr;
}

std::string BoxName(const std::string& asset) {
    constexpr std::string_view kSuffix = "OrderData";
    const bool suffixed = asset.size() > kSuffix.size() &&
                          asset.compare(asset.size() - kSuffix.size(), kSuffix.size(), kSuffix) == 0;
    return (suffixed ? asset.substr(0, asset.size() - kSuffix.size()) : asset) + "Box";
}

std::shared_ptr<const engine::AnimatorGraph> LidGraph() {
    static const std::shared_ptr<const engine::AnimatorGraph> graph = [] {
        auto g = std::make_shared<engine::AnimatorGraph>();
        g->AddState("Closed", kLidSwingSeconds);
        g->AddState("Open", kLidSwingSeconds);
        g->AddTransition("Closed", "Open").WhenTrigger(ProductBox::kOpenCloseTrigger).Blend(kLidSwingSeconds);
        g->AddTransition("Open", "Closed").WhenTrigger(ProductBox::kOpenCloseTrigger).Blend(kLidSwingSeconds);
        return g;
    }();
    return graph;
}

// ---------------------------------------------------------------- [SECTION] Ingredient boxes
// The crate's floor and walls, the renderers the placer tints (the floor's colour is the one it
// restores).
void Crate(const Builder& b, engine::Transform* t, const MaterialPtr& card, ProductBox& box) {
    const float h = kCrate.y, x = kCrate.x * 0.5f, z = kCrate.z * 0.5f;
    engine::GameObject* parts[] = {
        b.Block("Floor", t, {-x, -h * 0.5f, -z}, {x, -h * 0.5f + kWall, z}, card),
        b.Block("Near", t, {-x, -h * 0.5f, -z}, {x, h * 0.5f, -z + kWall}, card),
        b.Block("Far", t, {-x, -h * 0.5f, z - kWall}, {x, h * 0.5f, z}, card),
        b.Block("Left", t, {-x, -h * 0.5f, -z}, {-x + kWall, h * 0.5f, z}, card),
        b.Block("Right", t, {x - kWall, -h * 0.5f, -z}, {x, h * 0.5f, z}, card),
    };
    for (engine::GameObject* part : parts)
        box.renderers.push_back(part->GetComponent<engine::MeshRenderer>());
}

// The packs, bottom layer first, so the last (the one taken first) lies on top.
void Packs(const Builder& b, engine::Transform* t, const MaterialPtr& food, int count, ProductBox& box) {
    const float inner = kCrate.x - 2.0f * kWall;
    const float w = inner / kPacksPerRow - kPackGap;
    const float d = (kCrate.z - 2.0f * kWall) / kRowsPerLayer - kPackGap;
    const int perLayer = kPacksPerRow * kRowsPerLayer;
    const int layers = (count + perLayer - 1) / perLayer;
    const float packH = (kCrate.y - kWall * 2.0f) / static_cast<float>(layers > 0 ? layers : 1) - kPackGap;
    for (int i = 0; i < count; ++i) {
        const int layer = i / perLayer, column = i % kPacksPerRow, row = (i / kPacksPerRow) % kRowsPerLayer;
        const Vector3 centre{-inner * 0.5f + (w + kPackGap) * (column + 0.5f),
                             -kCrate.y * 0.5f + kWall + (packH + kPackGap) * (layer + 0.5f),
                             -(kCrate.z - 2.0f * kWall) * 0.5f + (d + kPackGap) * (row + 0.5f)};
        box.items.push_back(
            b.Shape("Item" + std::to_string(i), t, b.Mesh().box, food, centre, {w, packH, d}));
    }
}

void Cover(const Builder& b, engine::GameObject& root, const MaterialPtr& card, CoverTypes kind,
           ProductBox& box) {
    engine::Transform* t = &root.GetTransform();
    const float top = kCrate.y * 0.5f, x = kCrate.x * 0.5f, z = kCrate.z * 0.5f;
    if (kind == CoverTypes::SceneObjects) {
        // Two flaps meeting in the middle; open, they are simply gone.
        box.coverObjects.push_back(b.Block("FlapLeft", t, {-x, top, -z}, {0.0f, top + kWall, z}, card));
        box.coverObjects.push_back(b.Block("FlapRight", t, {0.0f, top, -z}, {x, top + kWall, z}, card));
    } else if (kind == CoverTypes::Animated) {
        // A lid hinged on the far edge swings up and back.
        engine::GameObject* hinge = Builder::Group("LidHinge", t, {0.0f, top, z});
        b.Block("Lid", &hinge->GetTransform(), {-x, 0.0f, -kCrate.z}, {x, kWall, 0.0f}, card);
        engine::Animator* animator = root.AddComponent<engine::Animator>();
        animator->SetGraph(LidGraph());
        auto* pose = hinge->AddComponent<engine::AnimatedPose>();
        pose->animator = animator;
        pose->AddRotation("Open", {kLidOpenAngle, 0.0f, 0.0f});
        box.coverAnimation = animator;
    }
}

const MaterialPtr& FoodMaterial(const Materials& m, std::string_view asset) {
    if (asset.find("Meat") != std::string_view::npos) return m.steak;
    if (asset.find("Tomato") != std::string_view::npos) return m.tomato;
    if (asset.find("Parsley") != std::string_view::npos) return m.parsley;
    if (asset.find("Mushroom") != std::string_view::npos) return m.walnutDark;
    return m.pasta;
}

engine::GameObject* IngredientBox(const SceneKit& kit, const Ingredient& kind, const OrderItemData* item,
                                  const std::string& name, engine::Transform* parent) {
    Builder b(kit);
    engine::GameObject* root = Builder::Group(name, parent);
    root->SetTag(Tags::ProductBox);
    // A card of its own: the placer tints it, which must not tint every other box.
    auto card = std::make_shared<engine::Material>(*kit.materials.linen);
    card->color = kCardboard;
    auto* box = root->AddComponent<ProductBox>();
    box->productType = kind.productType;
    box->coverType = kind.coverType;
    box->stackPosition = kStackPosition;
    box->stackEulerAngles = kStackEulerAngles;
    engine::Transform* t = &root->GetTransform();
    Crate(b, t, card, *box);
    Packs(b, t, FoodMaterial(kit.materials, kind.asset), item->itemCount, *box);
    Cover(b, *root, card, kind.coverType, *box);

    auto* collider = root->AddComponent<engine::BoxCollider>();
    collider->size = kCrate;
    collider->SetEnabled(false);
    // The placer's volume, a little inside the crate so a box set against a wall still fits.
    engine::GameObject* placer = Builder::Group("Placer", t);
    auto* volume = placer->AddComponent<engine::BoxCollider>();
    volume->size = kCrate * 0.96f;
    volume->isTrigger = true;
    volume->SetEnabled(false);
    placer->SetActive(false);
    box->placerCollider = volume;

    root->AddComponent<OrderItem>()->data = item;
    box->box = root->AddComponent<Box>();
    auto* take = root->AddComponent<TakeProductBox>();
    take->box = box;
    take->actionSprite = engine::Sprite("box", palette::kInk);
    root->AddComponent<PlaceableProductBox>()->box = box;
    if (kind.productType == ProductTypes::Sauce) root->AddComponent<SauceBox>();
    root->AddComponent<engine::Outline>()->SetEnabled(false);
    return root;
}

// ---------------------------------------------------------------- [SECTION] Furniture boxes
engine::GameObject* FurnitureBox(const SceneKit& kit, const OrderItemData* item, const std::string& asset,
                                 const std::string& name, engine::Transform* parent) {
    Builder b(kit);
    engine::GameObject* root = Builder::Group(name, parent);
    engine::Transform* t = &root->GetTransform();
    b.Shape("Crate", t, b.Mesh().box, kit.materials.walnut, {}, kFlatPack);
    b.Shape("Tape", t, b.Mesh().box, kit.materials.walnutDark, {0.0f, kFlatPack.y * 0.5f, 0.0f},
            {kFlatPack.x * 0.2f, 0.01f, kFlatPack.z + 0.01f});
    auto* collider = root->AddComponent<engine::BoxCollider>();
    collider->size = kFlatPack;
    collider->SetEnabled(false);
    root->AddComponent<OrderItem>()->data = item;
    root->AddComponent<Box>();
    // The inventory item the crate holds, from the scene's furniture catalogue by the asset name.
    auto* take = root->AddComponent<TakeInventoryBox>();
    take->data = FurnitureItemData(asset);
    take->actionSprite = engine::Sprite("box", palette::kInk);
    root->AddComponent<engine::Outline>()->SetEnabled(false);
    return root;
}

}  // namespace

engine::Prefab BoxTemplate(std::shared_ptr<const SceneKit> kit, const std::string& asset,
                           const OrderItemData* item) {
    const std::string name = BoxName(asset);
    const Ingredient* ingredient = FindIngredient(asset);
    return engine::Prefab{name, [kit, item, asset, name, ingredient](engine::Transform* parent) {
                              return ingredient ? IngredientBox(*kit, *ingredient, item, name, parent)
                                                : FurnitureBox(*kit, item, asset, name, parent);
                          }};
}

// ---------------------------------------------------------------- [SECTION] The step
void BuildBoxes(RestaurantBuild& build) {
    SimulationBoxComponents* holder = build.registry ? build.registry->boxComponents.Get() : nullptr;
    auto* store =
        engine::CreateObject("BoxSaveLoad", &build.managers->GetTransform())->AddComponent<BoxSaveLoad>();
    store->savingObjectName = kStoreName;
    // Re-created boxes lie among the delivered ones.
    if (build.street) {
        if (engine::Transform* deliveries = build.street->GetTransform().Find("Deliveries"))
            store->contentsParent = &deliveries->GetGameObject();
    }
    if (holder) holder->boxSaveLoad = store;

    InstallBoxInHandHook();
    auto calls = std::make_shared<BoxTrashCalls>();
    std::vector<TrashEntry*> trashes;
    if (build.kitchen) build.kitchen->GetComponentsInChildren(trashes, true);
    for (TrashEntry* trash : trashes) trash->boxCalls = calls;
}

}  // namespace game::scene
