/*
 * Carries the payment line across a restart: Save turns the line's customers into JSON records,
 * and InitializeCustomers turns the records back into customers. Restoring goes in three phases:
 * check the records, place the bodies, then start their payment tasks after a delay, with
 * rejoining holding the bodies in between. Bodies and dishes are stored as list indices, so both
 * lists must keep their order between saving and loading. CustomerList is rebuilt in both
 * directions and ends up holding the last snapshot or the records really restored.
 */
#include "checkout/service_point_save_load.h"

#include <algorithm>
#include <cstdint>

#include "customers/customer_ai.h"
#include "customers/customer_spawner.h"
#include "customers/line.h"
#include "engine/core/log.h"
#include "engine/nav/nav_agent.h"
#include "engine/storage/files.h"
#include "engine/storage/json.h"
#include "frame/registries.h"
#include "frame/save_files.h"
#include "menu/food_list.h"

namespace game {

namespace {

FoodList* Foods() {
    return FromScene(&SceneRegistry::foodComponents, &FoodComponents::foodList);
}

// An unusable file goes aside before the line starts empty, so the next save cannot bury it.
void Refuse(const std::string& path, const std::string& why) {
    // KeepAside runs while the message is being built, so the log line also carries its result.
    engine::Log::Error("JSON couldn't loaded: " + why + "; " + engine::KeepAside(path));
}

bool ReadRecord(const engine::Json& item, ServicePointSaveLoad::CustomerData& out) {
    if (!item.IsObject()) return false;
    const engine::Json* position = item.Find("position");
    const engine::Json* prefab = item.Find("prefabIndex");
    const engine::Json* food = item.Find("foodIndex");
    if (!position || !prefab || !food || !prefab->IsInteger() || !food->IsInteger()) return false;
    if (!engine::ReadVector3(*position, out.position)) return false;
    const int64_t p = prefab->AsInt64(), f = food->AsInt64();
    // The range is checked on the 64-bit values, before narrowing: 4294967296 would typically
    // shrink to 0 and pass as the first body. -1 is let through here because Save writes it for an
    // unknown body or dish; the caller decides what it means.
    if (p < -1 || p > INT32_MAX || f < -1 || f > INT32_MAX) return false;
    out.prefabIndex = static_cast<int>(p);
    out.foodIndex = static_cast<int>(f);
    return true;
}

}  // namespace

void ServicePointSaveLoad::OnCreate() {
    // A path set in the scene wins; the default is used only when none was given.
    if (savePath.empty()) savePath = SavePath(kFileName);
    if (PaymentLine* l = line.Get()) l->SetSaveLoad(*this, *this);
}

void ServicePointSaveLoad::OnAppPause(bool paused) {
    // Acts on going into pause only; coming back writes nothing.
    if (paused) Save();
}

void ServicePointSaveLoad::OnAppQuit() {
    Save();
}

// ---------------------------------------------------------------- Saving
void ServicePointSaveLoad::Save() {
    const PaymentLine* l = line.Get();
    const CustomerSpawner* s = spawner.Get();
    const FoodList* foods = Foods();
    CustomerList.clear();
    if (l && s) {
        // Records follow the order of the line, and restoring relies on that order to rebuild the
        // queue. References that no longer resolve are skipped.
        for (const auto& ref : l->Customers()) {
            const CustomerAI* customer = ref.Get();
            if (!customer) continue;
            CustomerData data;
            data.position = customer->GetTransform().Position();
            data.prefabIndex = s->GetCustomerIndexInList(customer->GetGameObject());
            data.foodIndex = foods && customer->orderedFood ? foods->IndexOf(customer->orderedFood) : -1;
            CustomerList.push_back(data);
        }
    }
    engine::Json list = engine::Json::Array();
    for (const CustomerData& data : CustomerList) {
        engine::Json record = engine::Json::Object();
        record["position"] = engine::FromVector3(data.position);
        record["prefabIndex"] = data.prefabIndex;
        record["foodIndex"] = data.foodIndex;
        list.Push(std::move(record));
    }
    engine::Json wrapper = engine::Json::Object();
    wrapper[kListKey] = std::move(list);
    if (!WriteWrapper(savePath, wrapper))
        engine::Log::Error("Save error: could not write \"" + savePath + "\"");
}

// ---------------------------------------------------------------- Restoring
void ServicePointSaveLoad::InitializeCustomers() {
    // Both lists start empty, so a repeated call does not add to what an earlier one left.
    CustomerList.clear();
    rejoining.clear();
    std::optional<engine::Json> wrapper = ReadWrapper(savePath, kListKey);
    if (!wrapper) {
        // ReadWrapper keeps aside whatever it cannot use, except an empty file: that goes too.
        const engine::ReadResult left = engine::ReadRegularFile(savePath);
        // A status of Read means a file is still in place after ReadWrapper gave up on it. When
        // there is no file at all, the line simply starts empty without an error.
        if (left.status == engine::ReadResult::Status::Read) Refuse(savePath, "the file is empty");
        return;
    }
    CustomerSpawner* s = spawner.Get();
    const FoodList* foods = Foods();
    if (!s || !foods) return;

    // Everything is checked before any body moves: a file that names a body or a dish that does
    // not exist, or one body twice, is not half applied.
    const engine::Json& items = *wrapper->Find(kListKey);
    std::vector<CustomerData> records;
    records.reserve(items.Size());
    for (size_t i = 0; i < items.Size(); ++i) {
        CustomerData data;
        if (!ReadRecord(items.At(i), data)) {
            Refuse(savePath, "record " + std::to_string(i) + " is not a customer");
            return;
        }
        // Skipping comes before the duplicate test, so several records with -1 do not count as one
        // body named twice.
        if (data.prefabIndex == -1) continue;  // a body the spawner did not know when it was saved
        // The size test must come first, as it guards the lookup: with 5 bodies index 4 is looked
        // up and index 5 is refused. An empty reference in the list is refused as well.
        const bool known = data.prefabIndex < static_cast<int>(s->AllCustomers().size()) &&
                           s->AllCustomers()[static_cast<size_t>(data.prefabIndex)];
        if (!known) {
            Refuse(savePath, "record " + std::to_string(i) + " names no customer");
            return;
        }
        if (!foods->At(data.foodIndex)) {
            Refuse(savePath, "record " + std::to_string(i) + " names no dish");
            return;
        }
        const bool twice = std::any_of(records.begin(), records.end(), [&](const CustomerData& r) {
            return r.prefabIndex == data.prefabIndex;
        });
        if (twice) {
            Refuse(savePath, "record " + std::to_string(i) + " names a customer twice");
            return;
        }
        records.push_back(data);
    }

    for (const CustomerData& data : records) {
        // The first pass has already shown that this index is in range and its reference is set,
        // so the body is used without a test.
        engine::GameObject* body = s->AllCustomers()[static_cast<size_t>(data.prefabIndex)].Get();
        CustomerAI* customer = body->GetComponent<CustomerAI>();
        // A body already back in play (seated from the tables' save) stays where it is.
        const bool pooled =
            std::any_of(s->customers.begin(), s->customers.end(),
                        [&](const engine::Ref<engine::GameObject>& b) { return b.Get() == body; });
        if (!customer || !pooled) {
            engine::Log::Warning("A saved customer of the payment line is already in play; left out");
            continue;
        }
        body->SetActive(true);
        engine::NavMeshAgent* agent = body->GetComponent<engine::NavMeshAgent>();
        // The agent is off while the body jumps to its saved place, so it takes up its work from
        // the new position instead of steering during the move.
        if (agent) agent->SetEnabled(false);
        body->GetTransform().SetPosition(data.position);
        if (agent) agent->SetEnabled(true);
        customer->orderedFood = foods->At(data.foodIndex);
        s->NewCustomerLoaded(*body);
        // Only bodies really placed are listed, so customers left out above appear in neither
        // list.
        CustomerList.push_back(data);
        rejoining.emplace_back(body);
    }
    if (rejoining.empty()) return;
    // The line is joined in the saved order, each with a bill drawn anew.
    Schedule(kRejoin, kRejoinDelaySeconds, [this] {
        for (const auto& ref : rejoining) {
            engine::GameObject* body = ref.Get();
            CustomerAI* customer = body ? body->GetComponent<CustomerAI>() : nullptr;
            // Things may have changed during the delay: a body that is gone, inactive or already
            // busy with a task is passed over, so a running task is not replaced.
            if (customer && body->ActiveInHierarchy() && !customer->task) customer->Payment();
        }
        rejoining.clear();
    });
}

}  // namespace game
