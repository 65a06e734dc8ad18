// [SECTION] Text   [SECTION] Saving   [SECTION] Loading
#include "customers/table_save_load.h"

#include <algorithm>
#include <cmath>

#include "customers/customer_ai.h"
#include "customers/customer_spawner.h"
#include "customers/dish.h"
#include "customers/restaurant_manager.h"
#include "customers/table.h"
#include "customers/table_task.h"
#include "engine/core/log.h"
#include "engine/storage/files.h"
#include "engine/storage/json.h"
#include "frame/registries.h"
#include "frame/save_files.h"
#include "menu/food_list.h"

namespace game {

namespace {

using States = TableTask_Customer::States;
using engine::Json;

// The highest state number a save may hold. It relies on LoadedInTable being the last enumerator:
// a state added after it would be refused by ReadSeat. States are saved as plain numbers, so
// reordering them would change the meaning of existing saves.
constexpr int kLastState = static_cast<int>(States::LoadedInTable);

bool IsFinite(const engine::Vector3& v) {
    return std::isfinite(v.x) && std::isfinite(v.y) && std::isfinite(v.z);
}

// An int member, whole and within an int; false when missing or of another kind.
bool ReadInt(const Json& object, std::string_view key, int& out) {
    const Json* value = object.Find(key);
    if (!value || !value->IsNumber()) return false;
    const double d = value->AsDouble();
    // The range is tested on the double, because casting one that does not fit an int is
    // undefined. 2.5 fails the floor test, 3000000000 fails the upper bound, and NaN fails the
    // first test because it is unequal even to itself.
    if (d != std::floor(d) || d < -2147483648.0 || d > 2147483647.0) return false;
    out = static_cast<int>(d);
    return true;
}

// Names positions in the file, counted from 0, not table ids: the second seat of the first table
// is tables[0].seats[1].
std::string SeatName(size_t table, size_t seat) {
    return "tables[" + std::to_string(table) + "].seats[" + std::to_string(seat) + "]";
}

// One seat's record checked on its own; false (and why) when it cannot be restored.
bool ReadSeat(const Json& json, TableSaveLoad::SavedSeat& seat, std::string& why) {
    if (!json.IsObject()) {
        why = "is not an object";
        return false;
    }
    const Json* exist = json.Find("customerExist");
    if (!exist || !exist->IsBool()) {
        why = "has no \"customerExist\" true or false";
        return false;
    }
    seat.customerExist = exist->AsBool();
    // A free seat needs nothing more, so its other members may be missing or malformed without
    // causing a problem.
    if (!seat.customerExist) return true;
    if (!ReadInt(json, "customerPrefabIndex", seat.customerPrefabIndex) ||
        !ReadInt(json, "customerState", seat.customerState) ||
        !ReadInt(json, "orderedFoodIndex", seat.orderedFoodIndex)) {
        why = "lacks a whole \"customerPrefabIndex\", \"customerState\" or \"orderedFoodIndex\"";
        return false;
    }
    const Json* position = json.Find("customerPosition");
    const Json* euler = json.Find("customerEulerAngles");
    // Both vectors must have been read before IsFinite looks at them; the order of this chain
    // ensures that.
    if (!position || !euler || !engine::ReadVector3(*position, seat.customerPosition) ||
        !engine::ReadVector3(*euler, seat.customerEulerAngles) || !IsFinite(seat.customerPosition) ||
        !IsFinite(seat.customerEulerAngles)) {
        why = "has no finite \"customerPosition\" or \"customerEulerAngles\"";
        return false;
    }
    // Load casts this number straight to States, so anything outside the enumeration has to be
    // stopped here.
    if (seat.customerState < 0 || seat.customerState > kLastState) {
        why = "has the unknown customer state " + std::to_string(seat.customerState);
        return false;
    }
    // Only the lower bound can be checked from the text. The upper one depends on the spawner's
    // list and is tested in Load.
    if (seat.customerPrefabIndex < 0) {
        why = "has the customer index " + std::to_string(seat.customerPrefabIndex);
        return false;
    }
    // -1 is valid and stands for no dish, which is what Collect writes for a customer still
    // deciding.
    if (seat.orderedFoodIndex < -1) {
        why = "has the dish index " + std::to_string(seat.orderedFoodIndex);
        return false;
    }
    return true;
}

}  // namespace

// ---------------------------------------------------------------- [SECTION] Text
std::string TableSaveLoad::ToText(const SavedData& data) {
    Json tables = Json::Array();
    for (const SavedTable& table : data.tables) {
        Json seats = Json::Array();
        // Free seats are written too, with all their members, because a seat is identified only by
        // its place in the array.
        for (const SavedSeat& seat : table.seats) {
            Json one = Json::Object();
            one["customerExist"] = seat.customerExist;
            one["customerPrefabIndex"] = seat.customerPrefabIndex;
            one["customerState"] = seat.customerState;
            one["orderedFoodIndex"] = seat.orderedFoodIndex;
            one["customerPosition"] = engine::FromVector3(seat.customerPosition);
            one["customerEulerAngles"] = engine::FromVector3(seat.customerEulerAngles);
            seats.Push(std::move(one));
        }
        Json one = Json::Object();
        one["id"] = table.id;
        one["seats"] = std::move(seats);
        tables.Push(std::move(one));
    }
    Json wrapper = Json::Object();
    wrapper["tables"] = std::move(tables);
    return wrapper.Dump();
}

std::optional<TableSaveLoad::SavedData> TableSaveLoad::FromText(const std::string& text,
                                                                std::vector<std::string>& problems) {
    // An empty result means that no list could be had from the text at all. Damage inside the list
    // only adds to problems, and the remaining tables and seats are still returned.
    const std::optional<Json> listed = WrapperListFromText(text, "tables", problems);
    if (!listed) return std::nullopt;
    const Json* list = &*listed;
    SavedData data;
    data.tables.reserve(list->Size());
    for (size_t i = 0; i < list->Size(); ++i) {
        const Json& json = list->At(i);
        SavedTable table;
        const Json* seats = json.IsObject() ? json.Find("seats") : nullptr;
        if (!json.IsObject() || !ReadInt(json, "id", table.id) || !seats || !seats->IsArray()) {
            problems.push_back("tables[" + std::to_string(i) +
                               "] has no whole \"id\" and \"seats\" list: skipped");
            continue;
        }
        bool repeated = false;
        // The first table with an id wins, compared only with tables already accepted: of the ids
        // 0, 1, 1 the third entry is dropped.
        for (const SavedTable& earlier : data.tables) repeated = repeated || earlier.id == table.id;
        if (repeated) {
            problems.push_back("tables[" + std::to_string(i) + "] repeats the id " +
                               std::to_string(table.id) + ": skipped");
            continue;
        }
        table.seats.resize(seats->Size());
        for (size_t k = 0; k < seats->Size(); ++k) {
            std::string why;
            if (!ReadSeat(seats->At(k), table.seats[k], why)) {
                problems.push_back(SeatName(i, k) + " " + why + ": the seat stays free");
                // ReadSeat may have failed halfway with customerExist already true, so the record
                // is reset to a free seat. It is not erased, since that would move every later
                // seat to the wrong index.
                table.seats[k] = SavedSeat{};
            }
        }
        data.tables.push_back(std::move(table));
    }
    return data;
}

// ---------------------------------------------------------------- [SECTION] Saving
void TableSaveLoad::OnCreate() {
    // A path set beforehand is kept; the default only replaces an empty one.
    if (saveFilePath.empty()) saveFilePath = SavePath(kFileName);
}

void TableSaveLoad::OnStart() {
    // Tables claim their saved ids one by one through Load, so the check waits before it treats an
    // unclaimed id as lost.
    Schedule("CheckUnclaimedTables", kUnclaimedCheckSeconds, [this] { CheckUnclaimedTables(); });
}

void TableSaveLoad::CheckUnclaimedTables() {
    const SavedData* data = Loaded();
    if (!data) return;
    for (const SavedTable& table : data->tables) {
        if (std::find(claimedIds.begin(), claimedIds.end(), table.id) != claimedIds.end()) continue;
        const bool seated = std::any_of(table.seats.begin(), table.seats.end(),
                                        [](const SavedSeat& seat) { return seat.customerExist; });
        // An unclaimed table without customers loses nothing and is passed over silently.
        if (!seated) continue;
        engine::Log::Warning("\"" + saveFilePath + "\": no table has the id " + std::to_string(table.id) +
                             ": its customers are not restored");
        KeepFileAside();
    }
}

void TableSaveLoad::OnAppPause(bool paused) {
    // Mobile systems can end an app in the background without a quit call, so going to pause saves
    // as well. Resuming writes nothing.
    if (paused) Save();
}

void TableSaveLoad::OnAppQuit() {
    Save();
}

TableSaveLoad::SavedData TableSaveLoad::Collect() const {
    SavedData data;
    RestaurantManager* manager = restaurantManager.Get();
    if (!manager) return data;
    // Cleaning comes first because the saved id is the list index, not Table::id, which may date
    // from before a removal. With tables A, B and C and B destroyed, C is saved as 1, the id it
    // gets again when A and C are loaded in that order.
    manager->CheckTableListToClean();
    const CustomerSpawner* spawner = customerSpawner.Get();
    const FoodList* foods = FromScene(&SceneRegistry::foodComponents, &FoodComponents::foodList);
    const std::vector<engine::Ref<Table>>& tables = manager->Tables();
    data.tables.reserve(tables.size());
    for (size_t i = 0; i < tables.size(); ++i) {
        const Table* table = tables[i].Get();
        if (!table) continue;
        SavedTable saved;
        saved.id = static_cast<int>(i);
        saved.seats.reserve(table->seats.size());
        for (const engine::Ref<Seat>& s : table->seats) {
            SavedSeat seat;
            // A seat that is only reserved or holds just a dirty plate has no current customer and
            // is saved as free.
            const engine::GameObject* body = s ? s->currentCustomer.Get() : nullptr;
            const CustomerAI* customer = body ? body->GetComponent<CustomerAI>() : nullptr;
            const TableTask_Customer* task = customer ? customer->tableTask.Get() : nullptr;
            // Customers still walking to the table or angry are not saved as seated, and Load
            // skips the same two states.
            const bool seated = task && customer->task == task && task->State() != States::GoToTable &&
                                task->State() != States::Angry;
            // The body is saved by its index in the spawner's list, which Load uses to find it
            // again. Without a spawner the index stays -1 and the seat is saved as free.
            const int index = spawner && body ? spawner->GetCustomerIndexInList(*body) : -1;
            if (seated && index >= 0) {
                seat.customerExist = true;
                seat.customerState = static_cast<int>(task->State());
                seat.customerPrefabIndex = index;
                const int dish = foods && customer->orderedFood ? foods->IndexOf(customer->orderedFood) : -1;
                // The dish of a customer still deciding is not final, so -1 is written and
                // SeatCustomer picks one on loading.
                seat.orderedFoodIndex = task->State() == States::DecideOrder ? -1 : dish;
                seat.customerPosition = body->GetTransform().Position();
                seat.customerEulerAngles = body->GetTransform().EulerAngles();
            }
            saved.seats.push_back(seat);
        }
        data.tables.push_back(std::move(saved));
    }
    return data;
}

void TableSaveLoad::Save() {
    if (saveFilePath.empty()) return;
    // A file nobody has read yet is checked first, so an unusable one is kept aside, not written over.
    Loaded();
    // KeepFileAside may have set this flag during the Loaded call just above, so it has to be
    // tested after that call.
    if (holdWrites) {
        engine::Log::Error("\"" + saveFilePath +
                           "\" is not saved: an unusable copy could not be moved aside");
        return;
    }
    engine::AtomicWriteFile(saveFilePath, ToText(Collect()));
}

// ---------------------------------------------------------------- [SECTION] Loading
const TableSaveLoad::SavedData* TableSaveLoad::Loaded() {
    if (read) return loaded ? &*loaded : nullptr;
    // Set before any early return, so the file is read at most once and its problems are logged
    // once. Later calls return the cached data, or null if there was none.
    read = true;
    if (saveFilePath.empty()) return nullptr;
    engine::ReadResult file = engine::ReadRegularFile(saveFilePath);
    // No file is the normal case before the first save: it is not a problem, and nothing is moved
    // aside.
    if (file.status == engine::ReadResult::Status::Missing) return nullptr;
    std::vector<std::string> problems;
    if (file.status == engine::ReadResult::Status::Failed) {
        problems.push_back("could not be read: " + file.reason);
    } else {
        loaded = FromText(file.text, problems);
    }
    for (const std::string& problem : problems) engine::Log::Warning("\"" + saveFilePath + "\": " + problem);
    // A partly damaged file is both moved aside and used: with one bad seat among ten, the other
    // nine records are still returned.
    if (!problems.empty()) KeepFileAside();
    return loaded ? &*loaded : nullptr;
}

void TableSaveLoad::KeepFileAside() {
    // Loaded, Load and CheckUnclaimedTables can all end up here, but the file is moved only once.
    // A later move could take away a file that a save has written in the meantime.
    if (keptAside) return;
    keptAside = true;
    bool kept = false;
    const std::string where = engine::KeepAside(saveFilePath, &kept);
    engine::Log::Error("The save file \"" + saveFilePath + "\" could not be used whole; " + where);
    // What could not be moved must not be written over by the next save.
    if (!kept) holdWrites = true;
}

void TableSaveLoad::Load(int id) {
    const SavedData* data = Loaded();
    if (!data) return;
    // Claimed before the record is looked up, so an id counts as claimed even if its seats are
    // refused below. CheckUnclaimedTables then reports only ids that no table asked for.
    claimedIds.push_back(id);
    const SavedTable* saved = nullptr;
    for (const SavedTable& t : data->tables) {
        if (t.id == id) {
            saved = &t;
            break;
        }
    }
    RestaurantManager* manager = restaurantManager.Get();
    Table* table = nullptr;
    if (manager) {
        for (const engine::Ref<Table>& t : manager->Tables()) {
            if (t && t->id == id) {
                table = t.Get();
                break;
            }
        }
    }
    // A table without a saved record is normal, for example one placed after the last save, so
    // nothing is logged.
    if (!saved || !table) return;
    CustomerSpawner* spawner = customerSpawner.Get();
    const FoodList* foods = FromScene(&SceneRegistry::foodComponents, &FoodComponents::foodList);
    // The table may have a different number of seats than when it was saved: with four saved and
    // two present, only seats 0 and 1 are restored.
    const size_t count = std::min(saved->seats.size(), table->seats.size());
    for (size_t k = 0; k < count; ++k) {
        const SavedSeat& record = saved->seats[k];
        Seat* seat = table->seats[k].Get();
        if (!record.customerExist || !seat) continue;
        const auto state = static_cast<States>(record.customerState);
        if (state == States::GoToTable || state == States::Angry) continue;
        std::string why;
        // Without a spawner the reference holds an empty temporary list, which lives until the end
        // of this pass. The index test below then fails, and the customer is reported as not
        // existing.
        const auto& bodies =
            spawner ? spawner->AllCustomers() : std::vector<engine::Ref<engine::GameObject>>{};
        engine::GameObject* body = record.customerPrefabIndex < static_cast<int>(bodies.size())
                                       ? bodies[static_cast<size_t>(record.customerPrefabIndex)].Get()
                                       : nullptr;
        CustomerAI* customer = body ? body->GetComponent<CustomerAI>() : nullptr;
        const Food* dish = nullptr;
        if (record.orderedFoodIndex >= 0) dish = foods ? foods->At(record.orderedFoodIndex) : nullptr;
        // The first reason that applies is reported, and the missing customer must be tested first
        // because the next test uses its body. If two seats name the same customer, the first
        // activates the body and the second is refused as already in play.
        if (!customer) {
            why =
                "names the customer " + std::to_string(record.customerPrefabIndex) + ", which does not exist";
        } else if (body->ActiveSelf()) {
            why = "names the customer " + std::to_string(record.customerPrefabIndex) +
                  ", who is already in play";
        } else if (record.orderedFoodIndex >= 0 && !dish) {
            why = "names the dish " + std::to_string(record.orderedFoodIndex) + ", which does not exist";
        } else if (!seat->empty) {
            why = "is a seat already taken";
        }
        if (!why.empty()) {
            engine::Log::Warning("\"" + saveFilePath + "\": table " + std::to_string(id) + " seat " +
                                 std::to_string(k) + " " + why + ": the seat stays free");
            KeepFileAside();
            // Only this seat is given up; the table's other seats are still restored.
            continue;
        }
        SeatCustomer(*seat, *table, *customer, record, dish);
    }
}

// Expects what Load has checked: the seat is empty, the body is inactive and the state is neither
// GoToTable nor Angry. A null dish means that none was saved.
void TableSaveLoad::SeatCustomer(Seat& seat, Table& table, CustomerAI& customer, const SavedSeat& record,
                                 const Food* dish) {
    engine::GameObject& body = customer.GetGameObject();
    // The seat is taken and the body positioned before it is activated, so code that runs on
    // activation finds the seat reserved and the customer in its place.
    seat.empty = false;
    body.GetTransform().SetPosition(record.customerPosition);
    body.GetTransform().SetEulerAngles(record.customerEulerAngles);
    body.SetActive(true);
    seat.currentCustomer = &body;
    // A customer saved before its dish was chosen gets one now.
    customer.orderedFood = dish ? dish : PickActiveDish();
    auto state = static_cast<States>(record.customerState);
    // Saved while choosing (or before its restored state was set): it asks for its order again, as
    // a customer who has just chosen does.
    if (state == States::DecideOrder || state == States::LoadedInTable) state = States::WaitPlayerToGiveOrder;
    customer.LoadInTable(table, seat);
    // The state is applied only after LoadInTable has tied the customer to its table and seat. A
    // record saved as DecideOrder with dish -1 arrives here as WaitPlayerToGiveOrder, with a dish
    // just picked.
    if (TableTask_Customer* task = customer.tableTask.Get()) task->LoadedCustomer(state);
}

}  // namespace game
