// Snapshot sections "computer", "orders", "delivery" (the boxes have their own file).
#include <string>

#include "engine/storage/format.h"
#include "engine/storage/prefs.h"
#include "engine/ui/graphics.h"
#include "engine/ui/selectable.h"
#include "frame/registries.h"
#include "snapshot_sections.h"
#include "supplies/order_cart_manager.h"
#include "supplies/order_computer.h"
#include "supplies/order_delivery_canvas.h"
#include "supplies/order_in_chart_ui.h"
#include "supplies/order_item.h"
#include "supplies/order_items.h"
#include "supplies/order_manager.h"

namespace app {

using engine::Json;

namespace {

// A missing button reads as one that cannot be pressed, which spares the callers a null test.
bool Interactable(const engine::Ref<engine::Button>& button) {
    return button && button->IsInteractable();
}

// Returns the text only while the label's own object is switched on. ActiveSelf() looks at that
// object's flag alone, so a label under a hidden parent still gives its text. Missing and
// switched-off labels both give an empty string.
std::string LabelText(const engine::Ref<engine::Label>& label) {
    return label && label->GetGameObject().ActiveSelf() ? label->text : std::string();
}

// The field name of what the shop shows now ("ingredientsMenu"), empty for none.
std::string MenuName(const game::OrderComputerUI& ui) {
    const engine::GameObject* menu = ui.lastMenu.Get();
    // This return must come before the search: a null menu would otherwise equal the first menu
    // field that is unset and be given its name.
    if (!menu) return {};
    // Pairs the address of each reference in ui with its field name, so nothing is copied. The
    // menu shown is recognised by object identity; a menu outside this table gives an empty name.
    const std::pair<const engine::Ref<engine::GameObject>*, const char*> menus[] = {
        {&ui.ingredientsMenu, "ingredientsMenu"},
        {&ui.furnitureMenu, "furnitureMenu"},
        {&ui.packsMenu, "packsMenu"},
        {&ui.recipeMenu, "recipeMenu"},
        {&ui.workerMenu, "workerMenu"}};
    for (const auto& [field, name] : menus) {
        if (field->Get() == menu) return name;
    }
    return {};
}

// Same identity test as in MenuName. The leading null test keeps an unset lastScrollView from
// matching an unset field.
std::string ScrollViewName(const game::OrderComputerUI& ui) {
    const engine::GameObject* view = ui.lastScrollView.Get();
    if (view && view == ui.restaurantFurnitureScrollView.Get()) return "restaurantFurnitureScrollView";
    if (view && view == ui.kitchenFurnitureScrollView.Get()) return "kitchenFurnitureScrollView";
    return {};
}

// Adds to an object the caller owns, so several catalogues can share it. Entries are keyed by
// object name: if two have the same name, the one written later replaces the earlier.
void AddEntries(const game::OrderItems* catalogue, Json& entries) {
    if (!catalogue) return;
    for (const auto& ref : catalogue->orderItems) {
        const game::OrderItemUI* entry = ref.Get();
        // Entries without item data are skipped, because "advert" below reads through itemData.
        if (!entry || !entry->itemData) continue;
        Json e = Json::Object();
        e["count"] = static_cast<int>(entry->totalCount);
        e["totalText"] = LabelText(entry->totalPriceText);
        e["buy"] = Interactable(entry->buyButton);
        e["locked"] = entry->IsLocked();
        e["advert"] = entry->itemData->isRV;
        entries[entry->GetGameObject().Name()] = std::move(e);
    }
}

void AddComputer(const game::OrderComponents& orders, engine::World& world, Json& out) {
    const game::OrderComputerManager* manager = orders.orderComputerManager.Get();
    const game::OrderComputerUI* ui = manager ? manager->ui.Get() : nullptr;
    // A null ui also covers a missing manager, so manager can be used unchecked for the catalogues
    // further down.
    if (!ui) return;
    Json c = Json::Object();
    c["open"] = ui->IsOpen();
    const game::OrderComputerEntry* entry = ui->orderComputerEntry.Get();
    const game::SimulationGameComponents* registry = game::SimulationGameComponents::Instance();
    // The layer comes from the live registry if there is one, else from the built-in constant. The
    // computer is "targetable" while its entry object is on exactly that layer.
    const int layer = registry ? registry->interactableObjectLayer : game::kInteractableObjectLayer;
    c["targetable"] = entry && entry->GetGameObject().Layer() == layer;
    c["menu"] = MenuName(*ui);
    c["scrollView"] = ScrollViewName(*ui);
    Json cart = Json::Array();
    const game::OrderCartManager* cartManager = orders.orderCartManager.Get();
    const game::OrderManager* queue = orders.orderManager.Get();
    if (cartManager) {
        for (const auto& line : cartManager->orders) {
            Json l = Json::Object();
            // The conditional yields a temporary string, and binding it to a const reference keeps
            // it alive to the end of this loop pass.
            const std::string& asset = queue ? queue->AssetNameOf(line.data) : std::string();
            // Falls back to the line's own name when there is no order manager or it has no asset
            // name for the item.
            l["item"] = asset.empty() ? line.name : asset;
            l["count"] = static_cast<int>(line.count);
            l["priceText"] = line.orderInChartUI && line.orderInChartUI->priceText
                                 ? line.orderInChartUI->priceText->text
                                 : std::string();
            cart.Push(std::move(l));
        }
    }
    c["cart"] = std::move(cart);
    // Without a cart manager the totals read 0 and "", the button false and the cart an empty
    // array, so the keys are there in every case.
    c["total"] = cartManager ? cartManager->totalPrice : 0.0f;
    c["totalText"] =
        cartManager && cartManager->totalPriceText ? cartManager->totalPriceText->text : std::string();
    c["buyButton"] = cartManager && Interactable(cartManager->buyButton);
    Json entries = Json::Object();
    AddEntries(manager->ingredientOrderItems.Get(), entries);
    AddEntries(manager->furnitureOrderItems.Get(), entries);
    c["entries"] = std::move(entries);
    (void)world;
    out["computer"] = std::move(c);
}

void AddOrders(const game::OrderComponents& holder, Json& out) {
    const game::OrderManager* manager = holder.orderManager.Get();
    if (!manager) return;
    // Read once before the loop, so that the remaining times of all orders are measured from the
    // same moment.
    const int64_t now = engine::WallClock::Now().ToUnixSeconds();
    Json list = Json::Array();
    for (const auto& order : manager->orders) {
        Json o = Json::Object();
        // Supply items go by their asset names, as everywhere in the snapshot.
        const bool known =
            order.indexInList >= 0 && order.indexInList < static_cast<int>(manager->orderItems.size());
        // The index is used only after the range test above; a negative one cast to size_t would
        // become huge. With 3 items, index 2 gives the asset name, while 3 or -1 falls back to the
        // order's itemName.
        o["item"] =
            known ? manager->orderItems[static_cast<size_t>(order.indexInList)].assetName : order.itemName;
        o["quantity"] = order.quantity;
        o["due"] = engine::FormatOrderDateTime(order.deliveryTime);
        // Whole seconds until delivery, not clamped at zero: an order due at second 1000 reads 60
        // at second 940 and -60 at second 1060.
        o["remaining"] = static_cast<double>(order.deliveryTime.ToUnixSeconds() - now);
        o["delivered"] = order.delivered;
        list.Push(std::move(o));
    }
    out["orders"] = std::move(list);
}

void AddDelivery(const game::OrderComponents& holder, Json& out) {
    const game::OrderDeliveryCanvas* canvas = holder.orderDeliveryCanvas.Get();
    if (!canvas) return;
    Json d = Json::Object();
    d["open"] = canvas->IsOpen();
    d["timer"] = canvas->timerText ? canvas->timerText->text : std::string();
    const game::OrderManager* manager = holder.orderManager.Get();
    // The key belongs to the order manager; the literal stands in when there is none, so the saved
    // time can still be read.
    const std::string key = manager ? manager->timeSaveKey : std::string("OrderTime");
    // Asking for the key first lets a value that was never saved show as null, distinct from a
    // saved empty string.
    if (engine::Prefs::HasKey(key))
        d["orderTime"] = engine::Prefs::GetString(key);
    else
        d["orderTime"] = nullptr;
    out["delivery"] = std::move(d);
}

}  // namespace

void AddSupplySections(engine::World& world, Json& out) {
    const game::OrderComponents* holder = game::FromScene(&game::SceneRegistry::orderComponents);
    if (!holder) return;
    // Each helper tests for its own parts and returns quietly if they are missing, so one absent
    // section does not hold back the others.
    AddComputer(*holder, world, out);
    AddOrders(*holder, out);
    AddDelivery(*holder, out);
}

}  // namespace app
