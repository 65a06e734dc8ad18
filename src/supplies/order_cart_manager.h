// OrderCartManager: the supply shop's cart. It holds the packs chosen, enforces each item's
// purchase limit, shows the running total and, on buying, pays it and hands every pack to the
// delivery queue as its own order. It lives in memory only.
//
// Lines are changed through the line itself (the OrderInChartUI overloads), so that two lines of
// one name (advert items, tutorial items) each keep their own count. Counts are bytes: no line
// holds more than 255 packs, and asking for more is trimmed as a limit is.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "engine/core/event.h"
#include "engine/core/world.h"
#include "engine/ui/graphics.h"
#include "engine/ui/selectable.h"
#include "menu/order_item_data.h"

namespace game {

class OrderInChartUI;

class OrderCartManager : public engine::Component {
  public:
    static constexpr int kMaxCount = 255;          // packs in one line
    static constexpr float kNoticeSeconds = 3.0f;  // the limit notice, scaled time
    static constexpr const char* kLimitNotice = "You can not buy this item more than ";
    // Lines are named by place for scripted play: "CartLine0", its widgets "CartLine0.minusButton".
    static constexpr const char* kLineName = "CartLine";

    struct Orders {
        std::string name;    // the item's itemName
        float price = 0.0f;  // dollars for one pack
        uint8_t count = 0;   // packs
        engine::Ref<OrderInChartUI> orderInChartUI;
        engine::Ref<engine::GameObject> ui;
        const OrderItemData* data = nullptr;  // the item the line holds packs of
    };
    struct Limitations {
        const OrderItemData* data = nullptr;
        int limit = 0;  // the most packs of the item one cart may hold
    };

    engine::Ref<engine::GameObject> content;  // parent of the cart lines
    engine::Prefab cartOrderUI;               // one cart line
    std::vector<Orders> orders;
    std::vector<Limitations> limitations;  // scene data
    engine::Ref<engine::Button> buyButton;
    engine::Ref<engine::Button> clearButton;
    engine::Ref<engine::Label> totalPriceText;
    float totalPrice = 0.0f;  // dollars

    void OnCreate() override;
    void OnEnable() override;

    void AddNewOrder(const OrderItemData& data, uint8_t totalCount);
    void AddNewOrderForTutorial(const OrderItemData& data, uint8_t totalCount);
    // By name: the first line of that name.
    void IncreaseAnOrderCount(const std::string& name);
    void DecreaseAnOrderCount(const std::string& name);
    void RemoveOrder(const std::string& name);
    // By line: the line the widget shows.
    void IncreaseAnOrderCount(const OrderInChartUI& line);
    void DecreaseAnOrderCount(const OrderInChartUI& line);
    void RemoveOrder(const OrderInChartUI& line);
    void ClearOrders();
    void GiveOrders();
    void FindTotalPrice();

    // The most packs of `data` one line may hold: its first limitation, at most 255.
    int LimitOf(const OrderItemData& data) const;
    void ShowLimitNotice(int limit) const;

    bool TutorialSpagettiAddedToOrder() const;
    bool TutorialTomatoSauceAddedToOrder() const;
    bool TutorialParsleyAddedToOrder() const;

  private:
    Orders* FindLine(const std::string& name);
    Orders* FindLine(const OrderInChartUI& line);
    void CreateLine(const OrderItemData& data, uint8_t count, bool tutorial);
    bool HasLineOfAsset(const char* assetName) const;
    void RemoveLine(size_t index);
    void NumberLines();
    void DestroyLineWidget(Orders& line);
    engine::Subscription buyClicked;
    engine::Subscription clearClicked;
    engine::Subscription moneyChanged;
};

}  // namespace game
