// [SECTION] Placing and speeding up   [SECTION] The delivery check   [SECTION] Saving and loading
// [SECTION] Queries
#include "supplies/order_manager.h"

#include <charconv>
#include <cstdlib>

#include "engine/core/log.h"
#include "engine/physics/collider.h"
#include "engine/physics/rigidbody.h"
#include "engine/storage/prefs.h"
#include "frame/registries.h"
#include "supplies/order_delivery_canvas.h"

namespace game {

namespace {

using engine::DateTime;
using engine::WallClock;

OrderDeliveryCanvas* Canvas() {
    return FromScene(&SceneRegistry::orderComponents, &OrderComponents::orderDeliveryCanvas);
}

int64_t SecondsUntil(const DateTime& due, const DateTime& now) {
    return due.ToUnixSeconds() - now.ToUnixSeconds();
}

// A whole number that fills `text` exactly ("1", "255"; not "1x", " 1" or "").
bool ReadWhole(std::string_view text, int& out) {
    int value = 0;
    const auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), value);
    if (ec != std::errc() || end != text.data() + text.size() || text.empty()) return false;
    out = value;
    return true;
}

}  // namespace

// ---------------------------------------------------------------- [SECTION] Placing and speeding up
void OrderManager::PlaceOrder(const std::string& itemName, int quantity, const OrderItemData& data) {
    const int index = FindIndexOfItemInList(itemName);
    if (index < 0 || quantity < 1 || quantity > kMaxQuantity) {
        // Only an item with a box template can be delivered; the shop offers no other.
        engine::Log::Error("Supply order refused: \"" + itemName + "\" x" + std::to_string(quantity) +
                           " has no box to deliver");
        return;
    }
    const DateTime now = WallClock::Now();
    // The chain counts from the last order's due time; with nothing pending (or a time that does
    // not read) it starts now.
    DateTime base;
    if (!engine::ParseOrderDateTime(engine::Prefs::GetString(timeSaveKey), base)) {
        SaveTime(now);
        base = now;
    }
    DateTime due = base.AddSeconds(data.deliveryTimeInSeconds);
    if (!engine::Prefs::HasKey(firstDeliveryOrder)) {
        engine::Prefs::SetInt(firstDeliveryOrder, 1);
        due = now.AddSeconds(firstOrderTimeInSeconds);
    }
    orders.push_back(Order{itemName, quantity, due, false, index});
    SaveTime(due);
    SaveOrders();
    nearestOrder = GetClosestDeliveryOrder();
    ShowCard();
}

void OrderManager::ShowCard() {
    OrderDeliveryCanvas* canvas = Canvas();
    const Order* nearest = NearestOrder();
    if (!canvas || !nearest) return;
    canvas->OpenUI();
    // The countdown shows at once, not only from the next check.
    canvas->ChangeTimer(GetTimeUntilDelivery(*nearest));
}

void OrderManager::SpeedUpNearestOrderAndSave() {
    if (nearestOrder < 0 || nearestOrder >= static_cast<int>(orders.size())) return;
    Order& nearest = orders[static_cast<size_t>(nearestOrder)];
    if (nearest.delivered) return;
    const DateTime now = WallClock::Now();
    const int64_t skipped = SecondsUntil(nearest.deliveryTime, now);
    if (skipped > 0) {
        // The whole chain moves by the time skipped, so the gaps between deliveries stay; nothing
        // becomes due before now. "OrderTime" stays: a new order still queues behind the old last.
        for (Order& order : orders) {
            if (order.delivered) continue;
            DateTime moved = order.deliveryTime.AddSeconds(-static_cast<double>(skipped));
            if (moved < now) moved = now;
            order.deliveryTime = moved;
        }
    }
    SaveOrders();
}

// ---------------------------------------------------------------- [SECTION] The delivery check
void OrderManager::OnStart() {
    LoadOrders();
    checkRoutine = StartRoutine(CheckForDeliveredOrders());
    nearestOrder = GetClosestDeliveryOrder();
    ShowCard();
}

engine::Routine OrderManager::CheckForDeliveredOrders() {
    for (;;) {
        CheckOnce();
        co_await engine::WaitSeconds(kCheckSeconds);
    }
}

void OrderManager::CheckOnce() {
    // Phase 1: orders delivered by the previous pass leave the list.
    const size_t before = orders.size();
    std::erase_if(orders, [](const Order& o) { return o.delivered; });
    if (orders.size() != before && nearestOrder >= 0) nearestOrder = GetClosestDeliveryOrder();
    // Phase 2: every due order is delivered, in list order.
    const DateTime now = WallClock::Now();
    for (size_t i = 0; i < orders.size(); ++i) {
        if (!orders[i].delivered && SecondsUntil(orders[i].deliveryTime, now) <= 0) DeliverOrder(orders[i]);
    }
    // Phase 3: the card counts down to the nearest.
    if (const Order* nearest = NearestOrder()) {
        if (OrderDeliveryCanvas* canvas = Canvas()) canvas->ChangeTimer(GetTimeUntilDelivery(*nearest));
    }
}

void OrderManager::DeliverOrder(Order& order) {
    order.delivered = true;
    const bool known = order.indexInList >= 0 && order.indexInList < static_cast<int>(orderItems.size()) &&
                       orderItems[static_cast<size_t>(order.indexInList)].box;
    if (!known) {
        engine::Log::Error("Supply order \"" + order.itemName + "\" has no box template; nothing delivered");
    }
    for (int i = 0; known && i < order.quantity; ++i) {
        const engine::Vector3 position =
            spawnPoint ? spawnPoint->GetTransform().Position() : engine::Vector3{};
        const engine::Quaternion rotation =
            spawnPoint ? spawnPoint->GetTransform().Rotation() : engine::Quaternion::Identity();
        engine::GameObject* box =
            engine::Instantiate(orderItems[static_cast<size_t>(order.indexInList)].box, position, rotation);
        const SimulationGameComponents* game = SimulationGameComponents::Instance();
        box->SetLayer(game ? game->interactableObjectLayer : kInteractableObjectLayer);
        if (auto* collider = box->GetComponent<engine::BoxCollider>()) collider->SetEnabled(true);
        // A body of its own, so the box drops onto the pavement and the ones before it.
        if (!box->GetComponent<engine::Rigidbody>()) box->AddComponent<engine::Rigidbody>();
        // The box store, the stocker and the onboarding hear of the box through this hook.
        if (onBoxDelivered) onBoxDelivered(order.indexInList, *box);
    }
    nearestOrder = GetClosestDeliveryOrder();
    OrderDeliveryCanvas* canvas = Canvas();
    if (nearestOrder < 0) {
        if (canvas) canvas->CloseUI();
        DeleteTime();
    } else {
        ShowCard();
    }
}

std::string OrderManager::GetTimeUntilDelivery(const Order& order) const {
    int64_t span = SecondsUntil(order.deliveryTime, WallClock::Now());
    if (span < 0) span = 0;
    return engine::FormatZeroPadded(static_cast<long>(span / 60), 2) + ":" +
           engine::FormatZeroPadded(static_cast<long>(span % 60), 2);
}

void OrderManager::OnAppPause(bool paused) {
    if (paused) SaveOrders();
}

void OrderManager::OnAppQuit() {
    SaveOrders();
}

// ---------------------------------------------------------------- [SECTION] Saving and loading
std::string OrderManager::SavedText() const {
    std::string text;
    for (const Order& order : orders) {
        if (order.delivered) continue;
        if (!text.empty()) text += ';';
        text += order.itemName + '|' + std::to_string(order.quantity) + '|' +
                engine::FormatOrderDateTime(order.deliveryTime) + '|' + std::to_string(order.indexInList);
    }
    return text;
}

void OrderManager::SaveOrders() {
    engine::Prefs::SetString(ordersSaveKey, SavedText());
    engine::Prefs::Flush();
}

void OrderManager::LoadOrders() {
    // The saved queue is the whole queue: an order placed before this ran was saved into it.
    orders.clear();
    nearestOrder = -1;
    const std::string text = engine::Prefs::GetString(ordersSaveKey);
    size_t start = 0;
    while (start <= text.size()) {
        size_t end = text.find(';', start);
        if (end == std::string::npos) end = text.size();
        const std::string_view entry = std::string_view(text).substr(start, end - start);
        start = end + 1;
        if (entry.empty()) continue;
        std::string_view parts[4];
        size_t count = 0;
        size_t from = 0;
        for (;;) {
            const size_t bar = entry.find('|', from);
            const std::string_view part =
                entry.substr(from, bar == std::string_view::npos ? bar : bar - from);
            if (count < 4) parts[count] = part;
            ++count;
            if (bar == std::string_view::npos) break;
            from = bar + 1;
        }
        const std::string quoted = "\"" + std::string(entry) + "\"";
        if (count != 4) {
            engine::Log::Warning("Supply order " + quoted + " skipped: it has " + std::to_string(count) +
                                 " parts, not 4");
            continue;
        }
        Order order;
        order.itemName = std::string(parts[0]);
        // The template is found by name: a saved index may point at another item after an update.
        order.indexInList = FindIndexOfItemInList(order.itemName);
        if (order.indexInList < 0) {
            engine::Log::Warning("Supply order " + quoted + " skipped: no such item");
            continue;
        }
        if (!ReadWhole(parts[1], order.quantity) || order.quantity < 1 || order.quantity > kMaxQuantity) {
            engine::Log::Warning("Supply order " + quoted + " skipped: the quantity is not 1 to 255");
            continue;
        }
        if (!engine::ParseOrderDateTime(parts[2], order.deliveryTime)) {
            // It was paid for: rather early than never.
            engine::Log::Warning("Supply order " + quoted + ": the time does not read; delivered now");
            order.deliveryTime = WallClock::Now();
        }
        orders.push_back(std::move(order));
        if (end == text.size()) break;
    }
}

void OrderManager::SaveTime(const engine::DateTime& time) {
    engine::Prefs::SetString(timeSaveKey, engine::FormatOrderDateTime(time));
}

void OrderManager::DeleteTime() {
    engine::Prefs::DeleteKey(timeSaveKey);
}

// ---------------------------------------------------------------- [SECTION] Queries
int OrderManager::GetClosestDeliveryOrder() const {
    const DateTime now = WallClock::Now();
    int best = -1;
    int64_t bestRemainder = 0;
    for (size_t i = 0; i < orders.size(); ++i) {
        if (orders[i].delivered) continue;
        const int64_t remainder = SecondsUntil(orders[i].deliveryTime, now);
        if (remainder <= 0) continue;
        if (best < 0 || remainder < bestRemainder) {
            best = static_cast<int>(i);
            bestRemainder = remainder;
        }
    }
    return best;
}

const OrderManager::Order* OrderManager::NearestOrder() const {
    if (nearestOrder < 0 || nearestOrder >= static_cast<int>(orders.size())) return nullptr;
    return &orders[static_cast<size_t>(nearestOrder)];
}

int OrderManager::FindIndexOfItemInList(const std::string& name) const {
    for (size_t i = 0; i < orderItems.size(); ++i) {
        if (orderItems[i].data && orderItems[i].data->itemName == name) return static_cast<int>(i);
    }
    return -1;
}

const std::string& OrderManager::AssetNameOf(const OrderItemData* data) const {
    static const std::string none;
    for (const OrderItemTemplate& t : orderItems) {
        if (data && t.data == data) return t.assetName;
    }
    return none;
}

namespace {
template <typename Pred>
bool AnyOrder(const std::vector<OrderManager::Order>& orders, Pred pred) {
    for (const auto& order : orders) {
        if (pred(order.indexInList)) return true;
    }
    return false;
}
}  // namespace

bool OrderManager::TutorialParsleyOrdered() const {
    return AnyOrder(orders, [](int i) { return i == kParsleyIndex; });
}
bool OrderManager::TutorialSpagettiOrdered() const {
    return AnyOrder(orders, [](int i) { return i == kRawSpagettiIndex; });
}
bool OrderManager::TutorialTomatoSauceOrdered() const {
    return AnyOrder(orders, [](int i) { return i == kTomatoSauceIndex; });
}
bool OrderManager::TutorialOneOfBedsOrdered() const {
    return AnyOrder(orders, [](int i) { return i >= kFirstTableIndex && i <= kLastTableIndex; });
}

}  // namespace game
