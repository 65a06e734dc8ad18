// Snapshot section "kitchen": where the player is in the kitchen, the stock of every area, the pans,
// the plate being made, and the paths of the kitchen's stations (for `look` and `touch`).
#include "frame/registries.h"
#include "kitchen/cooked_food_area.h"
#include "kitchen/cooked_food_to_plate.h"
#include "kitchen/final_food.h"
#include "kitchen/kitchen_plate.h"
#include "kitchen/ordering_table_plate_area.h"
#include "kitchen/oven_bell.h"
#include "kitchen/oven_cook_entry.h"
#include "kitchen/oven_manager.h"
#include "kitchen/oven_preparetion_entry.h"
#include "kitchen/pan.h"
#include "kitchen/raw_food_area.h"
#include "kitchen/sauce_area.h"
#include "kitchen/sauce_to_plate.h"
#include "kitchen/sink_entry.h"
#include "kitchen/stove_button.h"
#include "kitchen/trash_entry.h"
#include "menu/food_ingredients.h"
#include "snapshot_sections.h"

namespace app {

using engine::Json;

namespace {

// A null component gives an empty Json, which is written as null, so callers can pass an
// unassigned reference without testing it first.
template <typename T>
Json PathOf(const T* component) {
    return component ? Json(component->GetGameObject().Path()) : Json();
}

// For object pointers overload resolution prefers this plain function to the template above, which
// would ask the object for GetGameObject().
Json PathOf(const engine::GameObject* object) {
    return object ? Json(object->Path()) : Json();
}

// The path may be null: the station is then still listed with its ingredient, so a reader can tell
// a station without an object from one that is not in the list.
Json Station(const char* ingredient, Json path) {
    Json s = Json::Object();
    s["ingredient"] = ingredient;
    s["path"] = std::move(path);
    return s;
}

// A null ingredient gives an empty string and not null, so the field stays a string for the
// reader.
const char* KindOf(const game::FoodIngredients* ingredient) {
    return ingredient ? ingredient->KindName() : "";
}

// Lists the three stewpots and then the three pans, in that fixed order. A missing one is skipped
// and leaves no gap, so an index does not identify a pan: with stewpot2 unset, stewpot3 stands at
// index 1. Readers should go by "name" or "stove".
Json Pans(const game::KitchenComponents& k) {
    Json pans = Json::Array();
    for (const game::Pan* pan :
         {k.stewpot1.Get(), k.stewpot2.Get(), k.stewpot3.Get(), k.pan1.Get(), k.pan2.Get(), k.pan3.Get()}) {
        if (!pan) continue;
        Json p = Json::Object();
        p["name"] = pan->GetGameObject().Name();
        p["active"] = pan->IsActive();
        p["food"] = std::string(pan->FoodStateName());
        p["stove"] = PathOf(pan->StoveButton());
        pans.Push(std::move(p));
    }
    return pans;
}

// Returns both keys even without a plate: "model" is then null and "ingredients" an empty array. A
// plate with ingredients but no current food also has a null model, so the two fields have to be
// read separately.
Json Plate(const game::KitchenPlate* plate) {
    Json p = Json::Object();
    const game::FinalFood* model = plate ? plate->GetCurrentFood() : nullptr;
    p["model"] = model ? Json(model->GetGameObject().Name()) : Json();
    Json ingredients = Json::Array();
    if (plate) {
        // Null ingredients are pushed as "" and not skipped, which keeps the array as long as the
        // plate's own list.
        for (const game::FoodIngredients* ingredient : plate->currentFoodIngredients)
            ingredients.Push(KindOf(ingredient));
    }
    p["ingredients"] = std::move(ingredients);
    return p;
}

// Most stations come from the references in the kitchen components; the sink and the trash are
// looked up in the world by component type. Single stations become a path or null, the groups
// become arrays.
Json Stations(engine::World& world, const game::KitchenComponents& k) {
    Json s = Json::Object();
    s["cookEntry"] = PathOf(k.ovenCookEntry.Get());
    s["preparationEntry"] = PathOf(k.ovenPreparetionEntry.Get());
    s["bell"] = PathOf(k.bell.Get());
    s["sink"] = PathOf(world.FindComponent<game::SinkEntry>(true));
    s["trash"] = PathOf(world.FindComponent<game::TrashEntry>(true));
    Json deposits = Json::Array();
    Json toPan = Json::Array();
    // Pasta comes before meat in both arrays. Both pairs must have the same type for this braced
    // list to compile; std::pair turns the literals into const char*, so their different lengths
    // do no harm.
    for (auto [area, kind] :
         {std::pair{k.rawPastaArea.Get(), "Pasta"}, std::pair{k.rawMeatArea.Get(), "Meat"}}) {
        // A missing area is left out of both arrays together, so entry i of "rawFoodDeposit" and
        // entry i of "rawToPan" belong to the same ingredient.
        if (!area) continue;
        deposits.Push(Station(kind, PathOf(area->rawFoodEntry.Get())));
        toPan.Push(Station(kind, PathOf(area->rawFoodToPan.Get())));
    }
    s["rawFoodDeposit"] = std::move(deposits);
    // Topping boxes are not emptied into their areas yet: no deposit station stands in the kitchen.
    s["sauceDeposit"] = Json::Array();
    s["rawToPan"] = std::move(toPan);
    Json toPlate = Json::Array();
    Json sauceToPlate = Json::Array();
    if (const game::KitchenPlate* plate = k.kitchenPlate.Get()) {
        for (const auto& station : plate->cookedFoods) {
            // Unset stations are dropped here, since the entry's ingredient identifies it and its
            // position carries no meaning.
            if (station) toPlate.Push(Station(KindOf(station->IngredientData()), PathOf(station.Get())));
        }
        for (const auto& station : plate->sauces) {
            if (station) sauceToPlate.Push(Station(KindOf(station->IngredientData()), PathOf(station.Get())));
        }
    }
    s["cookedToPlate"] = std::move(toPlate);
    s["sauceToPlate"] = std::move(sauceToPlate);
    Json slots = Json::Array();
    if (const game::OrderingTablePlateArea* pass = k.orderingTablePlateArea.Get()) {
        // Unset slots are kept as null, unlike the stations above, so that the index stays the
        // slot number: points A, unset, C give [path A, null, path C].
        for (const auto& slot : pass->platePoints) slots.Push(PathOf(slot.Get()));
    }
    s["passSlots"] = std::move(slots);
    return s;
}

}  // namespace

void AddKitchenSection(engine::World& world, Json& out) {
    const game::KitchenComponents* k = game::FromScene(&game::SceneRegistry::kitchenComponents);
    // Without kitchen components the "kitchen" key is not written at all, so readers must allow
    // for its absence.
    if (!k) return;
    Json kitchen = Json::Object();
    // "side" and "usage" are left out when there is no oven manager; the rest of the section does
    // not depend on it.
    if (const game::OvenManager* oven = k->ovenManager.Get()) {
        kitchen["side"] = std::string(oven->SideName());
        kitchen["usage"] = std::string(oven->UsageName());
    }
    // A missing area counts as 0, the same as an empty one. The braces in int{...} make the
    // compiler refuse a count type that could lose values on the way to int.
    auto raw = [](const game::RawFoodArea* a) { return a ? int{a->currentRawFoodCount} : 0; };
    auto cooked = [](const game::CookedFoodArea* a) { return a ? int{a->currentCookedFoodCount} : 0; };
    auto sauce = [](const game::SauceArea* a) { return a ? int{a->currentSauceCount} : 0; };
    kitchen["rawMeat"] = raw(k->rawMeatArea.Get());
    kitchen["rawPasta"] = raw(k->rawPastaArea.Get());
    kitchen["cookedMeat"] = cooked(k->cookedMeatArea.Get());
    kitchen["cookedPasta"] = cooked(k->cookedPastaArea.Get());
    kitchen["parsley"] = sauce(k->parsleyArea.Get());
    kitchen["mushroom"] = sauce(k->mushroomArea.Get());
    kitchen["tomatoSauce"] = sauce(k->tomatoSauceArea.Get());
    kitchen["pans"] = Pans(*k);
    kitchen["plate"] = Plate(k->kitchenPlate.Get());
    kitchen["stations"] = Stations(world, *k);
    out["kitchen"] = std::move(kitchen);
}

}  // namespace app
