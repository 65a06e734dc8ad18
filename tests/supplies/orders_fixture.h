// A small delivery fixture: the scene registry with its order holder, a queue of four box
// templates (index 3 is the 60 s item, index 1 a 30 s one), the delivery card, and the wall clock
// standing at 2026-01-05 10:00:00. Launch() builds the world; Relaunch() builds it again on the
// same preference store, as a restart does.
#pragma once

#include <memory>
#include <string>

#include "engine/core/log.h"
#include "engine/core/world.h"
#include "engine/physics/collider.h"
#include "engine/physics/rigidbody.h"
#include "engine/storage/format.h"
#include "engine/ui/canvas.h"
#include "engine/ui/rect_transform.h"
#include "frame/registries.h"
#include "services/test_env.h"
#include "supplies/order_delivery_canvas.h"
#include "supplies/order_item.h"
#include "supplies/order_manager.h"

namespace supplies_test {

using namespace engine;
using namespace game;

inline DateTime At(int hour, int minute, int second) {
    return DateTime{2026, 1, 5, hour, minute, second};
}

struct OrdersFixture {
    game_test::Sandbox sandbox;
    std::unique_ptr<World> world;
    OrderManager* manager = nullptr;
    OrderDeliveryCanvas* canvas = nullptr;
    OrderItemData items[4];
    int boxesMade = 0;

    OrdersFixture() {
        const char* names[4] = {"Meat", "Mushroom", "Parsley", "Spaghetti"};
        const float seconds[4] = {45.0f, 30.0f, 20.0f, 60.0f};
        for (int i = 0; i < 4; ++i) {
            items[i].itemName = names[i];
            items[i].deliveryTimeInSeconds = seconds[i];
        }
        WallClock::Override(At(10, 0, 0));
    }
    ~OrdersFixture() {
        world.reset();
        WallClock::ClearOverride();
    }

    OrderItemData& Spaghetti() { return items[3]; }

    // The first order's delay is 10 s; `firstOrderDone` skips it, as for a player who ordered before.
    void Launch(bool firstOrderDone = true) {
        if (firstOrderDone && !Prefs::HasKey("FirstDeliveryOrder")) Prefs::SetInt("FirstDeliveryOrder", 1);
        world = std::make_unique<World>();
        CreationBatch batch;
        auto* scene = CreateObject("SceneComponents")->AddComponent<SimulationSceneComponents>();
        auto* holder = CreateObject("OrderComponents")->AddComponent<OrderComponents>();
        scene->orderComponents = holder;

        RectTransform* root = ui::CreateUIObject("Canvas");
        root->GetGameObject().AddComponent<Canvas>();
        canvas = root->GetGameObject().AddComponent<OrderDeliveryCanvas>();
        RectTransform* card = ui::CreateUIObject("Card", root);
        canvas->ui = &card->GetGameObject();
        canvas->timerText = ui::CreateUIObject("Timer", card)->GetGameObject().AddComponent<Label>();
        canvas->adButton = ui::CreateUIObject("Ad", card)->GetGameObject().AddComponent<Button>();
        canvas->loadingCircle = &ui::CreateUIObject("Loading", card)->GetGameObject();
        card->GetGameObject().SetActive(false);
        holder->orderDeliveryCanvas = canvas;

        manager = CreateObject("OrderManager")->AddComponent<OrderManager>();
        manager->firstOrderTimeInSeconds = 10.0f;
        manager->spawnPoint = CreateObject("DeliveryPoint");
        for (OrderItemData& item : items) {
            const OrderItemData* data = &item;
            manager->orderItems.push_back({Prefab{item.itemName + "Box",
                                                  [this, data](Transform* parent) {
                                                      GameObject* box =
                                                          CreateObject(data->itemName + "Box", parent);
                                                      box->AddComponent<BoxCollider>()->SetEnabled(false);
                                                      box->AddComponent<OrderItem>()->data = data;
                                                      ++boxesMade;
                                                      return box;
                                                  }},
                                           data, item.itemName + "OrderData"});
        }
        holder->orderManager = manager;
    }
    // Launch, then the first frame (the queue loads and its first check runs).
    void Start(bool firstOrderDone = true) {
        Launch(firstOrderDone);
        world->Step(game_test::kFrame);
    }
    void Relaunch() {
        world.reset();
        Start();
    }

    void Step(float seconds) { game_test::StepSeconds(*world, seconds); }
    // The clock moves and one frame runs; the check that falls in the next second delivers.
    void Clock(double seconds) {
        WallClock::Advance(seconds);
        Step(1.0f);
    }
    int Pending() const {
        int n = 0;
        for (const auto& o : manager->orders) n += o.delivered ? 0 : 1;
        return n;
    }
    std::string Due(size_t i) const { return FormatOrderDateTime(manager->orders.at(i).deliveryTime); }
};

}  // namespace supplies_test
