/*
 * Holds the restaurant's tables and answers questions that span them: a free seat, how many
 * customers are inside, whether the day can start. Finding a seat also reserves it. It also
 * rebuilds the plate of a customer restored from a save, using the kitchen's pools. Table entries
 * are references that may go null, so the loops check each one before use.
 */
#include "customers/restaurant_manager.h"

#include <algorithm>

#include "customers/dish.h"
#include "customers/line.h"
#include "customers/table.h"
#include "engine/core/log.h"
#include "frame/pool.h"
#include "frame/registries.h"
#include "kitchen/final_food.h"
#include "kitchen/food_ingredient_inside_kitchen_plate.h"
#include "menu/food.h"
#include "upkeep/dirt_spawner.h"
#include "upkeep/open_close_board.h"

namespace game {

void RestaurantManager::AddTable(Table& table) {
    tables.emplace_back(&table);
}

// Takes the first free seat in table order, then seat order. When nothing is free it returns false
// and leaves both outputs untouched.
bool RestaurantManager::LookForEmptySeat(Seat*& seat, Table*& table) {
    for (const engine::Ref<Table>& t : tables) {
        Table* candidate = t.Get();
        if (!candidate) continue;
        for (const engine::Ref<Seat>& s : candidate->seats) {
            Seat* free = s.Get();
            if (!free || !free->empty) continue;
            // Marked taken before returning, so the next customer to ask cannot get the same seat
            // while this one is still walking.
            free->empty = false;
            seat = free;
            table = candidate;
            return true;
        }
    }
    return false;
}

void RestaurantManager::CheckTableListToClean() {
    // Runs from the back, so an erase shifts only entries already visited. With dead entries at 1
    // and 2 of four, index 2 goes first and index 1 is still in its place.
    for (size_t i = tables.size(); i-- > 0;) {
        if (!tables[i]) tables.erase(tables.begin() + static_cast<std::ptrdiff_t>(i));
    }
}

int RestaurantManager::TotalCustomerCount() const {
    int count = 0;
    for (const engine::Ref<Table>& t : tables) {
        if (const Table* table = t.Get()) count += static_cast<int>(table->charactersUsingFurniture.size());
    }
    // Adds the payment queue to the table users; customers in the door line are not counted.
    if (const PaymentLine* line = paymentLine.Get()) count += line->CustomerCount();
    return count;
}

engine::GameObject* RestaurantManager::CreateFoodPlateForLoadedCustomer(const Food& food) {
    const SimulationSceneComponents* scene = SimulationSceneComponents::Instance();
    const KitchenComponents* kitchen = scene ? scene->kitchenComponents.Get() : nullptr;
    if (!kitchen) return nullptr;
    const std::string_view name = DishAssetName(food);
    Pool* pool = nullptr;
    // The model is chosen by a piece of the asset name, so renaming a dish asset can cost it its
    // plate.
    if (name.find("Steak") != std::string_view::npos) {
        pool = kitchen->steakPool.Get();
    } else if (name.find("Spagetti") != std::string_view::npos) {
        pool = kitchen->spagettiPool.Get();
    }
    if (!pool) {
        // No plate model fits: the customer eats on, without a plate in front of it.
        engine::Log::Warning(
            engine::Format("No plate model for the dish {0}: a restored customer eats without one", {name}));
        return nullptr;
    }
    engine::Transform& t = GetTransform();
    engine::GameObject* plate = pool->SpawnAndGetObject(t.Position(), t.EulerAngles());
    if (FinalFood* model = plate ? plate->GetComponentInChildren<FinalFood>(true) : nullptr) {
        model->food = &food;
        // Exactly the dish's ingredients show, at once: the plate was finished before the restart.
        for (const engine::Ref<FoodIngredientInsideKitchenPlate>& s : model->foodIngredientsInPlate) {
            FoodIngredientInsideKitchenPlate* slot = s.Get();
            if (!slot) continue;
            const bool used = std::find(food.ingredients.begin(), food.ingredients.end(),
                                        slot->IngredientData()) != food.ingredients.end();
            // Written for used and unused slots alike, because a pooled plate may still show the
            // ingredients of an earlier dish.
            slot->isActive = used;
            slot->GetGameObject().SetActive(used);
        }
    }
    return plate;
}

bool RestaurantManager::IsRestaurantReadyForTheDay() const {
    const OpenCloseBoard* sign = openCloseBoard.Get();
    const DirtSpawner* dirt = dirtSpawner.Get();
    // A missing sign means not ready, while a missing dirt spawner counts as nothing to clean.
    return sign && sign->isOpen && (!dirt || dirt->SceneIsClean());
}

}  // namespace game
