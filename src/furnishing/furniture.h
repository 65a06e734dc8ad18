// Furniture and Furnitures: what kind of piece an object is, and the templates the furniture file
// re-creates saved pieces from.
//
// Every placed piece (five table kinds, curtains, wall lamps and frames in gold and modern) carries
// a Furniture naming its kind. Furnitures is the furniture registry the scene hangs on the
// restaurant manager: one template per kind, and the saver that writes "FurnitureSave.json".
// Kinds are stored as numbers in the file: never renumber them.
#pragma once

#include <cstdint>
#include <optional>
#include <string_view>
#include <vector>

#include "engine/core/world.h"
#include "frame/state_machine.h"

namespace game {

class FurnituresSaveLoad;

class Furnitures : public engine::Component {
  public:
    enum class FurnitureTypes : int {
        Table1 = 0,
        Table2 = 1,
        Table3 = 2,
        Table4 = 3,
        Table5 = 4,
        CurtainGold = 5,
        CurtainModern = 6,
        WallLambGold = 7,
        WallLambModern = 8,
        FrameGold = 9,
        FrameModern = 10,
    };
    static constexpr int kTypeCount = 11;
    static constexpr StateNames<FurnitureTypes, kTypeCount> kTypeNames = {
        "Table1",        "Table2",       "Table3",         "Table4",    "Table5",     "CurtainGold",
        "CurtainModern", "WallLambGold", "WallLambModern", "FrameGold", "FrameModern"};

    struct FurnitureList {
        FurnitureTypes furnitureType = FurnitureTypes::Table1;
        engine::Prefab furniture;  // the template created for that kind
    };

    engine::Ref<FurnituresSaveLoad> furnituresSaveLoad;
    std::vector<FurnitureList> furnitures;  // authored

    // Hands the tables (a folder below) the way to write and remove their records; taken back when
    // the registry goes, so a later scene never writes through a dead one.
    void OnCreate() override;
    void OnDestroy() override;

    // The record of `piece` (its Furniture kind, world position and rotation) appended to the file
    // of the scene's registry, its key kept on the piece. Nothing without a Furniture or a file.
    static void SaveRecordOf(engine::GameObject& piece);
    // The record the piece was saved or restored with removed; a piece without a key removes one
    // record equal to its pose now.
    static void RemoveRecordOf(engine::GameObject& piece);

    // The first template authored for `type`; null when none is.
    const engine::Prefab* TemplateFor(FurnitureTypes type) const;

    // The kind's name ("FrameGold"); "?" for a number outside the list.
    static std::string_view TypeName(FurnitureTypes type);
    // A stored number as a kind; nullopt outside 0..10.
    static std::optional<FurnitureTypes> TypeFromInt(int value);
    static bool IsTable(FurnitureTypes type) {
        return static_cast<int>(type) <= static_cast<int>(FurnitureTypes::Table5);
    }
};

// On every piece of furniture: its kind, which the furniture file stores, and the key of the
// record the piece was saved or restored with (0: none), so taking it back removes that record.
class Furniture : public engine::Component {
  public:
    Furnitures::FurnitureTypes type = Furnitures::FurnitureTypes::Table1;
    uint64_t recordKey = 0;  // run-time key in FurnituresSaveLoad, never stored
};

}  // namespace game
