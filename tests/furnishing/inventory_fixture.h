// InventoryFixture: the inventory on its own, with just what it reaches. A screen canvas with the
// inventory button, the panel and its grid of authored slots, the place/sell popup, the new-slot
// button with its energy cost, two fly-in icons, the take-back ring; the game-wide energy, star,
// money and banner managers; and two kinds of furniture whose templates carry a piece with the
// furniture hooks (FixturePiece), the take-back station and a sale price.
//
// The take-back path is driven without a player: a piece is framed by lighting its outline, as the
// look ray does, and the hold is the station's own Interact / ButtonReleased.
#pragma once

#include <gtest/gtest.h>

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "customers/furniture_effects.h"
#include "economy/energy_manager.h"
#include "economy/simulation_money_manager.h"
#include "economy/star_manager.h"
#include "engine/core/log.h"
#include "engine/core/world.h"
#include "engine/render/outline.h"
#include "engine/storage/files.h"
#include "engine/storage/json.h"
#include "engine/ui/canvas.h"
#include "engine/ui/graphics.h"
#include "engine/ui/layout_group.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/selectable.h"
#include "engine/ui/ui_test_driver.h"
#include "frame/notification_manager.h"
#include "frame/registries.h"
#include "furnishing/inventory_button.h"
#include "furnishing/inventory_item_data.h"
#include "furnishing/inventory_item_ui.h"
#include "furnishing/inventory_manager.h"
#include "furnishing/object_to_inventory_transaction_ui.h"
#include "furnishing/sellable_inventory_item.h"
#include "furnishing/take_inventory_furnitures.h"
#include "furnishing/taking_furniture_to_inventory_ui.h"
#include "menu/order_item_data.h"
#include "services/test_env.h"

namespace inventory_test {

using namespace engine;
using namespace game;
using game_test::kFrame;

// A piece of furniture's hooks, counted; removed, it leaves its object to the fly-in when asked.
class FixturePiece : public FurnitureEffects {
  public:
    // The tests read this to tell a refused take-back, which leaves it at 0, from a completed one,
    // which makes it exactly 1.
    int destroyedCalls = 0;
    void Destroyed() override {
        ++destroyedCalls;
        RemoveObject();
    }
};

// The number of slots BuildCanvas puts in the grid before the first frame. The tests count from
// it: after five purchases they expect 8 + 5 = 13.
inline constexpr int kAuthoredSlots = 8;
// A completed take-back costs 1 of these 10, leaving 9. The test that buys slots raises the amount
// to 30 first, because its five purchases cost more than 10.
inline constexpr int kStartingEnergy = 10;
// One number with two checks: the popup must show it as "$12.5", and a sale must raise the money
// by it.
inline constexpr float kTablePrice = 12.5f;
// Shown with opposite signs: a filled slot's badge reads "+3" and the take-back ring "-3". Taking
// the table back lowers the experience by the same 3.
inline constexpr uint8_t kTableStars = 3;

// Holds one running scene and the pointers the tests reach it through. Launch fills the raw
// pointers and the objects behind them belong to the world, so a pointer copied out before
// Relaunch must not be used after it. Member order matters on destruction: the driver is built on
// the world and is declared after it, so it goes first, and the sandbox, declared before both,
// goes last.
struct InventoryFixture {
    game_test::Sandbox sandbox;
    std::unique_ptr<World> world;
    std::unique_ptr<UITestDriver> driver;

    // The kinds' sale items (their templates point here).
    OrderItemData tableOrder, lampOrder;

    SimulationGameComponents* game = nullptr;
    SimulationSceneComponents* scene = nullptr;
    InventoryManager* inventory = nullptr;
    InventoryItemDatas* kinds = nullptr;
    InventoryButton* button = nullptr;
    TakingFurnitureToInventoryUI* ring = nullptr;
    EnergyManager* energy = nullptr;
    StarManager* stars = nullptr;
    SimulationMoneyManager* money = nullptr;
    Label* bannerText = nullptr;
    const InventoryItemData* table = nullptr;
    const InventoryItemData* lamp = nullptr;
    // Energy cost of the first, second and third bought slot; later ones repeat the last entry, so
    // the fifth costs 8. BuildCanvas hands the list to the manager, so a test that wants other
    // costs has to change it before Launch.
    std::vector<int> slotCosts{2, 4, 8};
    // Full path of the inventory file, set by Launch. The tests add ".bad" to it to find the
    // original that was kept aside.
    std::string path;

    // Builds the scene and runs its first frame; `fileText` (when given) is the file found at start.
    void Launch(const std::optional<std::string>& fileText = std::nullopt) {
        path = DataDirectory::File(InventoryManager::InventoryFileName);
        // The file has to be on disk before the world runs, since the inventory loads it at start.
        // With no text given, nothing is written or removed here, which is how Relaunch finds what
        // the previous world saved. A failed write returns from Launch before a world is built.
        if (fileText) {
            ASSERT_TRUE(AtomicWriteFile(path, *fileText));
        }
        // These are the sale items' own names, not the names the inventory file uses; those are
        // the ones passed to Register in BuildCanvas, such as "LampItemData".
        tableOrder.itemName = "Table";
        tableOrder.unitSalePrice = kTablePrice;
        lampOrder.itemName = "Lamp";
        lampOrder.unitSalePrice = 4.0f;
        world = std::make_unique<World>();
        driver = std::make_unique<UITestDriver>(*world);
        {
            // Both builders run inside one batch, and the braces end it before the first frame.
            // Components get their references after AddComponent, some of them from the other
            // builder, so the wiring has to be complete before anything is stepped.
            CreationBatch batch;
            // Has to run before BuildCanvas, which stores the inventory and the ring in the scene
            // object created here.
            BuildManagers();
            BuildCanvas();
        }
        // The tests look at slots and file as soon as Launch returns, so loading and the first
        // save have to be done by the end of this one step.
        world->Step(kFrame);
    }
    // Plays the game being closed and started again over the same file. The driver refers to the
    // world and is dropped first, and the old world is gone before Launch builds the next. The
    // sandbox stays, so what was saved is found again.
    void Relaunch() {
        driver.reset();
        world.reset();
        Launch();
    }
    void Run(float seconds) { game_test::StepSeconds(*world, seconds); }

    // ---- the scene
    void BuildManagers() {
        game = CreateObject("Game")->AddComponent<SimulationGameComponents>();
        energy = CreateObject("Energy")->AddComponent<EnergyManager>();
        energy->startingEnergy = kStartingEnergy;
        game->energyManager = energy;
        stars = CreateObject("Stars")->AddComponent<StarManager>();
        stars->levels = {StarLevel{100, 0, 0}, StarLevel{200, 0, 0}};
        game->starManager = stars;
        money = CreateObject("Money")->AddComponent<SimulationMoneyManager>();
        game->moneyManager = money;
        auto* banner = CreateObject("Banner")->AddComponent<NotificationManager>();
        // Refusal notices end up in this label, and the tests compare its text with the expected
        // banner.
        bannerText = CreateObject("BannerText")->AddComponent<Label>();
        banner->notificationText = bannerText;
        game->notificationManager = banner;

        scene = CreateObject("Scene")->AddComponent<SimulationSceneComponents>();
        // Created empty here; its ring reference is filled in at the end of BuildCanvas.
        scene->uiComponents = CreateObject("UI")->AddComponent<UIComponents>();
    }

    // Returns the Button, since that is what most callers store; the rect is still reachable
    // through ui::RectOf, as BuildCanvas does to hang the outline and the cost label under a
    // button.
    static Button* MakeButton(const std::string& name, RectTransform* parent, Vector2 at, Vector2 size) {
        RectTransform* rect = ui::CreateUIObject(name, parent);
        rect->Place({0.5f, 0.5f}, at, size);
        rect->GetGameObject().AddComponent<Image>();
        return rect->GetGameObject().AddComponent<Button>();
    }

    // A recipe rather than an object: each build call makes a fresh slot under the given parent.
    // The authored slots come from it and the manager receives the same recipe, so both kinds of
    // slot have the same parts. The lambda captures nothing and so depends on no fixture.
    static Prefab SlotTemplate() {
        return {"Slot", [](Transform* parent) {
                    GameObject* root = CreateObject("Slot", parent);
                    RectTransform& rect = ui::RectOf(*root);
                    rect.sizeDelta = {160.0f, 160.0f};
                    auto* slotUI = root->AddComponent<InventoryItemUI>();
                    slotUI->image = root->AddComponent<Image>();
                    slotUI->button = root->AddComponent<Button>();
                    // Each label is nested in its badge instead of sitting directly under the
                    // slot, so text and badge form one branch of the hierarchy.
                    RectTransform* badge = ui::CreateUIObject("CountBadge", &rect);
                    slotUI->count = ui::CreateUIObject("Count", badge)->GetGameObject().AddComponent<Label>();
                    RectTransform* star = ui::CreateUIObject("StarBadge", &rect);
                    slotUI->starImage = star->GetGameObject().AddComponent<Image>();
                    slotUI->starText =
                        ui::CreateUIObject("Star", star)->GetGameObject().AddComponent<Label>();
                    return root;
                }};
    }

    // The lambda copies the name but only the pointer to the order, so the OrderItemData must
    // outlive the pieces built from the template. That is why the orders are fixture members and
    // not locals.
    Prefab PieceTemplate(const std::string& name, const OrderItemData* order) {
        return {name, [order, name](Transform* parent) {
                    GameObject* root = CreateObject(name, parent);
                    root->AddComponent<FixturePiece>();
                    root->AddComponent<SellableInventoryItem>()->data = order;
                    // The station's kind is not set by the template; PlacePiece assigns it on each
                    // copy.
                    auto* station = root->AddComponent<TakeInventoryFurnitures>();
                    station->outline = root->AddComponent<Outline>();
                    return root;
                }};
    }

    // Builds the inventory and its UI by hand and assigns the references a scene would carry.
    // Parts that must start hidden are deactivated here: the button's outline, the fly-in icons,
    // the ring's visible part and, last, the whole panel.
    void BuildCanvas() {
        RectTransform* canvas = ui::CreateUIObject("Canvas");
        canvas->GetGameObject().AddComponent<Canvas>();

        inventory = CreateObject("Inventory")->AddComponent<InventoryManager>();
        scene->inventoryManager = inventory;
        kinds = inventory->GetGameObject().AddComponent<InventoryItemDatas>();
        inventory->itemDatas = kinds;
        InventoryItemData tableData;
        tableData.itemImage = "table";
        tableData.plusStarWhenPlaced = kTableStars;
        tableData.associatedTemplate = PieceTemplate("Interior_Table1", &tableOrder);
        // Keeps the address of the registered entry, not of the local tableData. It has to stay
        // valid while the lamp is registered after it, because the tests compare a slot's data
        // with this very pointer.
        table = &kinds->Register("Table1ItemData", tableData);
        InventoryItemData lampData;
        lampData.itemImage = "lamp";
        lampData.plusStarWhenPlaced = 1;
        lampData.associatedTemplate = PieceTemplate("WallLamp", &lampOrder);
        lamp = &kinds->Register("LampItemData", lampData);

        Button* open = MakeButton("InventoryButton.button", canvas, {-700.0f, 400.0f}, {120.0f, 120.0f});
        button = open->GetGameObject().AddComponent<InventoryButton>();
        button->button = open;
        inventory->inventoryButton = button;
        inventory->inventoryButtonMidllePosition = &ui::RectOf(open->GetGameObject());
        RectTransform* outline = ui::CreateUIObject("Outline", &ui::RectOf(open->GetGameObject()));
        // Starts dark, so finding it active later shows that a landed icon lit it.
        outline->GetGameObject().SetActive(false);
        inventory->outline = &outline->GetGameObject();

        RectTransform* panel = ui::CreateUIObject("Panel", canvas);
        panel->Stretch();
        button->inventory = &panel->GetGameObject();
        button->closeButton =
            MakeButton("InventoryButton.closeButton", panel, {800.0f, 450.0f}, {80.0f, 80.0f});
        RectTransform* grid = ui::CreateUIObject("Grid", panel);
        grid->Place({0.5f, 0.5f}, {0.0f, 0.0f}, {900.0f, 600.0f});
        // At most five cells of 160 fit across the width of 900, so the eight authored slots need
        // two rows.
        grid->GetGameObject().AddComponent<GridLayoutGroup>()->cellSize = {160.0f, 160.0f};
        inventory->slot = SlotTemplate();
        inventory->slotParent = &grid->GetGameObject();
        // All authored slots start in the empty list, in the order they are added to the grid. The
        // first item added therefore lands at grid index 0, which the selling test relies on.
        for (int i = 0; i < kAuthoredSlots; ++i) {
            GameObject* authored = inventory->slot.build(&grid->GetTransform());
            inventory->inventoryUIsEmpty.emplace_back(authored->GetComponent<InventoryItemUI>());
        }
        Button* newSlot =
            MakeButton("InventoryManager.newSlotButton", panel, {0.0f, -400.0f}, {200.0f, 80.0f});
        inventory->newSlotButton = newSlot;
        // The manager and this component share one button: the press buys the slot, and the button
        // stops being interactable when the cost is out of reach, for example 8 with 7 energy
        // left.
        auto* user = newSlot->GetGameObject().AddComponent<EnergyUser>();
        user->energyUseButton = newSlot;
        user->energyUseCount = ui::CreateUIObject("Cost", &ui::RectOf(newSlot->GetGameObject()))
                                   ->GetGameObject()
                                   .AddComponent<Label>();
        inventory->energyUser = user;
        inventory->energyCountsForBuyingSlots = slotCosts;

        RectTransform* popup = ui::CreateUIObject("PlaceSell", panel);
        popup->sizeDelta = {300.0f, 120.0f};
        inventory->placeSellUI = &popup->GetGameObject();
        // The two buttons must not overlap, or a click could land on the wrong one: 120 wide and
        // centred at -70 and 70, they leave a gap of 20.
        inventory->placeButton =
            MakeButton("InventoryManager.placeButton", popup, {-70.0f, 0.0f}, {120.0f, 80.0f});
        inventory->sellButton =
            MakeButton("InventoryManager.sellButton", popup, {70.0f, 0.0f}, {120.0f, 80.0f});
        inventory->sellingPrice = ui::CreateUIObject("Price", popup)->GetGameObject().AddComponent<Label>();

        // The list is a pool of free icons. With two in it, a flight in progress shows as size 1
        // and a landed one as size 2 again.
        for (int i = 0; i < 2; ++i) {
            RectTransform* icon = ui::CreateUIObject("FlyIn", canvas);
            auto* fly = icon->GetGameObject().AddComponent<ObjectToInventoryTransactionUI>();
            fly->image = icon->GetGameObject().AddComponent<Image>();
            icon->GetGameObject().SetActive(false);
            inventory->objectToInventoryTransactionUIs.emplace_back(fly);
        }

        RectTransform* ringPanel = ui::CreateUIObject("Ring", canvas);
        ring = ringPanel->GetGameObject().AddComponent<TakingFurnitureToInventoryUI>();
        // The component sits on the outer object and switches only this child on and off, so it
        // stays on an active object while the ring is hidden.
        RectTransform* ringShown = ui::CreateUIObject("RingShown", ringPanel);
        ring->ui = &ringShown->GetGameObject();
        ring->fillingImage = ringShown->GetGameObject().AddComponent<Image>();
        ring->minusStar = ui::CreateUIObject("Minus", ringShown)->GetGameObject().AddComponent<Label>();
        ringShown->GetGameObject().SetActive(false);
        scene->uiComponents->takingFurnitureToInventoryUI = ring;

        // The inventory starts closed, so a test that taps slots or buttons in the panel has to
        // call Open first.
        panel->GetGameObject().SetActive(false);
    }

    // ---- reading the state
    std::vector<InventoryItemUI*> Filled() const {
        // The result is a snapshot in the manager's order, which is also the order of the items in
        // the file. It does not follow later changes, so it is fetched again after each action.
        std::vector<InventoryItemUI*> out;
        for (const auto& r : inventory->inventoryUIsFilled) out.push_back(r.Get());
        return out;
    }
    // The index is valid only when the lookup returns true; a kind that is not held counts as 0.
    // If a kind has two slots, this is the quantity of the one slot the manager finds, not their
    // sum.
    int Quantity(const InventoryItemData& kind) const {
        int index = -1;
        return inventory->ItemAlreadyInWithIndex(kind, index) ? inventory->inventoryUIsFilled[index]->quantity
                                                              : 0;
    }
    // Null when the kind is not held. The widget outlives its content: after the last piece is
    // sold the pointer still names the same slot, now with null data.
    InventoryItemUI* SlotOf(const InventoryItemData& kind) const {
        int index = -1;
        return inventory->ItemAlreadyInWithIndex(kind, index) ? inventory->inventoryUIsFilled[index].Get()
                                                              : nullptr;
    }
    Json File() const {
        // A fatal assertion cannot be used in a function that returns a value, so a missing file
        // is recorded as a failure and an empty Json comes back, as it does for text that does not
        // parse.
        auto text = ReadTextFile(path);
        EXPECT_TRUE(text) << "the inventory file is there";
        auto parsed = text ? Json::Parse(*text) : std::nullopt;
        return parsed ? *parsed : Json();
    }
    // The slot's position in the grid (sibling index).
    static int GridIndex(const InventoryItemUI& ui) { return ui.GetTransform().SiblingIndex(); }

    // ---- acting
    // A placed piece of `kind` standing in the restaurant, framed as the look ray frames it.
    TakeInventoryFurnitures* PlacePiece(const InventoryItemData& kind) {
        GameObject* piece = Instantiate(kind.associatedTemplate);
        piece->GetTransform().SetPosition({0.0f, 0.0f, 3.0f});
        auto* station = piece->GetComponent<TakeInventoryFurnitures>();
        // The kind is set before the piece's first frame, and the outline is lit only after that
        // frame. It stays lit until a test turns it off, which counts as looking away.
        station->data = &kind;
        world->Step(kFrame);
        station->outline->SetEnabled(true);
        return station;
    }
    // Passes no object, so nothing placed is needed to fill a slot. Pieces go in one at a time, so
    // the choice of slot is made anew for each.
    void Add(const InventoryItemData& kind, int times = 1) {
        for (int i = 0; i < times; ++i) inventory->AddingItemWithUI(nullptr, kind);
    }
    // Taps the slot at grid position `index`.
    bool TapSlot(const InventoryItemUI& ui) { return driver->Click(*ui.button); }
};

}  // namespace inventory_test
