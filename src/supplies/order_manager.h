// OrderManager: the delivery queue of the supply orders. Every pack bought becomes an Order due
// its item's delivery time after the previous order's due time (or after the moment of ordering
// when nothing is pending). A check once a second delivers every due order as boxes at the
// delivery point. The queue runs on the wall clock (engine::WallClock), also while the game is
// closed, and is kept in the preference store under "Orders".
//
// Saved form: the pending orders, "itemName|quantity|deliveryTime|indexInList" joined by ";",
// the time as FormatOrderDateTime writes it. Reading validates every entry: one that does not read
// is logged and skipped; a known item whose time does not read is delivered at once (it was paid
// for); indexInList is re-derived from the name. An unreadable "OrderTime" counts as absent.
//
// Lifecycle: creation starts nothing; the after-creation step loads the queue and starts the check,
// whose first pass runs at once (orders that fell due while the game was closed arrive then).
#pragma once

#include <functional>
#include <string>
#include <vector>

#include "engine/core/routine.h"
#include "engine/core/world.h"
#include "engine/storage/format.h"
#include "menu/order_item_data.h"

namespace game {

class OrderManager : public engine::Component {
  public:
    static constexpr float kCheckSeconds = 1.0f;  // between two delivery checks, scaled time
    static constexpr int kMaxQuantity = 255;      // boxes in one saved order
    // Places in orderItems the onboarding relies on.
    static constexpr int kParsleyIndex = 2;
    static constexpr int kRawSpagettiIndex = 3;
    static constexpr int kTomatoSauceIndex = 4;
    static constexpr int kFirstTableIndex = 6;
    static constexpr int kLastTableIndex = 10;

    struct Order {
        std::string itemName;
        int quantity = 1;               // boxes to deliver
        engine::DateTime deliveryTime;  // due, wall clock
        bool delivered = false;
        int indexInList = -1;  // the item's template in orderItems, -1 when none
    };

    // A box template and the item it carries (what the template's OrderItem holds), so the queue
    // can find a template by item without building one.
    struct OrderItemTemplate {
        engine::Prefab box;
        const OrderItemData* data = nullptr;
        std::string assetName;  // the item's asset name ("RawSpagettiOrderData"): shop entries go by it
    };

    std::vector<OrderItemTemplate> orderItems;  // scene data, in the order the onboarding relies on
    std::vector<Order> orders;                  // in order of placement
    int nearestOrder = -1;  // index into orders of the pending order due soonest, -1 for none
    std::string ordersSaveKey = "Orders";
    std::string timeSaveKey = "OrderTime";
    std::string firstDeliveryOrder = "FirstDeliveryOrder";
    float firstOrderTimeInSeconds = 0.0f;  // seconds: the very first order of the game
    engine::Ref<engine::GameObject> spawnPoint;

    // Called with indexInList for every box created (the onboarding hears of its deliveries).
    std::function<void(int indexInList, engine::GameObject& box)> onBoxDelivered;

    void OnStart() override;
    void OnAppPause(bool paused) override;
    void OnAppQuit() override;

    void PlaceOrder(const std::string& itemName, int quantity, const OrderItemData& data);
    void SpeedUpNearestOrderAndSave();
    // Index of the pending order due soonest in the future, -1 for none.
    int GetClosestDeliveryOrder() const;
    // "mm:ss" until the order is due: whole minutes (not wrapped at an hour), then seconds.
    std::string GetTimeUntilDelivery(const Order& order) const;
    void SaveOrders();
    void LoadOrders();
    void SaveTime(const engine::DateTime& time);
    void DeleteTime();
    int FindIndexOfItemInList(const std::string& name) const;
    // The asset name of the template carrying `data`; empty for none.
    const std::string& AssetNameOf(const OrderItemData* data) const;
    void DeliverOrder(Order& order);
    // One pass of the check: drop delivered orders, deliver the due ones, refresh the card's timer.
    void CheckOnce();

    const Order* NearestOrder() const;

    bool TutorialParsleyOrdered() const;
    bool TutorialSpagettiOrdered() const;
    bool TutorialTomatoSauceOrdered() const;
    bool TutorialOneOfBedsOrdered() const;

    // The saved form of the pending orders.
    std::string SavedText() const;

  private:
    // Opens the delivery card on the nearest order, when there is one.
    void ShowCard();
    engine::Routine CheckForDeliveredOrders();
    engine::RoutineHandle checkRoutine;
};

}  // namespace game
