// The inventory's screens: the inventory button in the top bar (left of the shop shortcut, in the
// settings button's group so it hides with the other on-screen buttons), the panel (a card on a
// dimmed backdrop with a grid of slots that scrolls sideways, the new-slot button with its energy
// cost and a close button), the place/sell popup, the fly-in icons and the take-back ring under the
// crosshair. The known kinds' registry (InventoryItemDatas) is made here, empty: the furniture's
// step registers the kinds.
//
// Sizes keep the card whole on a portrait phone: its width (960) fits the narrowest screen canvas
// (1080 wide at 720x1280), its height (940) the shortest (1080 at 1280x720).
//
// [SECTION] The grid's fit   [SECTION] Slots   [SECTION] Panel   [SECTION] The step
#include <algorithm>
#include <string>

#include "economy/energy_manager.h"
#include "engine/ui/layout_group.h"
#include "engine/ui/scroll_view.h"
#include "frame/full_screen_panel.h"
#include "frame/registries.h"
#include "furnishing/inventory_button.h"
#include "furnishing/inventory_item_data.h"
#include "furnishing/inventory_item_ui.h"
#include "furnishing/inventory_manager.h"
#include "furnishing/object_to_inventory_transaction_ui.h"
#include "furnishing/taking_furniture_to_inventory_ui.h"
#include "scene/palette.h"
#include "scene/restaurant_build.h"
#include "scene/top_bar_layout.h"
#include "scene/ui_kit.h"

namespace game::scene {

namespace {

using engine::Vector2;
namespace p = palette;

constexpr int kInventorySort = 41;  // over the panels canvas: its icons fly over the top bar
constexpr float kButtonSize = 104.0f;
constexpr Vector2 kButtonPosition{-292.0f, -28.0f};  // left of the shop shortcut (-164), 24 apart
constexpr Vector2 kCardSize{960.0f, 940.0f};
constexpr float kCell = 196.0f;
constexpr float kCellGap = 24.0f;
constexpr int kRows = 3;
constexpr int kVisibleColumns = 4;
constexpr float kGridPadding = 8.0f;
constexpr Vector2 kViewportSize{kVisibleColumns * kCell + (kVisibleColumns - 1) * kCellGap,
                                kRows* kCell + (kRows - 1) * kCellGap + 2.0f * kGridPadding};
constexpr float kGridTop = -130.0f;  // the viewport's top edge from the card's
constexpr Vector2 kNewSlotSize{520.0f, 110.0f};
constexpr float kNewSlotBottom = 40.0f;
constexpr float kCloseSize = 96.0f;
constexpr float kCloseInset = 24.0f;  // from the card's top right corner
constexpr Vector2 kPopupSize{380.0f, 120.0f};
constexpr Vector2 kPopupButton{170.0f, 88.0f};
constexpr float kPopupInset = 14.0f;
constexpr float kBadge = 56.0f;
constexpr float kPicture = 120.0f;
constexpr int kAuthoredSlots = 8;
constexpr const char* kSlotName = "InventorySlot#";  // + grid position: what scripts tap
constexpr int kFlyInIcons = 4;                       // fly-ins at once; a fifth lands without its icon
constexpr float kFlyInSize = 140.0f;
constexpr float kRingSize = 160.0f;
constexpr Vector2 kRingPosition{0.0f, -150.0f};               // under the crosshair
constexpr int kStartingBoughtSlotCosts[] = {2, 4, 6, 8, 10};  // energy: the 1st..5th bought slot

// ---------------------------------------------------------------- [SECTION] The grid's fit
// Keeps the grid kRows high: the columns grow with the slots, and the strip scrolls sideways.
class InventoryGridFit : public engine::Component {
  public:
    engine::Ref<engine::GridLayoutGroup> grid;
    engine::Ref<engine::RectTransform> content;

    void OnUpdate() override {
        engine::GridLayoutGroup* g = grid.Get();
        engine::RectTransform* c = content.Get();
        if (!g || !c) return;
        const int slots = static_cast<int>(c->GetTransform().ChildCount());
        const int columns = std::max(kVisibleColumns, (slots + kRows - 1) / kRows);
        if (columns == g->columnCount) return;
        g->columnCount = columns;
        c->sizeDelta.x = static_cast<float>(columns) * kCell + static_cast<float>(columns - 1) * kCellGap;
    }
};

// ---------------------------------------------------------------- [SECTION] Slots
// One slot: a rounded tile with the kind's picture, a count badge at its top right and the
// experience badge at its bottom left. Named by grid position when the manager makes it.
engine::GameObject* BuildSlot(engine::Transform* parent) {
    auto* parentRect = parent ? parent->GetGameObject().GetComponent<engine::RectTransform>() : nullptr;
    const int index = parent ? static_cast<int>(parent->ChildCount()) : 0;
    engine::RectTransform* tile = ui::Node(std::string(kSlotName) + std::to_string(index), parentRect,
                                           ui::kTopLeft, {0.0f, 0.0f}, {kCell, kCell});
    ui::AddRounded(*tile, p::kCardRow, 28.0f, true);
    auto* slot = tile->GetGameObject().AddComponent<InventoryItemUI>();
    slot->button = tile->GetGameObject().AddComponent<engine::Button>();
    engine::RectTransform* picture = ui::Node("Image", tile, ui::kCenter, {0.0f, 0.0f}, {kPicture, kPicture});
    slot->image = ui::AddIcon(*picture, "", p::kInk, p::kCard);

    engine::RectTransform* badge = ui::Node("CountBadge", tile, ui::kTopRight,
                                            {-kBadge * 0.5f - 6.0f, -kBadge * 0.5f - 6.0f}, {kBadge, kBadge});
    ui::AddImage(*badge, p::kButtonGreen, engine::Image::Shape::Circle);
    slot->count =
        ui::TextChild("Count", badge, "", ui::kBodyText, p::kHudText, engine::Label::Align::Center, true);

    engine::RectTransform* star =
        ui::Node("StarBadge", tile, ui::kBottomLeft, {kBadge * 0.5f + 6.0f, kBadge * 0.5f + 6.0f},
                 {kBadge + 24.0f, kBadge});
    slot->starImage = ui::AddRounded(*star, p::kStarGold, kBadge * 0.5f);
    slot->starText =
        ui::TextChild("Star", star, "", ui::kBodyText - 6.0f, p::kInk, engine::Label::Align::Center, true);
    return &tile->GetGameObject();
}

// ---------------------------------------------------------------- [SECTION] Panel
struct Panel {
    engine::RectTransform* root = nullptr;  // the backdrop, shown and hidden by the button
    engine::RectTransform* grid = nullptr;  // the slots' parent
    engine::Button* close = nullptr;
};

Panel BuildPanel(engine::RectTransform* canvas, InventoryManager& manager) {
    Panel panel;
    panel.root = ui::Fill("InventoryButton.inventory", canvas);
    ui::Backdrop(*panel.root);
    panel.root->GetGameObject().AddComponent<FullScreenPanel>()->panelName = "Inventory";
    engine::RectTransform* card = ui::Card("Card", panel.root, kCardSize);
    engine::RectTransform* title =
        ui::Node("Title", card, ui::kTop, {0.0f, -36.0f}, {kCardSize.x - 240.0f, 90.0f});
    ui::AddLabel(*title, "Inventory", ui::kTitleText, p::kCardText, engine::Label::Align::Center, true);
    panel.close =
        ui::IconButton("InventoryButton.closeButton", card, ui::kTopRight, {-kCloseInset, -kCloseInset},
                       kCloseSize, "close", p::kHudText, p::kButtonRed);

    engine::RectTransform* strip = ui::Node("Slots", card, ui::kTop, {0.0f, kGridTop}, kViewportSize);
    auto* scroll = strip->GetGameObject().AddComponent<engine::ScrollView>();
    engine::RectTransform* viewport = ui::Fill("Viewport", strip);
    engine::RectTransform* content =
        ui::Node("InventoryManager.slotParent", viewport, ui::kLeft, {0.0f, 0.0f}, kViewportSize);
    content->pivot = {0.0f, 0.5f};
    scroll->viewport = viewport;
    scroll->content = content;
    auto* grid = content->GetGameObject().AddComponent<engine::GridLayoutGroup>();
    grid->cellSize = {kCell, kCell};
    grid->spacing = {kCellGap, kCellGap};
    grid->columnCount = kVisibleColumns;
    grid->childAlignment = engine::LayoutGroup::Alignment::UpperLeft;
    grid->padding.top = kGridPadding;  // the top row's rounded corners clear the viewport's clip
    auto* fit = strip->GetGameObject().AddComponent<InventoryGridFit>();
    fit->grid = grid;
    fit->content = content;
    panel.grid = content;

    engine::Button* newSlot =
        ui::MakeButton("InventoryManager.newSlotButton", card, ui::kBottom, {0.0f, kNewSlotBottom},
                       kNewSlotSize, p::kButtonGreen, "", "plus");
    engine::RectTransform* caption = ui::Node("Caption", &engine::ui::RectOf(newSlot->GetGameObject()),
                                              ui::kCenter, {-20.0f, 0.0f}, {260.0f, 80.0f});
    ui::AddLabel(*caption, "NEW SLOT", ui::kBodyText + 4.0f, p::kHudText, engine::Label::Align::Center, true);
    engine::RectTransform* cost = ui::Node("Cost", &engine::ui::RectOf(newSlot->GetGameObject()), ui::kRight,
                                           {-60.0f, 0.0f}, {90.0f, 80.0f});
    ui::AddIcon(*ui::Node("EnergyIcon", cost, ui::kLeft, {-10.0f, 0.0f}, {56.0f, 56.0f}), "energy", p::kInk,
                p::kEnergy);
    auto* user = newSlot->GetGameObject().AddComponent<EnergyUser>();
    user->energyUseButton = newSlot;
    user->energyUseCount = ui::TextChild("InventoryManager.energyUser", cost, "0", ui::kBodyText, p::kHudText,
                                         engine::Label::Align::Right, true);
    manager.newSlotButton = newSlot;
    manager.energyUser = user;

    // The popup last, so it draws over the slots.
    engine::RectTransform* popup =
        ui::Node("InventoryManager.placeSellUI", card, ui::kCenter, {0.0f, 0.0f}, kPopupSize);
    ui::AddRounded(*popup, p::kCardText, 30.0f, true);
    manager.placeButton = ui::MakeButton("InventoryManager.placeButton", popup, ui::kLeft,
                                         {kPopupInset, 0.0f}, kPopupButton, p::kButtonGreen, "PLACE");
    manager.sellButton = ui::MakeButton("InventoryManager.sellButton", popup, ui::kRight,
                                        {-kPopupInset, 0.0f}, kPopupButton, p::kBrass, "");
    manager.sellingPrice = ui::TextChild("InventoryManager.sellingPrice",
                                         &engine::ui::RectOf(manager.sellButton->GetGameObject()), "$0",
                                         ui::kBodyText, p::kHudText, engine::Label::Align::Center, true);
    manager.placeSellUI = &popup->GetGameObject();
    popup->GetGameObject().SetActive(false);
    return panel;
}

void BuildRing(RestaurantBuild& build, engine::RectTransform* canvas) {
    engine::RectTransform* holder = ui::Fill("TakingFurnitureToInventoryUI", canvas);
    auto* ring = holder->GetGameObject().AddComponent<TakingFurnitureToInventoryUI>();
    engine::RectTransform* shown = ui::Node("TakingFurnitureToInventoryUI.ui", holder, ui::kCenter,
                                            kRingPosition, {kRingSize, kRingSize});
    ui::AddImage(*shown, p::kHudPill, engine::Image::Shape::Circle);
    engine::RectTransform* fill = ui::Fill("TakingFurnitureToInventoryUI.fillingImage", shown);
    ring->fillingImage = ui::AddImage(*fill, p::kEnergy, engine::Image::Shape::Ring);
    ring->fillingImage->fillMethod = engine::Image::FillMethod::Radial360;
    ring->fillingImage->fillOrigin = engine::Image::Origin::Top;
    ring->fillingImage->fillAmount = 0.0f;
    ring->minusStar = ui::TextChild("TakingFurnitureToInventoryUI.minusStar", shown, "-0",
                                    ui::kBodyText + 4.0f, p::kHudText, engine::Label::Align::Center, true);
    ring->ui = &shown->GetGameObject();
    shown->GetGameObject().SetActive(false);
    if (UIComponents* holderRegistry = build.registry ? build.registry->uiComponents.Get() : nullptr)
        holderRegistry->takingFurnitureToInventoryUI = ring;
}

}  // namespace

// ---------------------------------------------------------------- [SECTION] The step
void BuildInventory(RestaurantBuild& build) {
    engine::Transform* root = &build.interfaceRoot->GetTransform();
    engine::RectTransform* canvas = ui::ScreenCanvas("Inventory", root, kInventorySort);

    auto* manager = engine::CreateObject("InventoryManager", &build.managers->GetTransform())
                        ->AddComponent<InventoryManager>();
    build.inventoryManager = manager;
    build.inventoryItemDatas = manager->GetGameObject().AddComponent<InventoryItemDatas>();
    manager->itemDatas = build.inventoryItemDatas;
    manager->energyCountsForBuyingSlots.assign(std::begin(kStartingBoughtSlotCosts),
                                               std::end(kStartingBoughtSlotCosts));

    // The button, in the settings button's group.
    engine::Button* settings = build.settingsButton.Get();
    engine::RectTransform* group =
        settings ? settings->GetTransform().Parent()->GetGameObject().GetComponent<engine::RectTransform>()
                 : nullptr;
    engine::Button* open = ui::IconButton("InventoryButton.button", group ? group : canvas, ui::kTopRight,
                                          kButtonPosition, kButtonSize, "chair", p::kHudText, p::kHudPill);
    auto* button = open->GetGameObject().AddComponent<InventoryButton>();
    button->button = open;
    engine::RectTransform* highlight =
        ui::Fill("InventoryManager.outline", &engine::ui::RectOf(open->GetGameObject()), -8.0f);
    ui::AddImage(*highlight, p::kStarGold, engine::Image::Shape::Ring);
    highlight->GetTransform().SetAsFirstSibling();
    highlight->GetGameObject().SetActive(false);
    manager->outline = &highlight->GetGameObject();
    manager->inventoryButton = button;
    manager->inventoryButtonMidllePosition = &engine::ui::RectOf(open->GetGameObject());
    if (TopBarLayout* bar = engine::World::Current().FindComponent<TopBarLayout>(true)) {
        if (auto* rect = open->GetComponent<engine::RectTransform>())
            bar->AddButtonBesideSettings(*rect, kButtonPosition);
    }

    Panel panel = BuildPanel(canvas, *manager);
    button->inventory = &panel.root->GetGameObject();
    button->closeButton = panel.close;
    manager->slot = {"InventorySlot", BuildSlot};
    manager->slotNamePrefix = kSlotName;
    manager->slotParent = &panel.grid->GetGameObject();
    for (int i = 0; i < kAuthoredSlots; ++i) {
        engine::GameObject* authored = BuildSlot(&panel.grid->GetTransform());
        manager->inventoryUIsEmpty.emplace_back(authored->GetComponent<InventoryItemUI>());
    }
    panel.root->GetGameObject().SetActive(false);

    for (int i = 0; i < kFlyInIcons; ++i) {
        engine::RectTransform* icon = ui::Node("ObjectToInventoryTransactionUI#" + std::to_string(i), canvas,
                                               ui::kBottomLeft, {0.0f, 0.0f}, {kFlyInSize, kFlyInSize});
        auto* fly = icon->GetGameObject().AddComponent<ObjectToInventoryTransactionUI>();
        fly->image = ui::AddIcon(*icon, "", p::kInk, p::kCard);
        icon->GetGameObject().SetActive(false);
        manager->objectToInventoryTransactionUIs.emplace_back(fly);
    }
    BuildRing(build, canvas);
    if (SimulationSceneComponents* registry = build.registry.Get()) registry->inventoryManager = manager;
}

}  // namespace game::scene
