// SaveLoad and SaveableObject: the record-list store (product boxes use it).
//
// File `savingObjectName` + "_save.json": {"data": [ "<record>", ... ]} where every entry is the
// JSON text of one record {"saveIndex", "position", "eulerAngles", "index"} kept as a string.
//
// Reads and writes: an operation works on the whole list. The list is read from the file when no
// write of it is pending; a change is kept in memory and written once at the frame's end
// (engine::DeferredWrites), so a pause that re-saves every box reads, parses and writes the file
// once, not once per box. Once the write is on disk the list is read from the file again; after a
// failed write the list stays in memory, so the next change writes everything again. A file that
// cannot be read or used is kept aside as NAME.bad by ReadWrapper, and the store starts empty.
//
// Choice of contentCount (the saveIndex the next new record receives): after a load it is one more
// than the highest saveIndex in the file (at least startingContentCount); it only ever grows, so a
// deletion never makes an index that is still held, or was held, come round again. Only when the
// highest index held is the last int does it take the lowest index no record holds instead. A
// record whose saveIndex or index is not a whole number within an int is no record.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "engine/core/world.h"
#include "engine/storage/deferred_writes.h"
#include "engine/storage/json.h"

namespace game {

class SaveableObject;

class SaveLoad : public engine::Component, private engine::DeferredWrites::Source {
  public:
    SaveLoad() = default;
    // A change still in memory is written at once.
    ~SaveLoad() override;

    int contentCount = 0;              // saveIndex of the next new record
    uint8_t startingContentCount = 0;  // lower bound for contentCount (scene value)
    std::string savingObjectName;      // stem of the file name (scene value)
    std::string saveFilePath;          // set by the owner at creation

    // Stores a new record with saveIndex = contentCount and gives the object that index.
    void Save(engine::Vector3 position, engine::Vector3 eulerAngles, int index, SaveableObject& saveable);
    // Rewrites the record in place, or appends it when it had vanished.
    void ReSave(engine::Vector3 position, engine::Vector3 eulerAngles, int index, int saveIndex);
    // Removes the first record with this saveIndex; "No save found: {0}" when there is none.
    void DeleteSave(int saveIndex);
    void LoadContentCount();
    // Re-creates every saved object from its template; a record whose template is missing is
    // skipped (with a warning) and stays in the file.
    void InitializeContents(const std::vector<engine::Prefab>& objectList);

    // Called for every re-created copy after its pose and saveIndex are set. The box store turns
    // a box's collider on and gives it a physics body here, so it rests on whatever lies below.
    virtual void OnContentRestored(engine::GameObject& /*copy*/) {}

    // The path for this store in the data directory.
    std::string DefaultFilePath() const;

    struct Record {
        int saveIndex = 0;
        engine::Vector3 position;
        engine::Vector3 eulerAngles;
        int index = 0;
    };
    static std::string RecordText(const Record& record);
    static bool ParseRecord(const std::string& text, Record& out);

  private:
    std::vector<std::string> ReadList();
    void WriteList(std::vector<std::string> list);
    void WriteRecord(const Record& record);
    std::string ListText() const;
    // The lowest index from startingContentCount up that no record in `list` holds.
    int LowestFreeIndex(const std::vector<std::string>& list) const;

    // engine::DeferredWrites::Source
    const std::string& DeferredPath() const override { return saveFilePath; }
    std::string TakeContents() override;
    void OnWritten() override;

    // The list as last changed, while its write is pending or failed; empty: read the file.
    std::optional<std::vector<std::string>> pendingList;
    // Changes made, and the count when the last write's contents were taken.
    uint64_t changes = 0;
    uint64_t changesTaken = 0;
    // The path the pending list belongs to (a new saveFilePath starts afresh).
    std::string pendingPath;
};

class SaveableObject : public engine::Component {
  public:
    int saveIndex = 0;
    bool startsInScene = false;  // part of the scene itself: never re-saved on pause or quit
    engine::Ref<SaveLoad> saveLoad;

    // Position of this object's template in the list the loader is given.
    virtual int IndexInList() = 0;

    // Virtual: a kind of record may add to storing and deleting (a box clears its contents key).
    virtual void Save();
    void ReSave();
    virtual void UnSave();

    void OnAppPause(bool paused) override;
    void OnAppQuit() override;
};

}  // namespace game
