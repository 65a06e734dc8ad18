// The supplies step (after the managers): the supply computer on its desk by the divider wall,
// the shop screen with its five menus and the cart, the shortcut button beside the settings
// button, the delivery card, the delivery point on the sidewalk, the truck on the street and
// the box templates of every supply item (restaurant_boxes.cpp), in the catalogue's order.
//
// The shop screen (sort 45) sits under the warning banner (60), so the cart's limit notice shows
// over it. Widgets are named "Type.field"; shop entries "<asset>.<field>"; cart lines
// "CartLine<place>.<field>" (the cart numbers them).
//
// [SECTION] Layout   [SECTION] The desk   [SECTION] Shop entries   [SECTION] The shop screen
// [SECTION] The cart   [SECTION] The delivery card   [SECTION] Delivery and truck   [SECTION] The step
#include <algorithm>
#include <memory>
#include <string>
#include <tuple>

#include "engine/physics/collider.h"
#include "engine/render/outline.h"
#include "engine/ui/layout_group.h"
#include "engine/ui/scroll_view.h"
#include "frame/registries.h"
#include "menu/food.h"
#include "menu/food_recipe_pack.h"
#include "menu/menu_catalogue.h"
#include "scene/catalogues.h"
#include "scene/palette.h"
#include "scene/restaurant_build.h"
#include "scene/restaurant_layout.h"
#include "scene/restaurant_menu.h"
#include "scene/scene_layers.h"
#include "scene/screen_fit.h"
#include "scene/top_bar_layout.h"
#include "scene/ui_kit.h"
#include "supplies/box.h"
#include "supplies/order_cart_manager.h"
#include "supplies/order_computer.h"
#include "supplies/order_delivery_canvas.h"
#include "supplies/order_in_chart_ui.h"
#include "supplies/order_item.h"
#include "supplies/order_item_ui.h"
#include "supplies/order_items.h"
#include "supplies/order_manager.h"
#include "supplies/order_truck.h"
#include "supplies/supply_catalogue.h"

namespace game::scene {

namespace {

using engine::Color;
using engine::Vector2;
using engine::Vector3;
namespace p = palette;
namespace L = layout;

// ---------------------------------------------------------------- [SECTION] Layout
constexpr int kShopSort = 45;
// The desk against the dining side of the divider wall, left of the pass, clear of the table spots.
constexpr Vector3 kDeskPosition{-6.3f, 0.0f, 9.55f};
// The desk group's origin is on the floor, so y is also the height of the desk top: the legs, the
// obstacle body and the station above all derive from it.
constexpr Vector3 kDeskSize{1.4f, 0.75f, 0.6f};
constexpr Vector3 kScreenSize{0.62f, 0.42f, 0.05f};
constexpr float kStationHeight = 0.3f;  // the station's centre above the desk top
// Boxes appear on the sidewalk left of the entrance, where the truck stops.
constexpr Vector3 kDeliveryPoint{-3.0f, 0.6f, -2.2f};
// The lane, the start, the halt and the far end share this z, so the truck drives in a straight
// line along x.
constexpr float kTruckLane = -9.0f;  // z of the truck's lane, the street's near half
constexpr float kTruckFromX = -45.0f;
// The same x as kDeliveryPoint, so the boxes appear level with the halted truck; move the two
// together.
constexpr float kTruckStopX = -3.0f;
constexpr float kTruckToX = 45.0f;
constexpr float kFirstOrderSeconds = 10.0f;  // the first order of the game arrives quickly

// Sizes of the shop are in canvas units. The cart's height and the close button's place are worked
// out from this card, while the menus' 840 height is a plain number that has to be kept in step
// with it.
constexpr Vector2 kShopCard{1800.0f, 980.0f};
constexpr float kShopMargin = 24.0f;  // canvas units kept clear round the card on a narrow screen
constexpr Vector2 kMenuButton{300.0f, 110.0f};
constexpr float kMenuButtonTop = -130.0f;  // the first menu button's top edge, from the card's top
// A button is 110 high, so a step of 130 leaves 20 between two of them.
constexpr float kMenuButtonStep = 130.0f;
constexpr float kMenuLeft = 360.0f;  // the menus' area starts here, from the card's left
// The menus end at 360 + 900 = 1260. The cart's left edge is at 1800 - 30 - 480 = 1290, which
// leaves a gap of 30.
constexpr float kMenuWidthWithCart = 900.0f;
// Reaches 360 + 1400 = 1760, across the column where the cart stands, so this width suits menus
// that are shown without the cart.
constexpr float kMenuWidth = 1400.0f;
constexpr float kMenuTop = -110.0f;
// Three entries and two gaps make 3 * 290 + 2 * 15 = 900, exactly kMenuWidthWithCart. Widening
// either one pushes the third column out towards the cart.
constexpr Vector2 kEntry{290.0f, 340.0f};
constexpr Vector2 kEntryGap{15.0f, 16.0f};
constexpr Vector2 kTab{300.0f, 80.0f};
constexpr float kCartWidth = 480.0f;
constexpr Vector2 kCartLine{440.0f, 96.0f};
constexpr float kSmallButton = 64.0f;
constexpr float kCloseSize = 96.0f;
constexpr Vector2 kCardButton{200.0f, 84.0f};
constexpr Vector2 kDeliveryCard{460.0f, 150.0f};
constexpr Vector2 kDeliveryCardPosition{-40.0f, -150.0f};  // top right, under the settings button
constexpr float kShortcutSize = 104.0f;
constexpr Vector2 kShortcutPosition{-164.0f, -28.0f};  // left of the settings button
constexpr Color kLockShade{0.12f, 0.08f, 0.05f, 0.78f};
constexpr Color kAdvertGold = p::kStarGold;

// Joins an owner and a field into the "<asset>.<field>" widget name, so the same widget of two
// shop entries has two different names.
std::string Field(const std::string& owner, const char* field) {
    return owner + "." + field;
}

// A text box in one call: the node is placed by its anchor, then gets a label. Callers that pass
// "" create a label whose text is set later through the pointer returned here.
engine::Label* Text(const std::string& name, engine::RectTransform* parent, Vector2 anchor, Vector2 position,
                    Vector2 size, const std::string& text, float fontSize,
                    engine::Label::Align align = engine::Label::Align::Center, bool bold = false,
                    Color color = p::kCardText) {
    engine::RectTransform* rect = ui::Node(name, parent, anchor, position, size);
    engine::Label* label = ui::AddLabel(*rect, text, fontSize, color, align, bold);
    // Item names and prices vary in length while the boxes are fixed, so long text gets smaller
    // instead of running into its neighbours.
    label->shrinkToFit = true;
    return label;
}

// ---------------------------------------------------------------- [SECTION] The desk
OrderComputerEntry* BuildDesk(RestaurantBuild& build) {
    // Builds the desk's visible parts, one obstacle body and the station to interact with. The
    // returned entry is not wired up yet: BuildSupplies gives it its manager and hands it to the
    // shop panel.
    Builder b(build.kit);
    const Materials& m = b.Mat();
    // Local -z faces the room: the keyboard and the display look at the player.
    engine::GameObject* desk =
        Builder::Group("SupplyComputer", &build.diningRoom->GetTransform(), kDeskPosition);
    engine::Transform* t = &desk->GetTransform();
    const float top = kDeskSize.y;
    // Shapes are placed by their centre: a board 0.06 thick centred 0.03 below the top has its
    // upper face exactly at 0.75.
    b.Shape("Top", t, b.Mesh().box, m.walnut, {0.0f, top - 0.03f, 0.0f}, {kDeskSize.x, 0.06f, kDeskSize.z});
    for (float x : {-0.62f, 0.62f})
        b.Shape("Leg", t, b.Mesh().box, m.walnutDark, {x, (top - 0.06f) * 0.5f, 0.0f},
                {0.08f, top - 0.06f, 0.5f});
    // One box from the floor to the desk top serves as the obstacle; the board and the legs are
    // given no body of their own.
    Builder::AddBody(*b.Block("DeskBody", t, {-kDeskSize.x * 0.5f, 0.0f, -kDeskSize.z * 0.5f},
                              {kDeskSize.x * 0.5f, top, kDeskSize.z * 0.5f}, nullptr),
                     Body::Obstacle);

    // The station: the screen and the desk top are what the look ray finds.
    engine::GameObject* station = Builder::Group("OrderComputerEntry", t, {0.0f, top + kStationHeight, 0.0f});
    // The computer's parts hang under the station, so its outline draws round them.
    engine::Transform* s = &station->GetTransform();
    // Heights are written as measured from the desk top, then lowered by kStationHeight because
    // the parent is the station. The keyboard's centre at 0.01 with a height of 0.02 puts its
    // underside on the desk.
    b.Shape("Keyboard", s, b.Mesh().box, m.steelDark, {0.0f, 0.01f - kStationHeight, -0.12f},
            {0.46f, 0.02f, 0.14f});
    b.Shape("Stand", s, b.Mesh().box, m.steelDark, {0.0f, 0.12f - kStationHeight, 0.14f},
            {0.06f, 0.24f, 0.06f});
    b.Shape("Screen", s, b.Mesh().box, m.steelDark, {0.0f, 0.42f - kStationHeight, 0.14f}, kScreenSize);
    // The screen's front face is at z 0.14 - 0.025 = 0.115 and the display's centre at 0.11 -
    // 0.025 = 0.085, so the display stands in front of it, towards the room. The 0.06 taken off
    // both sides leaves a dark frame.
    b.Shape("Display", s, b.Mesh().box, m.glassGreen,
            {0.0f, 0.42f - kStationHeight, 0.11f - kScreenSize.z * 0.5f},
            {kScreenSize.x - 0.06f, kScreenSize.y - 0.06f, 0.01f});
    // The layer goes on the same object as the collider below, since that is the shape the look
    // ray has to hit.
    station->SetLayer(kInteractableLayer);
    engine::BoxCollider* box = station->AddComponent<engine::BoxCollider>();
    // Centred on the station 0.3 above the desk top, a height of 0.7 runs from 0.05 below the top
    // to 0.65 above it. That takes in the board as well as the screen, whose upper edge is at
    // 0.63.
    box->size = {kDeskSize.x, 0.7f, kDeskSize.z};
    // Added disabled, so the computer stands without an outline once the scene is built.
    station->AddComponent<engine::Outline>()->SetEnabled(false);
    OrderComputerEntry* entry = station->AddComponent<OrderComputerEntry>();
    entry->actionSprite = engine::Sprite("computer", p::kInk);
    return entry;
}

// ---------------------------------------------------------------- [SECTION] Shop entries
OrderItemUI* BuildEntry(const SupplyCatalogue::ShopEntry& shop, engine::RectTransform* parent) {
    // The entry and its item are dereferenced without a check; FillEntries leaves out any shop
    // entry that lacks one of them. Call this through it, or make the same test first.
    const std::string& asset = shop.entry->asset;
    const OrderItemData& item = *shop.entry->item;
    // The position is a placeholder: the parent's GridLayoutGroup lays the card out, with the same
    // kEntry as its cell size.
    engine::RectTransform* rect = ui::Node(asset, parent, ui::kTopLeft, {0.0f, 0.0f}, kEntry);
    rect->GetGameObject().SetTag(OrderItems::kOrderItemTag);
    ui::AddRounded(*rect, p::kCardRow, 28.0f, true);
    auto* entry = rect->GetGameObject().AddComponent<OrderItemUI>();
    // Ingredient entries carry a second component that points at the ingredient. Furniture entries
    // have no ingredient and go without it.
    if (shop.ingredient)
        rect->GetGameObject().AddComponent<FoodIngredientOrderItemUI>()->foodIngredient = shop.ingredient;

    engine::RectTransform* picture =
        ui::Node(Field(asset, "itemImage"), rect, ui::kTop, {0.0f, -14.0f}, {96.0f, 96.0f});
    entry->itemImage = ui::AddIcon(*picture, item.itemImage.name, p::kInk, p::kBadge);
    // Name, prices and pack count start empty here; the item's data reaches the entry through
    // itemData, set at the end. The amount to buy is the one text with a starting value, "1".
    entry->itemNameText = Text(Field(asset, "itemNameText"), rect, ui::kTop, {0.0f, -116.0f}, {270.0f, 40.0f},
                               "", ui::kBodyText - 6.0f, engine::Label::Align::Center, true);
    entry->unitPriceText = Text(Field(asset, "unitPriceText"), rect, ui::kTop, {-60.0f, -160.0f},
                                {130.0f, 32.0f}, "", ui::kBodyText - 10.0f);
    entry->itemCountText = Text(Field(asset, "itemCountText"), rect, ui::kTop, {70.0f, -160.0f},
                                {110.0f, 32.0f}, "", ui::kBodyText - 10.0f);
    entry->minusButton = ui::IconButton(Field(asset, "minusButton"), rect, ui::kTop, {-90.0f, -200.0f},
                                        kSmallButton, "minus", p::kHudText, p::kButtonRed);
    // Starts 8 lower than the buttons because it is 16 less tall: 208 + 24 and 200 + 32 both give
    // 232, so the count and its two buttons share a centre line.
    entry->totalCountText = Text(Field(asset, "totalCountText"), rect, ui::kTop, {0.0f, -208.0f},
                                 {80.0f, 48.0f}, "1", ui::kBodyText, engine::Label::Align::Center, true);
    entry->plusButton = ui::IconButton(Field(asset, "plusButton"), rect, ui::kTop, {90.0f, -200.0f},
                                       kSmallButton, "plus", p::kHudText, p::kButtonGreen);
    // isRV picks the wording and the icon only: "GET" with a star for an advert item, "ADD" with a
    // cart for one that is bought.
    entry->buyButton =
        ui::MakeButton(Field(asset, "buyButton"), rect, ui::kBottom, {60.0f, 12.0f}, {150.0f, 60.0f},
                       p::kButtonGreen, item.isRV ? "GET" : "ADD", item.isRV ? "star" : "cart");
    entry->totalPriceText =
        Text(Field(asset, "totalPriceText"), rect, ui::kBottom, {-75.0f, 14.0f}, {140.0f, 56.0f}, "",
             ui::kBodyText - 10.0f, engine::Label::Align::Center, true);

    // The advert badge, the spinner over the buy button and the padlock over the whole card.
    engine::RectTransform* badge =
        ui::Node(Field(asset, "RVUI"), rect, ui::kTopRight, {-12.0f, -12.0f}, {92.0f, 44.0f});
    ui::AddRounded(*badge, kAdvertGold, 22.0f);
    ui::TextChild("Caption", badge, "FREE", ui::kBodyText - 12.0f, p::kInk, engine::Label::Align::Center,
                  true);
    // The badge is created for every entry, whether or not its item is an advert one, and is left
    // active here.
    entry->RVUI = &badge->GetGameObject();
    // Centred on the buy button: both have x 60, and 14 + 28 and 12 + 30 both give a height of 42
    // above the card's bottom edge.
    engine::RectTransform* loading =
        ui::Node(Field(asset, "loadingImage"), rect, ui::kBottom, {60.0f, 14.0f}, {56.0f, 56.0f});
    engine::Image* ring = ui::AddImage(*loading, p::kHudText, engine::Image::Shape::Ring);
    ring->ringThickness = 8.0f;
    loading->GetGameObject().SetActive(false);
    entry->loadingImage = &loading->GetGameObject();
    // Keep this the last child made: it has to lie over the picture, the texts and the buttons to
    // shade the whole card. It starts hidden, so an entry is unlocked until something shows it.
    engine::RectTransform* lock = ui::Fill(Field(asset, "lockUI"), rect);
    ui::AddRounded(*lock, kLockShade, 28.0f, true);
    engine::RectTransform* padlock = ui::Node("Padlock", lock, ui::kCenter, {0.0f, 0.0f}, {110.0f, 110.0f});
    ui::AddIcon(*padlock, "lock", p::kHudText, Color::Clear());
    lock->GetGameObject().SetActive(false);
    entry->lockUI = &lock->GetGameObject();
    // A pointer into the supply catalogue, not a copy, so the catalogue has to outlive the shop's
    // entries.
    entry->itemData = &item;
    return entry;
}

// A grid with a fixed number of columns and cells the size of one entry. Children added to it need
// no position of their own, and their order is the order on screen.
engine::RectTransform* EntryGrid(const std::string& name, engine::RectTransform* parent, Vector2 position,
                                 Vector2 size, int columns) {
    engine::RectTransform* grid = ui::Node(name, parent, ui::kTopLeft, position, size);
    auto* layout = grid->GetGameObject().AddComponent<engine::GridLayoutGroup>();
    layout->cellSize = kEntry;
    layout->spacing = kEntryGap;
    layout->columnCount = columns;
    return grid;
}

// ---------------------------------------------------------------- [SECTION] The cart
engine::Prefab CartLinePrefab() {
    // Holds the steps that build a line, not a line: every run of the function makes a new one
    // with its own widgets, so the cart can add as many as it needs.
    return engine::Prefab{
        "CartLine", [](engine::Transform* parent) {
            // Without a parent the line is built with a null one instead of reading through it;
            // the caller then has to place it.
            engine::RectTransform* into =
                parent ? parent->GetGameObject().GetComponent<engine::RectTransform>() : nullptr;
            engine::RectTransform* rect = ui::Node("CartLine", into, ui::kTopLeft, {0.0f, 0.0f}, kCartLine);
            ui::AddRounded(*rect, p::kCardRow, 22.0f);
            auto* line = rect->GetGameObject().AddComponent<OrderInChartUI>();
            // Offsets from the line's middle: the name covers -2 to 38 and the price -40 to -4, so
            // they stack without touching inside the 96 high line.
            line->nameText = Text("CartLine.nameText", rect, ui::kLeft, {16.0f, 18.0f}, {210.0f, 40.0f}, "",
                                  ui::kBodyText - 8.0f, engine::Label::Align::Left, true);
            line->priceText = Text("CartLine.priceText", rect, ui::kLeft, {16.0f, -22.0f}, {210.0f, 36.0f},
                                   "", ui::kBodyText - 10.0f, engine::Label::Align::Left);
            // Measured from the right edge, the plus button takes 16 to 72, the count 84 to 148
            // and the minus button 150 to 206. The texts end at 226 from the left, and 440 - 206 =
            // 234, so 8 units stay free between them.
            line->minusButton = ui::IconButton("CartLine.minusButton", rect, ui::kRight, {-150.0f, 0.0f},
                                               56.0f, "minus", p::kHudText, p::kButtonRed);
            line->totalCountText =
                Text("CartLine.totalCountText", rect, ui::kRight, {-84.0f, 0.0f}, {64.0f, 48.0f}, "",
                     ui::kBodyText, engine::Label::Align::Center, true);
            line->plusButton = ui::IconButton("CartLine.plusButton", rect, ui::kRight, {-16.0f, 0.0f}, 56.0f,
                                              "plus", p::kHudText, p::kButtonGreen);
            return &rect->GetGameObject();
        }};
}

// Returns the cart's component and hands its rect back through cartRect, because the panel needs
// the object to show or hide. A null catalogue gives a working cart with no limitations in its
// list.
OrderCartManager* BuildCart(engine::RectTransform* card, engine::RectTransform*& cartRect,
                            const SupplyCatalogue* supplies) {
    // The same top offset and, at 980 - 140 = 840, the same height as the menus, so the cart lines
    // up with the menu beside it.
    cartRect =
        ui::Node("OrderCart", card, ui::kTopRight, {-30.0f, -110.0f}, {kCartWidth, kShopCard.y - 140.0f});
    ui::AddRounded(*cartRect, p::kCardRow.WithAlpha(0.6f), 28.0f);
    auto* cart = cartRect->GetGameObject().AddComponent<OrderCartManager>();
    Text("CartTitle", cartRect, ui::kTop, {0.0f, -20.0f}, {400.0f, 56.0f}, "Cart", ui::kBodyText + 4.0f,
         engine::Label::Align::Center, true);
    // The list is 980 - 420 = 560 high, and five lines take 5 * 96 + 4 * 10 = 520. The rest of the
    // cart's height is for the title above, and the total and the two buttons below.
    engine::RectTransform* content = ui::Node("OrderCartManager.content", cartRect, ui::kTop, {0.0f, -90.0f},
                                              {kCartLine.x, kShopCard.y - 420.0f});
    auto* list = content->GetGameObject().AddComponent<engine::GridLayoutGroup>();
    list->cellSize = kCartLine;
    list->spacing = {0.0f, 10.0f};
    list->columnCount = 1;
    cart->content = &content->GetGameObject();
    // The cart gets the recipe for a line and no line itself, so the list is empty at first, in
    // keeping with the "$ 0" below.
    cart->cartOrderUI = CartLinePrefab();
    cart->totalPriceText =
        Text("OrderCartManager.totalPriceText", cartRect, ui::kBottom, {0.0f, 140.0f}, {400.0f, 56.0f}, "$ 0",
             ui::kBodyText + 4.0f, engine::Label::Align::Center, true);
    cart->clearButton = ui::MakeButton("OrderCartManager.clearButton", cartRect, ui::kBottom,
                                       {-110.0f, 56.0f}, kCardButton, p::kButtonRed, "CLEAR", "trash");
    cart->buyButton = ui::MakeButton("OrderCartManager.buyButton", cartRect, ui::kBottom, {110.0f, 56.0f},
                                     kCardButton, p::kButtonGreen, "BUY", "coin");
    // Each limit pairs an item with its number, and the catalogue's order is kept.
    if (supplies) {
        for (const auto& limit : supplies->limitations)
            cart->limitations.push_back({limit.item, limit.limit});
    }
    return cart;
}

// ---------------------------------------------------------------- [SECTION] The shop screen
// "Type.field" -> "owner.field" for the object and everything below it.
void RenameFields(engine::GameObject& object, const std::string& owner) {
    // The first dot splits the owner from the field. A name without a dot, such as "Caption",
    // stays as it is, but the walk still goes on to its children.
    const size_t dot = object.Name().find('.');
    // The dot is kept as part of the field: with the owner "Fish", "Type.button" becomes
    // "Fish.button". Running it again with another owner simply replaces the first part once more.
    if (dot != std::string::npos) object.SetName(owner + object.Name().substr(dot));
    for (engine::Transform* child : object.GetTransform().Children())
        RenameFields(child->GetGameObject(), owner);
}

engine::Button* MenuButton(const std::string& name, engine::RectTransform* card, int index,
                           const std::string& caption, const std::string& icon) {
    // y points up from the card's top, so later buttons lie lower: index 0 is at -130 and index 4
    // at -130 - 520 = -650. That last one ends at -760, well inside the 980 high card.
    const float y = kMenuButtonTop - kMenuButtonStep * static_cast<float>(index);
    return ui::MakeButton(name, card, ui::kTopLeft, {40.0f, y}, kMenuButton, p::kButtonGreen, caption, icon);
}

engine::RectTransform* MenuArea(const std::string& name, engine::RectTransform* card, float width) {
    // From -110 down by 840 ends at -950, which leaves 30 to the card's bottom edge. All the menus
    // use this one spot, so no more than one should be active at a time.
    return ui::Node(name, card, ui::kTopLeft, {kMenuLeft, kMenuTop}, {width, 840.0f});
}

// Appends to the catalogue's list instead of replacing it, so two calls can fill one OrderItems:
// the furniture menu's two strips do this.
void FillEntries(OrderItems& catalogue, engine::RectTransform* grid,
                 const std::vector<SupplyCatalogue::ShopEntry>& entries) {
    for (const auto& shop : entries) {
        // An entry without supply data or without an item is left out altogether, leaving no empty
        // cell in the grid.
        if (shop.entry && shop.entry->item) catalogue.orderItems.push_back(BuildEntry(shop, grid));
    }
}

// A horizontal strip of entries in two rows that scrolls when it is wider than the menu.
engine::GameObject* FurnitureStrip(const std::string& name, engine::RectTransform* menu,
                                   OrderItems& catalogue,
                                   const std::vector<SupplyCatalogue::ShopEntry>& entries) {
    // Two rows and the gap between them: 2 * 340 + 16 = 696.
    const Vector2 size{kMenuWidthWithCart, 2.0f * kEntry.y + kEntryGap.y};
    engine::RectTransform* view = ui::Node(name, menu, ui::kTop, {0.0f, -110.0f}, size);
    // It draws nothing; it gives the whole strip, gaps between the cards included, a surface for
    // the pointer to drag.
    ui::AddImage(*view, Color::Clear(), engine::Image::Shape::Rectangle, true);
    auto* scroll = view->GetGameObject().AddComponent<engine::ScrollView>();
    engine::RectTransform* viewport = engine::ui::CreateUIObject(name + "Viewport", view);
    // Set before SetViewportOffsets, which works on the scroll view's viewport. The two anchors
    // after it stretch the viewport over the strip's full height.
    scroll->viewport = viewport;
    scroll->SetViewportOffsets(0.0f, 0.0f);
    viewport->anchorMin.y = 0.0f;
    viewport->anchorMax.y = 1.0f;
    // Half the entries, rounded up: seven give four columns, with one cell of the second row
    // empty. An empty list gives 0, and the max makes it one column so that the width below stays
    // positive.
    const int columns = std::max(1, static_cast<int>((entries.size() + 1) / 2));
    // Four columns make 4 * 290 + 3 * 15 = 1205, wider than the 900 of the view, so the strip
    // scrolls. Up to six entries make three columns, which fit exactly.
    const float width = columns * kEntry.x + (columns - 1) * kEntryGap.x;
    engine::RectTransform* content = engine::ui::CreateUIObject(name + "Content", viewport);
    // Anchored to the middle of the left edge, so the strip opens at its first column and extends
    // to the right.
    content->Place({0.0f, 0.5f}, {}, {width, size.y});
    auto* grid = content->GetGameObject().AddComponent<engine::GridLayoutGroup>();
    grid->cellSize = kEntry;
    grid->spacing = kEntryGap;
    grid->columnCount = columns;
    scroll->content = content;
    FillEntries(catalogue, content, entries);
    return &view->GetGameObject();
}

// What BuildShop hands to BuildSupplies for linking to the managers. The pointers refer to
// components in the scene and own nothing; all four are set by the time BuildShop returns.
struct Shop {
    OrderComputerUI* ui = nullptr;
    OrderItems* ingredients = nullptr;
    OrderItems* furniture = nullptr;
    OrderCartManager* cart = nullptr;
};

// Builds the whole screen inactive, with the ingredients menu and the restaurant tab as the open
// ones. The panel's last* fields have to name exactly those, because they record what is on show.
// A null catalogue gives the same screen without supply entries.
Shop BuildShop(RestaurantBuild& build, const SupplyCatalogue* supplies) {
    Shop shop;
    engine::RectTransform* canvas =
        ui::ScreenCanvas("SupplyShop", &build.interfaceRoot->GetTransform(), kShopSort);
    engine::RectTransform* screen = ui::Fill("OrderComputerUI.ui", canvas);
    ui::Backdrop(*screen);
    OrderComputerUI* panel = screen->GetGameObject().AddComponent<OrderComputerUI>();
    panel->panelName = "OrderComputerUI";
    panel->ui = &screen->GetGameObject();
    shop.ui = panel;
    engine::RectTransform* card = ui::Card("Card", screen, kShopCard);
    // On a 4:3 screen or a phone held upright the card is wider than the screen: it shrinks to fit,
    // its close button with it.
    CentreFit* fit = card->GetGameObject().AddComponent<CentreFit>();
    fit->panel = card;
    fit->margin = kShopMargin;
    Text("Title", card, ui::kTopLeft, {40.0f, -36.0f}, {kMenuButton.x, 70.0f}, "Supplies", ui::kTitleText,
         engine::Label::Align::Center, true);
    // Measured from the card's centre: 900 - 57.6 = 842.4 across and 490 - 57.6 = 432.4 up. With
    // half a button, 48, added, it stops 9.6 short of the card's edges.
    panel->closeButton =
        ui::IconButton("OrderComputerUI.closeButton", card, ui::kCenter,
                       {kShopCard.x * 0.5f - kCloseSize * 0.6f, kShopCard.y * 0.5f - kCloseSize * 0.6f},
                       kCloseSize, "close", p::kHudText, p::kButtonRed);

    panel->ingredientsButton =
        MenuButton("OrderComputerUI.ingredientsButton", card, 0, "Ingredients", "pasta");
    panel->furnitureButton = MenuButton("OrderComputerUI.furnitureButton", card, 1, "Furniture", "table");
    panel->packsButton = MenuButton("OrderComputerUI.packsButton", card, 2, "Packs", "money-bag");
    panel->recipeButton = MenuButton("OrderComputerUI.recipeButton", card, 3, "Recipes", "dish-spaghetti");
    panel->workerButton = MenuButton("OrderComputerUI.workerButton", card, 4, "Workers", "chef");

    // Ingredients: three columns of entries beside the cart.
    engine::RectTransform* ingredients =
        MenuArea("OrderComputerUI.ingredientsMenu", card, kMenuWidthWithCart);
    shop.ingredients = ingredients->GetGameObject().AddComponent<OrderItems>();
    engine::RectTransform* grid =
        EntryGrid("IngredientEntries", ingredients, {0.0f, 0.0f}, {kMenuWidthWithCart, 840.0f}, 3);
    if (supplies) FillEntries(*shop.ingredients, grid, supplies->ingredientsShop);
    panel->ingredientsMenu = &ingredients->GetGameObject();

    // Furniture: the restaurant's and the kitchen's tabs over a scrolling strip each.
    engine::RectTransform* furniture = MenuArea("OrderComputerUI.furnitureMenu", card, kMenuWidthWithCart);
    // One list for the whole furniture menu: the restaurant strip's entries come first and the
    // kitchen strip's after them.
    shop.furniture = furniture->GetGameObject().AddComponent<OrderItems>();
    // The tabs sit 10 to either side of the menu's middle: half a tab, 150, and 10 more put their
    // centres at -160 and 160.
    panel->restaurantFurnitureButton =
        ui::MakeButton("OrderComputerUI.restaurantFurnitureButton", furniture, ui::kTop,
                       {-kTab.x * 0.5f - 10.0f, -10.0f}, kTab, p::kButtonGreen, "Restaurant", "table");
    panel->kitchenFurnitureButton =
        ui::MakeButton("OrderComputerUI.kitchenFurnitureButton", furniture, ui::kTop,
                       {kTab.x * 0.5f + 10.0f, -10.0f}, kTab, p::kButtonGreen, "Kitchen", "pan");
    // Used when there is no catalogue: both strips are still built, so the panel's scroll view
    // pointers are set in any case.
    static const std::vector<SupplyCatalogue::ShopEntry> none;
    panel->restaurantFurnitureScrollView =
        FurnitureStrip("OrderComputerUI.restaurantFurnitureScrollView", furniture, *shop.furniture,
                       supplies ? supplies->restaurantFurniture : none);
    panel->kitchenFurnitureScrollView =
        FurnitureStrip("OrderComputerUI.kitchenFurnitureScrollView", furniture, *shop.furniture,
                       supplies ? supplies->kitchenFurniture : none);
    // Both strips occupy the same place under the tabs, so one has to be off. The two lines after
    // it record the other as the current one.
    panel->kitchenFurnitureScrollView->SetActive(false);
    panel->lastScrollView = panel->restaurantFurnitureScrollView;
    panel->lastButton = panel->restaurantFurnitureButton;
    // The kitchen tab is dimmed by hand to match its hidden strip, since no tab has been pressed
    // yet at this point.
    if (engine::Image* tab = panel->kitchenFurnitureButton->GetGameObject().GetComponent<engine::Image>())
        tab->color.a = OrderComputerUI::kDimmedTabAlpha;
    panel->furnitureMenu = &furniture->GetGameObject();
    furniture->GetGameObject().SetActive(false);

    // Recipes: the recipe shop's entries.
    engine::RectTransform* recipes = MenuArea("OrderComputerUI.recipeMenu", card, kMenuWidth);
    // Cells are larger here than in the other menus: four columns take 4 * 300 + 3 * 20 = 1260 of
    // the 1400 width, and two rows take 780 of the 840 height.
    engine::RectTransform* packGrid = ui::Fill("RecipeEntries", recipes);
    auto* packLayout = packGrid->GetGameObject().AddComponent<engine::GridLayoutGroup>();
    packLayout->cellSize = {300.0f, 380.0f};
    packLayout->spacing = {20.0f, 20.0f};
    packLayout->columnCount = 4;
    if (const MenuCatalogue* menu = LoadedMenu()) {
        for (const RecipePackData& pack : menu->recipePacks) {
            // Seven entries of one build: each goes by its dish ("SpagettiNapolitenPack.button").
            FoodRecipePack* entry = BuildRecipePackEntry(pack, packGrid);
            // Both tests are needed: the build may return no entry, and a pack without a dish has
            // no name to give, so its widgets keep the names they were built with.
            if (entry && pack.food) RenameFields(entry->GetGameObject(), pack.food->name + "Pack");
        }
    }
    panel->recipeMenu = &recipes->GetGameObject();
    recipes->GetGameObject().SetActive(false);
    // The packs and workers menus are filled by the shop step (restaurant_shop.cpp).
    for (auto [field, name] : {std::pair{&OrderComputerUI::packsMenu, "OrderComputerUI.packsMenu"},
                               std::pair{&OrderComputerUI::workerMenu, "OrderComputerUI.workerMenu"}}) {
        engine::RectTransform* menu = MenuArea(name, card, kMenuWidth);
        // The field is a pointer to a member of the panel, so one loop body sets both menus.
        panel->*field = &menu->GetGameObject();
        menu->GetGameObject().SetActive(false);
    }

    engine::RectTransform* cartRect = nullptr;
    shop.cart = BuildCart(card, cartRect, supplies);
    panel->cart = &cartRect->GetGameObject();
    // The ingredients menu is the one left active; the other four were switched off as they were
    // made. If another menu is to open first, change both its active state and this field.
    panel->lastMenu = panel->ingredientsMenu;
    // Switched off through the root, last of all, so what is active or hidden inside stays as set
    // above for when the screen opens.
    screen->GetGameObject().SetActive(false);
    return shop;
}

// ---------------------------------------------------------------- [SECTION] The delivery card
OrderDeliveryCanvas* BuildDeliveryCard(RestaurantBuild& build) {
    // Needs build.hud with a RectTransform on it, so the HUD has to be built before this step.
    engine::RectTransform* hud = build.hud->GetComponent<engine::RectTransform>();
    engine::RectTransform* holder = ui::Fill("OrderDeliveryCanvas", hud);
    // The component sits on the holder and not on the card, so hiding the card leaves the object
    // that controls it active.
    auto* canvas = holder->GetGameObject().AddComponent<OrderDeliveryCanvas>();
    engine::RectTransform* card =
        ui::Node("OrderDeliveryCanvas.ui", holder, ui::kTopRight, kDeliveryCardPosition, kDeliveryCard);
    ui::AddRounded(*card, p::kHudPill, 30.0f, true);
    // On a tall phone the buttons beside the settings button move under it, where the card stands:
    // the card then drops a row with the bar, so it never covers the shop and inventory buttons.
    BelowTopBar* follow = holder->GetGameObject().AddComponent<BelowTopBar>();
    follow->widget = card;
    // The same constant the card was placed with: this is the spot that any drop below the top bar
    // is counted from, so the two must not differ.
    follow->authoredPosition = kDeliveryCardPosition;
    engine::RectTransform* icon = ui::Node("Icon", card, ui::kLeft, {30.0f, 22.0f}, {80.0f, 80.0f});
    ui::AddIcon(*icon, "box", p::kInk, p::kBadge);
    canvas->timerText =
        Text("OrderDeliveryCanvas.timerText", card, ui::kLeft, {14.0f, -44.0f}, {112.0f, 44.0f}, "",
             ui::kBodyText - 6.0f, engine::Label::Align::Center, true, p::kHudText);
    canvas->adButton = ui::MakeButton("OrderDeliveryCanvas.adButton", card, ui::kRight, {-140.0f, 0.0f},
                                      {190.0f, 100.0f}, kAdvertGold, "SKIP", "star");
    // Centred on the skip button: 140 + 95 and 203 + 32 both give 235 from the right edge.
    engine::RectTransform* loading =
        ui::Node("OrderDeliveryCanvas.loadingCircle", card, ui::kRight, {-203.0f, 0.0f}, {64.0f, 64.0f});
    engine::Image* ring = ui::AddImage(*loading, p::kHudText, engine::Image::Shape::Ring);
    ring->ringThickness = 8.0f;
    loading->GetGameObject().SetActive(false);
    canvas->loadingCircle = &loading->GetGameObject();
    canvas->energyButton = ui::MakeButton("OrderDeliveryCanvas.energyButton", card, ui::kRight,
                                          {-20.0f, 0.0f}, {104.0f, 100.0f}, p::kExpBlue, "", "energy");
    canvas->ui = &card->GetGameObject();
    // Hides the card alone; the holder with its two components stays on.
    card->GetGameObject().SetActive(false);
    return canvas;
}

// ---------------------------------------------------------------- [SECTION] Delivery and truck
OrderManager* BuildDeliveries(RestaurantBuild& build, const SupplyCatalogue* supplies) {
    // Needs the street and the managers' object, so BuildStreet has to run before BuildSupplies.
    engine::Transform* street = &build.street->GetTransform();
    engine::GameObject* point = Builder::Group("DeliveryPoint", street, kDeliveryPoint);
    engine::GameObject* root = Builder::Group("Deliveries", street);
    auto* orders =
        engine::CreateObject("OrderManager", &build.managers->GetTransform())->AddComponent<OrderManager>();
    orders->firstOrderTimeInSeconds = kFirstOrderSeconds;
    orders->spawnPoint = point;
    if (supplies) {
        // One copy of the kit is shared by all the templates, so they do not lean on the build
        // object, which is passed in only for the time of the building.
        auto kit = std::make_shared<const SceneKit>(build.kit);
        for (const auto& t : supplies->orderItems)
            orders->orderItems.push_back({BoxTemplate(kit, t.asset, t.item), t.item, t.asset});
    }
    // Every delivered box goes under "Deliveries"; a box is saved into the box store and named by
    // its template and saveIndex, so it keeps its name across a restart.
    engine::Ref<engine::GameObject> deliveries = root;
    // Held by a shared pointer because the callback captures by value and cannot change its own
    // captures; the count also stays one count if the callback is copied.
    auto counter = std::make_shared<int>(0);
    orders->onBoxDelivered = [deliveries, counter](int, engine::GameObject& box) {
        // The reference is tested on each delivery: if the "Deliveries" group is gone, the box
        // keeps its current parent and is still saved and named.
        if (deliveries) box.GetTransform().SetParent(&deliveries->GetTransform(), true);
        if (Box* saved = box.GetComponent<Box>()) {
            // Save has to come first, since the name taken next includes the save index.
            saved->Save();
            saved->TakeSavedName();
        } else {
            // For objects without a Box component. One counter serves all items, so the suffixes
            // run 0, 1, 2 across different names and two names never end up the same through a
            // shared number.
            box.SetName(box.Name() + std::to_string((*counter)++));
        }
    };
    return orders;
}

OrderTruck* BuildTruck(RestaurantBuild& build) {
    Builder b(build.kit);
    const Materials& m = b.Mat();
    engine::Transform* street = &build.street->GetTransform();
    const float y = L::kStreetLevel;
    // The marker and the truck have the same place and heading. The yaw of 90 degrees turns local
    // +z, the cab's end, towards +x, the way from -45 to 45.
    engine::GameObject* start =
        Builder::Group("TruckStart", street, {kTruckFromX, y, kTruckLane}, {0.0f, 90.0f, 0.0f});
    engine::GameObject* stop = Builder::Group("TruckStorage", street, {kTruckStopX, y, kTruckLane});
    engine::GameObject* away = Builder::Group("TruckAway", street, {kTruckToX, y, kTruckLane});
    engine::GameObject* truck =
        Builder::Group("OrderTruck", street, {kTruckFromX, y, kTruckLane}, {0.0f, 90.0f, 0.0f});
    engine::Transform* t = &truck->GetTransform();
    b.Shape("Cargo", t, b.Mesh().box, m.linen, {0.0f, 1.5f, -0.6f}, {2.1f, 2.2f, 3.6f});
    b.Shape("Cab", t, b.Mesh().box, m.bottleGreen, {0.0f, 1.15f, 1.8f}, {2.0f, 1.6f, 1.3f});
    // The cab's front face is at 1.8 + 0.65 = 2.45, and the pane, 0.02 thick around 2.46, lies
    // right on it.
    b.Shape("Windscreen", t, b.Mesh().box, m.windowGlass, {0.0f, 1.45f, 2.46f}, {1.8f, 0.6f, 0.02f});
    // The cylinder stands upright by default, so 90 degrees about z lays its axis across the
    // truck. The centre's height of 0.42 is half the 0.84 diameter, which puts the wheels on the
    // road.
    for (float x : {-0.95f, 0.95f})
        for (float z : {-1.6f, 1.7f})
            b.Shape("Wheel", t, b.Mesh().cylinder, m.steelDark, {x, 0.42f, z}, {0.84f, 0.3f, 0.84f},
                    {0.0f, 0.0f, 90.0f});
    auto* component = truck->AddComponent<OrderTruck>();
    component->startPoint = start;
    // Mind the names: storagePoint is the halt beside the delivery point, at x -3, and stopPoint
    // is the far end of the drive, at x 45.
    component->storagePoint = stop;
    component->stopPoint = away;
    // Hidden at the start of its lane until a delivery needs it.
    truck->SetActive(false);
    return component;
}

}  // namespace

// ---------------------------------------------------------------- [SECTION] The step
void BuildSupplies(RestaurantBuild& build) {
    // May be null. The desk, the shop, the card and the truck are built all the same; only the
    // entries, the cart's limits and the box templates are missing then.
    const SupplyCatalogue* supplies = LoadedSupplies();
    OrderComputerEntry* entry = BuildDesk(build);
    Shop shop = BuildShop(build, supplies);
    // The links run both ways: the panel knows the desk's entry, the manager knows the panel and
    // its two lists, and the entry gets the manager. This is why the manager is made after both.
    shop.ui->orderComputerEntry = entry;

    auto* manager = engine::CreateObject("OrderComputerManager", &build.managers->GetTransform())
                        ->AddComponent<OrderComputerManager>();
    manager->ui = shop.ui;
    manager->ingredientOrderItems = shop.ingredients;
    manager->furnitureOrderItems = shop.furniture;
    entry->orderComputer = manager;
    // The shortcut sits in the settings button's group, so it hides with the other on-screen buttons.
    if (engine::Button* settings = build.settingsButton.Get()) {
        // The settings button has to have a parent with a RectTransform. Without a settings button
        // there is no shortcut, and the shop is reached from the desk.
        auto* group =
            settings->GetTransform().Parent()->GetGameObject().GetComponent<engine::RectTransform>();
        manager->screenButtonForShop =
            ui::IconButton("OrderComputerManager.screenButtonForShop", group, ui::kTopRight,
                           kShortcutPosition, kShortcutSize, "cart", p::kHudText, p::kHudPill);
        // The top bar keeps the day pill clear of it, and moves it under the settings on a tall phone.
        if (TopBarLayout* bar = engine::World::Current().FindComponent<TopBarLayout>(true)) {
            // The bar gets the same position the button was created with, as its place beside the
            // settings button.
            if (auto* rect = manager->screenButtonForShop->GetComponent<engine::RectTransform>())
                bar->AddButtonBesideSettings(*rect, kShortcutPosition);
        }
    }

    // Without a registry or its order components the parts are still built and linked to each
    // other; only the registration at the end is skipped.
    OrderComponents* holder = build.registry ? build.registry->orderComponents.Get() : nullptr;
    OrderManager* orders = BuildDeliveries(build, supplies);
    OrderDeliveryCanvas* card = BuildDeliveryCard(build);
    BuildTruck(build);
    if (holder) {
        // Filled last, when all four parts exist, so this step never leaves the holder half set.
        holder->orderManager = orders;
        holder->orderDeliveryCanvas = card;
        holder->orderCartManager = shop.cart;
        holder->orderComputerManager = manager;
    }
}

}  // namespace game::scene
