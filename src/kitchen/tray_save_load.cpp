/*
 * Turns the current tray into a small JSON record and rebuilds it at the next start. Saving runs
 * from Collect through ToJson to the file. Loading goes back through FromJson, selects the tray,
 * then lets RestorePlates spawn a pooled plate for each dish. Problems found in the file go
 * through one shared callback, which logs them and marks the load as incomplete, so the file is
 * set aside while the usable rest still loads. Dishes are stored as positions in the food list, so
 * both directions depend on that list keeping its order.
 */
#include "kitchen/tray_save_load.h"

#include <algorithm>

#include "engine/core/log.h"
#include "engine/storage/files.h"
#include "frame/pool.h"
#include "frame/registries.h"
#include "frame/save_files.h"
#include "kitchen/final_food.h"
#include "kitchen/food_ingredient_inside_kitchen_plate.h"
#include "kitchen/ordering_table_plate_area.h"
#include "kitchen/take_final_food_plate.h"
#include "kitchen/tray.h"
#include "kitchen/tray_manager.h"
#include "menu/food.h"
#include "menu/food_list.h"

namespace game {

namespace {

// Both keys are part of the file format: FromJson refuses a record that lacks either, so renaming
// one makes existing saves unusable.
constexpr const char* kTrayIndexKey = "trayIndex";
constexpr const char* kFoodIndexesKey = "foodIndexes";
// Has to stay equal to the -1 that FoodList::IndexOf returns for an unlisted dish, because Collect
// stores that result as it is.
constexpr int kFreeSlot = -1;

const FoodList* Foods() {
    return FromScene(&SceneRegistry::foodComponents, &FoodComponents::foodList);
}

// Shows exactly the ingredient models of the plate that the dish's recipe lists.
void ShowRecipeOn(FinalFood& model, const Food& dish) {
    // Every slot is set, on or off, since a pooled plate may still show the ingredients of an
    // earlier dish. A recipe of pasta and sauce turns those two models on and the others off.
    for (const auto& slotRef : model.foodIngredientsInPlate) {
        FoodIngredientInsideKitchenPlate* slot = slotRef.Get();
        if (!slot) continue;
        const bool used = std::find(dish.ingredients.begin(), dish.ingredients.end(), slot->ingredient) !=
                          dish.ingredients.end();
        // The flag and the object's active state are changed together so that they agree.
        slot->isActive = used;
        slot->GetGameObject().SetActive(used);
    }
}

}  // namespace

void TraySaveLoad::OnCreate() {
    if (saveFilePath.empty()) saveFilePath = SavePath(kFileName);
}

// Loading waits for start because it needs other components' references, such as the pools and the
// pass, which creation does not guarantee.
void TraySaveLoad::OnStart() {
    Load();
}

void TraySaveLoad::OnAppPause(bool paused) {
    // Only going into pause saves; resuming leaves the file alone.
    if (paused) Save();
}

void TraySaveLoad::OnAppQuit() {
    Save();
}

// Without a manager or a current tray the result is the default record: tray 0 and no dishes.
// Slots holding dish 2, a dirty plate, dish 5 and nothing give the list 2, 5, -1.
TraySaveLoad::SavedData TraySaveLoad::Collect() const {
    SavedData data;
    const TrayManager* manager = trayManager.Get();
    const Tray* tray = manager ? manager->CurrentTray() : nullptr;
    if (!tray) return data;
    // The clamp makes the index fit the byte: -1, for a tray that is not listed, is stored as 0.
    data.trayIndex = static_cast<uint8_t>(std::clamp(manager->CurrentTrayIndex(), 0, 255));
    const FoodList* list = Foods();
    for (size_t i = 0; i < tray->SlotCount(); ++i) {
        const engine::GameObject* plate = tray->PlateAt(i);
        if (!plate) {
            data.foodIndexes.push_back(kFreeSlot);
        } else if (Tray::IsDishPlate(*plate)) {
            // A dish the menu does not list cannot be restored: it is kept as a free slot.
            data.foodIndexes.push_back(list ? list->IndexOf(Tray::DishOf(*plate)) : kFreeSlot);
        }
        // A dirty plate gets no entry.
    }
    return data;
}

void TraySaveLoad::Save() {
    // Save and Load are public, so each fills in the path itself instead of relying on OnCreate
    // having run. A path that was set beforehand is kept.
    if (saveFilePath.empty()) saveFilePath = SavePath(kFileName);
    WriteWrapper(saveFilePath, ToJson(Collect()));
}

void TraySaveLoad::Load() {
    if (saveFilePath.empty()) saveFilePath = SavePath(kFileName);
    TrayManager* manager = trayManager.Get();
    if (!manager) return;
    // Stays true only while nothing in the file had to be refused; a single skipped entry is
    // enough to have the file kept aside below.
    bool whole = true;
    auto skip = [&](const std::string& why) {
        engine::Log::Error("\"" + saveFilePath + "\": " + why);
        whole = false;
    };
    std::optional<SavedData> data;
    // A status other than Failed or Read falls through both branches: no data, no error, and the
    // scene's tray is used.
    engine::ReadResult read = engine::ReadRegularFile(saveFilePath);
    if (read.status == engine::ReadResult::Status::Failed) {
        skip("could not be read: " + read.reason);
    } else if (read.status == engine::ReadResult::Status::Read) {
        std::string problem;
        std::optional<engine::Json> json = engine::Json::Parse(read.text, &problem);
        // Tested before the parse result so that a blank file gets its own message instead of a
        // parser error.
        if (read.text.find_first_not_of(" \t\r\n") == std::string::npos) {
            skip("JSON is empty!");
        } else if (!json) {
            skip("JSON deserialize unsuccesfull. " + problem);
        } else if (!(data = FromJson(*json, problem))) {
            skip("JSON deserialize unsuccesfull. " + problem);
        }
    }

    if (data) {
        if (data->trayIndex < manager->trays.size() && manager->trays[data->trayIndex]) {
            // The tray has to be switched before RestorePlates runs, because that method fills
            // whatever the manager's current tray is.
            manager->currentTray = manager->trays[data->trayIndex];
        } else {
            skip("tray " + std::to_string(data->trayIndex) + " is not one of the " +
                 std::to_string(manager->trays.size()) + " trays; the scene's tray is used");
        }
        RestorePlates(data->foodIndexes, skip);
    }
    if (!whole && engine::FileExists(saveFilePath))
        engine::Log::Error("The save file \"" + saveFilePath + "\" could not be used whole; " +
                           engine::KeepAside(saveFilePath));
    // The plates have changed since the manager's creation-time check, so visibility is settled
    // again: one call shows a loaded tray, the other hides an empty one.
    manager->CheckTrayNotEmpty();
    manager->CheckTrayEmpty();
}

// Each entry passes its checks before a plate is spawned, so a refused entry takes nothing from a
// pool. The entry's position in the list is also its slot number: in 4, -1, 7 dish 4 goes to slot
// 0 and dish 7 to slot 2.
void TraySaveLoad::RestorePlates(const std::vector<int>& foodIndexes,
                                 const std::function<void(const std::string&)>& skip) {
    TrayManager* manager = trayManager.Get();
    Tray* tray = manager ? manager->CurrentTray() : nullptr;
    const FoodList* list = Foods();
    const KitchenComponents* kitchen = FromScene(&SceneRegistry::kitchenComponents);
    OrderingTablePlateArea* pass = kitchen ? kitchen->orderingTablePlateArea.Get() : nullptr;
    if (!tray) return;
    for (size_t i = 0; i < foodIndexes.size(); ++i) {
        const int index = foodIndexes[i];
        if (index == kFreeSlot) continue;
        const std::string entry = "entry " + std::to_string(i) + " (dish " + std::to_string(index) + ")";
        Food* dish = list ? list->At(index) : nullptr;
        if (!dish) {
            skip(entry + " is not a dish of the menu; it is skipped");
            continue;
        }
        Pool* pool = nullptr;
        // The dish's object name picks the plate model's pool, and steak is tested first, so a
        // name containing both words would use the steak pool.
        if (dish->IsSteak()) {
            pool = kitchen ? kitchen->steakPool.Get() : nullptr;
        } else if (dish->IsSpagetti()) {
            pool = kitchen ? kitchen->spagettiPool.Get() : nullptr;
        } else {
            skip(entry + " is \"" + dish->name + "\", neither a steak nor a spaghetti dish; it is skipped");
            continue;
        }
        engine::GameObject* slot = i < tray->points.size() ? tray->points[i].Get() : nullptr;
        // A slot counts as taken once it has a child, which is how plates restored here occupy
        // theirs.
        if (!slot || slot->GetTransform().ChildCount() > 0) {
            skip(entry + " has no free slot " + std::to_string(i) + " on the tray; it is skipped");
            continue;
        }
        // Logged directly and not through skip: a missing pool is a matter of the scene, so it
        // does not cause the save file to be set aside.
        if (!pool) {
            engine::Log::Error("No plate pool for \"" + dish->name + "\"; the tray's dish is not restored");
            continue;
        }
        engine::GameObject* plate =
            pool->SpawnAndGetObject(GetTransform().Position(), GetTransform().EulerAngles());
        engine::Transform& t = plate->GetTransform();
        t.SetParent(&slot->GetTransform(), false);
        // Zero position and no rotation relative to the slot put the plate exactly on the slot's
        // point, wherever it was spawned.
        t.SetLocalPosition(engine::Vector3::Zero());
        t.SetLocalRotation(engine::Quaternion::Identity());
        // The dish model is expected as the plate's first child; without it the plate is still
        // placed, but carries no dish from here.
        const engine::Transform* modelTransform = t.GetChild(0);
        if (FinalFood* model =
                modelTransform ? modelTransform->GetGameObject().GetComponent<FinalFood>() : nullptr) {
            model->food = dish;
            ShowRecipeOn(*model, *dish);
        }
        if (TakeFinalFoodPlate* station = plate->GetComponent<TakeFinalFoodPlate>())
            station->MakeThisUnInteractable();
        if (pass) pass->AddFinalFood(*plate);
    }
}

engine::Json TraySaveLoad::ToJson(const SavedData& data) {
    engine::Json indexes = engine::Json::Array();
    for (int index : data.foodIndexes) indexes.Push(index);
    engine::Json root = engine::Json::Object();
    root[kTrayIndexKey] = static_cast<int>(data.trayIndex);
    root[kFoodIndexesKey] = std::move(indexes);
    return root;
}

std::optional<TraySaveLoad::SavedData> TraySaveLoad::FromJson(const engine::Json& json,
                                                              std::string& problem) {
    // A root that is not an object leaves both pointers null, so the checks below refuse it
    // without a separate test.
    const engine::Json* trayIndex = json.IsObject() ? json.Find(kTrayIndexKey) : nullptr;
    const engine::Json* foodIndexes = json.IsObject() ? json.Find(kFoodIndexesKey) : nullptr;
    // The range is checked before the cast to a byte, since 256 would otherwise wrap to 0 and
    // select the wrong tray.
    if (!trayIndex || !trayIndex->IsInteger() || trayIndex->AsInt64() < 0 || trayIndex->AsInt64() > 255) {
        problem = "trayIndex is not a whole number from 0 to 255";
        return std::nullopt;
    }
    if (!foodIndexes || !foodIndexes->IsArray()) {
        problem = "foodIndexes is not a list";
        return std::nullopt;
    }
    SavedData data;
    data.trayIndex = static_cast<uint8_t>(trayIndex->AsInt64());
    for (const engine::Json& entry : foodIndexes->GetItems()) {
        // One unreadable entry would shift every later dish to another slot: the whole list goes.
        if (!entry.IsInteger() || entry.AsInt64() < INT32_MIN || entry.AsInt64() > INT32_MAX) {
            problem = "foodIndexes holds an entry that is not a whole number";
            return std::nullopt;
        }
        data.foodIndexes.push_back(static_cast<int>(entry.AsInt64()));
    }
    return data;
}

}  // namespace game
