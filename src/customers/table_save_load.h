// TableSaveLoad: "TablesSave.json", the customers seated at the tables, written when the app
// pauses (pause flag true) and quits, and read back table by table as each table is restored.
//
// {"tables": [{"id": int, "seats": [{"customerExist": bool, "customerPrefabIndex": int,
//   "customerState": int, "orderedFoodIndex": int, "customerPosition": {x,y,z},
//   "customerEulerAngles": {x,y,z}}, ...]}, ...]}
//
// `id` is the table's index in the manager's list at save time; seats are in seat order, one entry
// each. A customer still walking to its seat or leaving angry is saved as no customer.
//
// Loading reads the file once into plain records and checks every one before any is used: a file
// that is empty, cut short or of the wrong shape is kept aside as NAME.bad and restores nothing; a
// seat whose body or dish index lies outside its list, or whose state cannot be restored, is
// skipped with a line naming the file (the seat stays free), and the original file is kept aside
// as NAME.bad so the next save cannot lose what it held. A saved table whose id no table claims
// within kUnclaimedCheckSeconds of the start (every table is restored at creation) is reported the
// same way.
#pragma once

#include <optional>
#include <string>
#include <vector>

#include "engine/core/math.h"
#include "engine/core/world.h"

namespace game {

class CustomerAI;
class CustomerSpawner;
class Food;
class RestaurantManager;
class Seat;
class Table;

class TableSaveLoad : public engine::Component {
  public:
    static constexpr const char* kFileName = "TablesSave.json";
    static constexpr float kUnclaimedCheckSeconds = 1.0f;  // scaled time after the start

    struct SavedSeat {
        bool customerExist = false;
        int customerPrefabIndex = 0;
        int customerState = 0;
        int orderedFoodIndex = -1;  // -1: no dish chosen yet
        engine::Vector3 customerPosition;
        engine::Vector3 customerEulerAngles;
    };
    struct SavedTable {
        int id = 0;
        std::vector<SavedSeat> seats;
    };
    struct SavedData {
        std::vector<SavedTable> tables;
    };

    std::string saveFilePath;
    engine::Ref<RestaurantManager> restaurantManager;
    engine::Ref<CustomerSpawner> customerSpawner;

    // The path in the data directory.
    void OnCreate() override;
    // Schedules the check for saved tables no table claimed.
    void OnStart() override;
    void OnAppPause(bool paused) override;
    void OnAppQuit() override;

    // What the tables hold now.
    SavedData Collect() const;
    // Collect, then write the file.
    void Save();
    // Seats the saved customers of the table with this id (nothing when the file, the record or the
    // table is missing).
    void Load(int id);

    // The file as text and back (the checks of the header comment; problems are appended to
    // `problems`, one sentence each). nullopt when the file cannot be used at all.
    static std::string ToText(const SavedData& data);
    static std::optional<SavedData> FromText(const std::string& text, std::vector<std::string>& problems);

  private:
    // The file read once per run (a table restores from the copy read at the first Load).
    const SavedData* Loaded();
    // Moves the file to NAME.bad once (the first problem found); when it cannot be moved, saving
    // stops so that the file is never written over.
    void KeepFileAside();
    void SeatCustomer(Seat& seat, Table& table, CustomerAI& customer, const SavedSeat& record,
                      const Food* dish);

    // Saved tables with a customer that no table has asked for yet are reported.
    void CheckUnclaimedTables();

    std::optional<SavedData> loaded;
    std::vector<int> claimedIds;  // ids Load was asked for
    bool read = false;
    bool keptAside = false;
    bool holdWrites = false;
};

}  // namespace game
