// FurnituresSaveLoad: "FurnitureSave.json", every piece of furniture the player placed, in the
// order they were placed, re-created at its pose on the next start.
//
// {"savedData":[{"type":int,"position":{"x","y","z"},"eulerAngles":{"x","y","z"}},...]}
// (no indentation; `type` is a Furnitures::FurnitureTypes number, angles in degrees.)
//
// A record is appended when a piece is placed and removed when it is taken back. Each record gets
// a run-time key that the piece keeps in its Furniture (recordKey), so a piece removes exactly the
// record it was saved or restored with: angles read back from a rotation need not match the text
// that was saved, and two identical pieces at one pose own one record each.
//
// Loading reads the file into plain records and checks each before any is used: a file that is
// empty, cut short or of the wrong shape is kept aside as NAME.bad (the next placement starts a
// fresh file); a record of an unknown type or with a non-finite pose is skipped with a warning
// naming the file, and the file is kept aside too, so the rewrite cannot lose what it held.
// InitializeContents re-creates every restored piece, then asks for one navigation rebake.
#pragma once

#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "engine/core/math.h"
#include "engine/core/world.h"

namespace game {

class Furnitures;

class FurnituresSaveLoad : public engine::Component {
  public:
    static constexpr const char* kFileName = "FurnitureSave.json";

    struct SavedData {
        int type = 0;
        engine::Vector3 position;
        engine::Vector3 eulerAngles;
    };
    // What LoadFurniture hands back: the kind's template (null when none is authored) and the pose.
    struct LoadedFurniture {
        const engine::Prefab* furniture = nullptr;
        engine::Vector3 position;
        engine::Vector3 eulerAngles;
    };

    std::string saveFilePath;
    engine::Ref<Furnitures> furnitures;  // the templates; set by the scene

    // Asked once after every saved piece is re-created, so the navigation mesh bakes once and not
    // once per piece. Set by the scene; empty asks nothing.
    static inline std::function<void()> requestNavigationRebake;

    // The path in the data directory.
    void OnCreate() override;
    // Re-creates the saved pieces once every object of the scene exists.
    void OnStart() override;

    // Appends one record and rewrites the file; the key of the new record.
    uint64_t SaveFurniture(int type, engine::Vector3 position, engine::Vector3 eulerAngles);
    // Removes one record equal to the given one as the file writes it (the first in file order) and
    // rewrites the file.
    void DeleteSave(int type, engine::Vector3 position, engine::Vector3 eulerAngles);
    // Removes the record with this key and rewrites the file; false when no record has it.
    bool DeleteRecord(uint64_t key);

    // The records, in file order.
    std::vector<SavedData> LoadAllSavedData();
    // The record at `contentIndex` with the template of its kind.
    LoadedFurniture LoadFurniture(int contentIndex);
    // Re-creates every saved piece on the interactable layer, calls its Loaded(), then asks for one
    // rebake. Runs once.
    void InitializeContents();

    // The records in memory, with their keys (file order).
    struct Record {
        uint64_t key = 0;
        SavedData data;
    };
    const std::vector<Record>& Records();

    // The file as text and back. FromText appends problems (one sentence each) and gives nullopt
    // when the text cannot be used at all; a record it skips is a problem too.
    static std::string ToText(const std::vector<SavedData>& records);
    static std::optional<std::vector<SavedData>> FromText(const std::string& text,
                                                          std::vector<std::string>& problems);

  private:
    void ReadOnce();
    void Write();
    void KeepFileAside();

    std::vector<Record> records;
    uint64_t nextKey = 1;
    bool read = false;
    bool initialized = false;
    bool holdWrites = false;  // an unusable file could not be moved aside: never write over it
};

}  // namespace game
