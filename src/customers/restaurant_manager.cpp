#include "customers/restaurant_manager.h"

#include "customers/dish.h"
#include "customers/line.h"
#include "customers/table.h"
#include "frame/pool.h"
#include "frame/registries.h"
#include "upkeep/dirt_spawner.h"
#include "upkeep/open_close_board.h"

namespace game {

void RestaurantManager::AddTable(Table& table) {
    tables.emplace_back(&table);
}

bool RestaurantManager::LookForEmptySeat(Seat*& seat, Table*& table) {
    for (const engine::Ref<Table>& t : tables) {
        Table* candidate = t.Get();
        if (!candidate) continue;
        for (const engine::Ref<Seat>& s : candidate->seats) {
            Seat* free = s.Get();
            if (!free || !free->empty) continue;
            free->empty = false;
            seat = free;
            table = candidate;
            return true;
        }
    }
    return false;
}

void RestaurantManager::CheckTableListToClean() {
    for (size_t i = tables.size(); i-- > 0;) {
        if (!tables[i]) tables.erase(tables.begin() + static_cast<std::ptrdiff_t>(i));
    }
}

int RestaurantManager::TotalCustomerCount() const {
    int count = 0;
    for (const engine::Ref<Table>& t : tables) {
        if (const Table* table = t.Get()) count += static_cast<int>(table->charactersUsingFurniture.size());
    }
    if (const PaymentLine* line = paymentLine.Get()) count += line->CustomerCount();
    return count;
}

engine::GameObject* RestaurantManager::CreateFoodPlateForLoadedCustomer(const Food& food) {
    const SimulationSceneComponents* scene = SimulationSceneComponents::Instance();
    const KitchenComponents* kitchen = scene ? scene->kitchenComponents.Get() : nullptr;
    if (!kitchen) return nullptr;
    const std::string_view name = DishAssetName(food);
    Pool* pool = nullptr;
    if (name.find("Steak") != std::string_view::npos) {
        pool = kitchen->steakPool.Get();
    } else if (name.find("Spagetti") != std::string_view::npos) {
        pool = kitchen->spagettiPool.Get();
    }
    if (!pool) return nullptr;
    engine::Transform& t = GetTransform();
    return pool->SpawnAndGetObject(t.Position(), t.EulerAngles());
}

bool RestaurantManager::IsRestaurantReadyForTheDay() const {
    const OpenCloseBoard* sign = openCloseBoard.Get();
    const DirtSpawner* dirt = dirtSpawner.Get();
    return sign && sign->isOpen && (!dirt || dirt->SceneIsClean());
}

}  // namespace game
