// [SECTION] Adding   [SECTION] Changing lines   [SECTION] Total and buying   [SECTION] Queries
#include "supplies/order_cart_manager.h"

#include <algorithm>

#include "economy/simulation_money_manager.h"
#include "engine/core/math.h"
#include "engine/storage/format.h"
#include "frame/registries.h"
#include "services/vibrations.h"
#include "supplies/order_in_chart_ui.h"
#include "supplies/order_manager.h"
#include "supplies/shop_services.h"

namespace game {

// Wires the two buttons and the balance listener. The listener skips a hidden cart, because
// OnEnable works out the total again when the cart is shown.
void OrderCartManager::OnCreate() {
    if (buyButton) buyClicked = buyButton->onClick.Subscribe([this] { GiveOrders(); });
    if (clearButton) clearClicked = clearButton->onClick.Subscribe([this] { ClearOrders(); });
    // The buy button follows the balance while the cart is open (a sale at the counter, a gift).
    moneyChanged = SimulationMoneyManager::moneyChanged.Subscribe([this] {
        if (GetGameObject().ActiveInHierarchy()) FindTotalPrice();
    });
}

void OrderCartManager::OnEnable() {
    FindTotalPrice();
}

// ---------------------------------------------------------------- [SECTION] Adding
int OrderCartManager::LimitOf(const OrderItemData& data) const {
    // The first entry for this very item data wins, and its limit is capped at kMaxCount; an item
    // without an entry gets kMaxCount.
    for (const Limitations& l : limitations) {
        if (l.data == &data) return std::min(l.limit, kMaxCount);
    }
    return kMaxCount;
}

void OrderCartManager::ShowLimitNotice(int limit) const {
    ShopNotice(kLimitNotice + std::to_string(limit), kNoticeSeconds);
}

// Adds packs to the item's line, or starts a line when there is none. A request over the limit
// fills the line up to it and shows the notice: with a limit of 10 and 8 in the cart, asking for 5
// gives 13, so 2 are added. A line already at the limit gets only the notice.
void OrderCartManager::AddNewOrder(const OrderItemData& data, uint8_t totalCount) {
    if (totalCount == 0) return;
    Orders* line = FindLine(data.itemName);
    const int have = line ? line->count : 0;
    const int limit = LimitOf(data);
    if (have + totalCount > limit) {
        // Topped up to the limit a pack at a time; the request as asked is not added.
        if (have < limit) {
            if (!line) {
                CreateLine(data, 1, false);
                // CreateLine returns nothing and grows the vector, which may move its elements, so
                // the new line is looked up by name.
                line = FindLine(data.itemName);
            }
            while (line && line->count < limit) {
                ++line->count;
                if (line->orderInChartUI) line->orderInChartUI->IncreaseTotalCount(1);
            }
            // CreateLine counted a single pack in the total, so it is worked out again after the
            // top-up.
            FindTotalPrice();
        }
        ShowLimitNotice(limit);
        return;
    }
    if (line) {
        line->count = static_cast<uint8_t>(have + totalCount);
        if (line->orderInChartUI) line->orderInChartUI->IncreaseTotalCount(totalCount);
        FindTotalPrice();
        return;
    }
    CreateLine(data, totalCount, false);
}

// Skips the limit and does not merge with a line of the same name, so names can repeat in the
// cart. The overloads that take a widget can tell such lines apart.
void OrderCartManager::AddNewOrderForTutorial(const OrderItemData& data, uint8_t totalCount) {
    if (totalCount == 0) return;
    CreateLine(data, totalCount, true);
}

void OrderCartManager::CreateLine(const OrderItemData& data, uint8_t count, bool tutorial) {
    // A line's price is for a whole pack: 12 units at 0.5 each make 6.
    const float packPrice = data.unitPurchasePrice * static_cast<float>(data.itemCount);
    Orders line{data.itemName, packPrice, count, {}, {}, &data};
    // Without a widget prefab the line is still added and counted, so code that uses a line's
    // widget must check it first.
    if (cartOrderUI) {
        engine::GameObject* widget =
            engine::Instantiate(cartOrderUI, content ? &content->GetTransform() : nullptr);
        line.ui = widget;
        if (auto* lineUI = widget->GetComponentInChildren<OrderInChartUI>(true)) {
            lineUI->orderCartManager = this;
            lineUI->Initialize(data.itemName, packPrice, count, &data);
            if (tutorial) lineUI->ClosePlusButtons();
            line.orderInChartUI = lineUI;
        }
    }
    orders.push_back(std::move(line));
    // Runs after the push, since a widget's name comes from its line's position in the vector.
    NumberLines();
    FindTotalPrice();
}

namespace {
// "CartLine3.minusButton" -> "CartLine<place>.minusButton", down the line's widgets.
void NameLine(engine::Transform& t, const std::string& line) {
    for (engine::Transform* child : t.Children()) {
        engine::GameObject& object = child->GetGameObject();
        // For the place name "CartLine2", "CartLine3.minusButton" keeps its part from the dot on
        // and becomes "CartLine2.minusButton". Objects without the prefix or a dot keep their
        // names, but their children are still visited.
        const size_t dot = object.Name().find('.');
        if (object.Name().starts_with(OrderCartManager::kLineName) && dot != std::string::npos)
            object.SetName(line + object.Name().substr(dot));
        NameLine(*child, line);
    }
}
}  // namespace

// Names count from 0 and follow the order of the lines. After the middle one of three goes,
// CartLine2 becomes CartLine1, while CartLine0 already fits and is skipped.
void OrderCartManager::NumberLines() {
    for (size_t i = 0; i < orders.size(); ++i) {
        engine::GameObject* ui = orders[i].ui.Get();
        if (!ui) continue;
        const std::string name = kLineName + std::to_string(i);
        if (ui->Name() == name) continue;
        ui->SetName(name);
        NameLine(ui->GetTransform(), name);
    }
}

void OrderCartManager::DestroyLineWidget(Orders& line) {
    if (engine::GameObject* ui = line.ui.Get()) {
        // Gone at the frame's end; until then its name must not answer for a line that stays.
        ui->SetName("RemovedCartLine");
        NameLine(ui->GetTransform(), "RemovedCartLine");
        engine::Destroy(ui);
    }
}

// ---------------------------------------------------------------- [SECTION] Changing lines
OrderCartManager::Orders* OrderCartManager::FindLine(const std::string& name) {
    for (Orders& line : orders) {
        if (line.name == name) return &line;
    }
    return nullptr;
}

OrderCartManager::Orders* OrderCartManager::FindLine(const OrderInChartUI& widget) {
    for (Orders& line : orders) {
        if (line.orderInChartUI.Get() == &widget) return &line;
    }
    return nullptr;
}

namespace {
void Increase(OrderCartManager::Orders* line) {
    // A null line or one at kMaxCount is left alone; the callers work out the total either way.
    if (line && line->count < OrderCartManager::kMaxCount) ++line->count;
}
}  // namespace

void OrderCartManager::IncreaseAnOrderCount(const std::string& name) {
    Increase(FindLine(name));
    FindTotalPrice();
}

void OrderCartManager::IncreaseAnOrderCount(const OrderInChartUI& line) {
    Increase(FindLine(line));
    FindTotalPrice();
}

void OrderCartManager::DecreaseAnOrderCount(const std::string& name) {
    Orders* line = FindLine(name);
    if (!line) return;
    // The count is unsigned, so taking one from 0 would wrap round to a large number.
    if (line->count > 0) --line->count;
    // The last pack takes the line with it. RemoveLine works out the total itself, so only the
    // other branch has to; the line's index is its distance from the start of the vector.
    if (line->count == 0)
        RemoveLine(static_cast<size_t>(line - orders.data()));
    else
        FindTotalPrice();
}

void OrderCartManager::DecreaseAnOrderCount(const OrderInChartUI& widget) {
    Orders* line = FindLine(widget);
    if (!line) return;
    if (line->count > 0) --line->count;
    if (line->count == 0)
        RemoveLine(static_cast<size_t>(line - orders.data()));
    else
        FindTotalPrice();
}

void OrderCartManager::RemoveOrder(const std::string& name) {
    if (Orders* line = FindLine(name)) RemoveLine(static_cast<size_t>(line - orders.data()));
}

void OrderCartManager::RemoveOrder(const OrderInChartUI& widget) {
    if (Orders* line = FindLine(widget)) RemoveLine(static_cast<size_t>(line - orders.data()));
}

void OrderCartManager::RemoveLine(size_t index) {
    if (index >= orders.size()) return;
    // The widget goes first, because the handle to it is lost once the line is erased.
    DestroyLineWidget(orders[index]);
    orders.erase(orders.begin() + static_cast<std::ptrdiff_t>(index));
    NumberLines();
    FindTotalPrice();
}

void OrderCartManager::ClearOrders() {
    // Only touches the widgets, so the vector does not change under the loop; the lines go
    // afterwards in one step.
    for (Orders& line : orders) DestroyLineWidget(line);
    orders.clear();
    FindTotalPrice();
    Vibrations::Light(false);
}

// ---------------------------------------------------------------- [SECTION] Total and buying
void OrderCartManager::FindTotalPrice() {
    float sum = 0.0f;
    for (const Orders& line : orders) sum += line.price * static_cast<float>(line.count);
    // Rounded once after adding up, so small float errors do not decide whether the money is
    // enough. Two packs at 6.25 and three at 1.10 make 15.8, and a balance of exactly that is
    // enough.
    totalPrice = engine::RoundToCents(sum);
    if (totalPriceText) totalPriceText->text = "$ " + engine::FormatGeneral(totalPrice);
    if (buyButton) buyButton->interactable = ShopMoney() >= totalPrice;
}

void OrderCartManager::GiveOrders() {
    // Brings totalPrice up to date before it is compared and charged.
    FindTotalPrice();
    // The button is off while the money is short; a click that reaches here anyway pays nothing.
    if (ShopMoney() < totalPrice) return;
    if (OrderManager* queue = ShopOrders()) {
        // A line of 3 packs makes three calls for one box each; a line without item data queues
        // nothing.
        for (const Orders& line : orders) {
            // Every pack is its own order of one box, chained behind the one before.
            for (int n = 0; line.data && n < line.count; ++n) queue->PlaceOrder(line.name, 1, *line.data);
        }
    }
    // Charged in one sum and before ClearOrders, which sets totalPrice back to 0; the other way
    // round nothing would be paid.
    if (SimulationMoneyManager* money = FromGame(&GameRegistry::moneyManager))
        money->IncreaseMoneyAndWrite(-totalPrice, GetTransform().Position(), true, true);
    ClearOrders();
}

// ---------------------------------------------------------------- [SECTION] Queries
bool OrderCartManager::HasLineOfAsset(const char* assetName) const {
    const OrderManager* queue = ShopOrders();
    if (!queue) return false;
    for (const Orders& line : orders) {
        if (queue->AssetNameOf(line.data) == assetName) return true;
    }
    return false;
}

bool OrderCartManager::TutorialSpagettiAddedToOrder() const {
    return HasLineOfAsset("RawSpagettiOrderData");
}
bool OrderCartManager::TutorialTomatoSauceAddedToOrder() const {
    return HasLineOfAsset("TomatoSauceOrderData");
}
bool OrderCartManager::TutorialParsleyAddedToOrder() const {
    return HasLineOfAsset("ParsleyOrderData");
}

}  // namespace game
