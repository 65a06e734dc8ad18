// OrderedFoodSaveLoad: the ticket board's file "OrderedFoods.json" (FoodComponents.orderedFoodSaveLoad).
//
// File: {"orderedFoods":[{"prefabIndex":2},{"prefabIndex":0}]}: one object per ticket, oldest
// first, each the dish's index in FoodList.foods. Readiness, in-tray marks and faded icons are not
// kept. Rewritten whole at every add and every close; nothing is written on pause or quit.
//
// Loading: a missing file is an empty board. A file that does not parse logs
// "JSON couldn't be loaded: " and the reason; one that parses to the wrong shape logs the same with
// what is wrong; either is kept aside as NAME.bad and the board starts empty. An entry whose
// prefabIndex is not a dish of the list is skipped and logged with the file's name; the rest
// loads. A write that fails logs "Save error: " and the reason; the list in memory keeps the change
// and the next successful write stores it.
#pragma once

#include <string>
#include <vector>

#include "engine/core/world.h"

namespace game {

class OrderedFoodSaveLoad : public engine::Component {
  public:
    static constexpr const char* kFileName = "OrderedFoods.json";
    static constexpr float kReadyCheckDelaySeconds = 1.0f;  // the pass and the tray restore first

    struct OrderedFoodData {
        int prefabIndex = 0;
    };
    struct OrderedFoodListWrapper {
        std::vector<OrderedFoodData> orderedFoods;
    };

    std::vector<OrderedFoodData> orderedFoodList;

    // The data directory's kFileName unless a test set another path.
    const std::string& savePath() const;
    void SetSavePathForTests(std::string path) { pathOverride = std::move(path); }

    // Restores the board: reads the file and adds a ticket per entry, then checks readiness after
    // kReadyCheckDelaySeconds.
    void Initialize();
    void CheckForReadyFoodsInLoad();
    void Save(int prefabIndex);
    // The entry's prefabIndex, or -1 when contentIndex is not below the entry count.
    void Load(int contentIndex, int& prefabIndex) const;
    void RemoveFoodInIndex(int index);
    std::vector<OrderedFoodData> LoadAll();
    void SaveToFile();

    // The file's text for a list (what SaveToFile writes).
    static std::string ToText(const OrderedFoodListWrapper& wrapper);

  private:
    std::string pathOverride;
    mutable std::string defaultPath;
};

}  // namespace game
