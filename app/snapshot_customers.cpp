// Snapshot sections "doorLine", "paymentLine", "customers", "tables", "takingOrder": the customers
// alive (in the spawner's order), the two lines head first, every table with its seats (each
// seat's customer with its table state and whether its order was taken), and the hold indicator
// of taking a table's orders.
#include "customers/customer_ai.h"
#include "customers/customer_components.h"
#include "customers/customer_spawner.h"
#include "customers/dish.h"
#include "customers/line.h"
#include "customers/restaurant_manager.h"
#include "customers/table.h"
#include "customers/table_task.h"
#include "customers/taking_order_canvas.h"
#include "frame/registries.h"
#include "snapshot_sections.h"

namespace app {

using engine::Json;

namespace {

// For references to components, whose path is reached through their game object. An empty
// reference gives JSON null, so the key stays in the entry.
template <typename T>
Json PathOrNull(const engine::Ref<T>& ref) {
    if (const T* target = ref.Get()) return target->GetGameObject().Path();
    return nullptr;
}

// A game object has its own Path, so it needs this overload. Overload resolution prefers a
// non-template function on an equal match, so references to game objects come here and not to the
// template.
Json PathOrNull(const engine::Ref<engine::GameObject>& ref) {
    if (const engine::GameObject* target = ref.Get()) return target->Path();
    return nullptr;
}

Json LinePaths(const game::Line* line) {
    Json out = Json::Array();
    // A missing line gives an empty array, the same as a line with nobody in it.
    if (!line) return out;
    for (const auto& c : line->Customers()) {
        // References that no longer resolve are skipped, so an index here is not always the place
        // in the line: with A, a vanished customer and B, the result is A and B, and B has index
        // 1.
        if (const game::CustomerAI* customer = c.Get()) out.Push(customer->GetGameObject().Path());
    }
    return out;
}

Json Customer(const game::CustomerAI& c) {
    Json out = Json::Object();
    out["path"] = c.GetGameObject().Path();
    // The task is tested before its name or state is asked for; with no task both fields are null.
    out["task"] = c.task ? Json(c.TaskName()) : Json(nullptr);
    out["state"] = c.task ? Json(c.StateName()) : Json(nullptr);
    out["food"] = c.orderedFood ? Json(game::DishAssetName(*c.orderedFood)) : Json(nullptr);
    out["seat"] = PathOrNull(c.seat);
    const game::TableTask_Customer* table = c.tableTask.Get();
    // Patience is asked for only while the table task is the customer's current task; otherwise -1
    // stands for "none". The line below turns negatives into null and keeps zero: 0 is written as
    // 0, so patience that has just run out differs from patience that does not apply.
    const float patience = table && c.task == table ? table->PatienceLeft() : -1.0f;
    out["patience"] = patience >= 0.0f ? Json(patience) : Json(nullptr);
    return out;
}

Json Table(const game::Table& t) {
    Json out = Json::Object();
    out["path"] = t.GetGameObject().Path();
    out["id"] = t.id;
    out["entry"] = PathOrNull(t.tableEntry);
    Json seats = Json::Array();
    for (const auto& s : t.seats) {
        const game::Seat* seat = s.Get();
        // A skipped seat leaves no gap, so positions in "seats" match those in the table's own
        // list only while every reference resolves.
        if (!seat) continue;
        Json one = Json::Object();
        // The flag and the customer reference are reported separately, neither derived from the
        // other, so a script can see when they disagree.
        one["empty"] = seat->empty;
        one["customer"] = PathOrNull(seat->currentCustomer);
        const engine::GameObject* body = seat->currentCustomer.Get();
        const game::CustomerAI* customer = body ? body->GetComponent<game::CustomerAI>() : nullptr;
        const game::TableTask_Customer* task = customer ? customer->tableTask.Get() : nullptr;
        // Having a table task is not enough, it must be the one running. A customer given this
        // seat but still busy with another task shows up under "customer" with "state" null and
        // "ordered" false.
        const bool atTable = task && customer->task == task;
        one["state"] = atTable ? Json(task->StateName()) : Json(nullptr);
        one["ordered"] = atTable && task->ordered;
        const engine::GameObject* plate = seat->dirtyPlate.Get();
        // A plate object that exists but is inactive counts as no dirty plate; a path appears only
        // for one that is active in the scene.
        one["dirtyPlate"] = plate && plate->ActiveInHierarchy() ? Json(plate->Path()) : Json(nullptr);
        // The seat's pop-up (an order wanted, a dish awaited) is on screen.
        const engine::Image* popUp = seat->popUpImage.Get();
        one["popUp"] = popUp && popUp->GetGameObject().ActiveInHierarchy();
        seats.Push(std::move(one));
    }
    out["seats"] = std::move(seats);
    return out;
}

}  // namespace

// Everything is reached through the scene components instance, so the world goes unused. The
// customer, table and order-taking parts each test their own component and can appear without the
// others.
void AddCustomerSections(engine::World& /*world*/, Json& out) {
    const game::SimulationSceneComponents* scene = game::SimulationSceneComponents::Instance();
    if (!scene) return;
    if (const game::CustomerComponents* cc = scene->customerComponents.Get()) {
        out["doorLine"] = LinePaths(cc->restaurantDoorLine.Get());
        out["paymentLine"] = LinePaths(cc->paymentLine.Get());
        Json customers = Json::Array();
        if (const game::CustomerSpawner* spawner = cc->customerSpawner.Get()) {
            for (const auto& body : spawner->AllCustomers()) {
                const engine::GameObject* b = body.Get();
                // The spawner's list can hold customers that are switched off; testing ActiveSelf
                // before fetching the component keeps them out of the snapshot.
                const game::CustomerAI* c =
                    b && b->ActiveSelf() ? b->GetComponent<game::CustomerAI>() : nullptr;
                if (c) customers.Push(Customer(*c));
            }
        }
        // Written even when there is no spawner, as an empty array; the key is absent only when
        // the customer components are.
        out["customers"] = std::move(customers);
    }
    if (const game::RestaurantManager* manager = scene->restaurantManager.Get()) {
        Json tables = Json::Array();
        for (const auto& t : manager->Tables()) {
            if (const game::Table* table = t.Get()) tables.Push(Table(*table));
        }
        out["tables"] = std::move(tables);
    }
    if (const game::UIComponents* ui = scene->uiComponents.Get()) {
        if (const game::TakingOrderCanvas* canvas = ui->takingOrderCanvas.Get()) {
            Json taking = Json::Object();
            taking["open"] = canvas->IsOpen();
            taking["fill"] = canvas->Fill();
            out["takingOrder"] = std::move(taking);
        }
    }
}

}  // namespace app
