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
//
// Writes are asked for at each change and made once at the frame's end, off the game thread
// (engine::DeferredWrites): one atomic write costs milliseconds, and a table that orders for all
// its guests adds several tickets in one frame. A pause or quit waits for them; a change not yet
// taken when the saver goes is written at once.
#pragma once

#include <string>
#include <vector>

#include "engine/core/world.h"
#include "engine/storage/deferred_writes.h"

namespace game {

class OrderedFoodSaveLoad : public engine::Component, private engine::DeferredWrites::Source {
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

    OrderedFoodSaveLoad() = default;
    ~OrderedFoodSaveLoad() override;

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
    // engine::DeferredWrites::Source
    const std::string& DeferredPath() const override { return requestedPath; }
    std::string TakeContents() override;
    void OnWriteFailed() override;

    std::string pathOverride;
    mutable std::string defaultPath;
    std::string requestedPath;  // the path of the write asked for
    bool requested = false;     // a write is asked for and its contents not yet taken
};

}  // namespace game
