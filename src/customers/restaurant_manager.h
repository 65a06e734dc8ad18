// RestaurantManager: the dining room's tables (reached as SimulationSceneComponents.restaurantManager).
// It hands out free seats (the first empty seat, tables in list order, seats in array order),
// cleans destroyed tables out of its list, counts the customers still inside for the day's end, and
// says whether the restaurant is ready for customers (the sign open and the floor clean).
#pragma once

#include <vector>

#include "engine/core/world.h"

namespace game {

class DirtSpawner;
class Food;
class Furnitures;
class OpenCloseBoard;
class PaymentLine;
class Seat;
class Table;
class TableSaveLoad;

class RestaurantManager : public engine::Component {
  public:
    engine::Ref<DirtSpawner> dirtSpawner;
    engine::Ref<OpenCloseBoard> openCloseBoard;
    engine::Ref<TableSaveLoad> tableSaveLoad;  // "TablesSave.json": seats of restored tables
    engine::Ref<PaymentLine> paymentLine;      // customers queuing to pay still count as inside
    std::vector<engine::Ref<Table>> tables;    // in the order they were added
    engine::Ref<Furnitures> furnitures;        // the furniture templates and their file (furnishing)

    void AddTable(Table& table);
    // The first empty seat, reserved at once (empty = false). False when every seat is taken.
    bool LookForEmptySeat(Seat*& seat, Table*& table);
    // Drops destroyed or missing tables, walking from the last entry to the first.
    void CheckTableListToClean();
    void CheckCustomerCountForAmbient() { CheckTableListToClean(); }
    // Customers using any table plus customers in the payment line: the day ends only at 0.
    int TotalCustomerCount() const;
    int TableCount() const { return static_cast<int>(tables.size()); }
    const std::vector<engine::Ref<Table>>& Tables() const { return tables; }
    // A finished plate of the dish for a customer restored while eating: the steak plate model for a
    // dish named with "Steak", else the spaghetti model for "Spagetti"; null for any other dish.
    engine::GameObject* CreateFoodPlateForLoadedCustomer(const Food& food);
    // The sign says open and no dirt is left on the floor.
    bool IsRestaurantReadyForTheDay() const;
};

}  // namespace game
