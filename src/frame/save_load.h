// SaveLoad and SaveableObject: the record-list store (product boxes use it).
//
// File `savingObjectName` + "_save.json": {"data": [ "<record>", ... ]} where every entry is the
// JSON text of one record {"saveIndex", "position", "eulerAngles", "index"} kept as a string.
// Every operation reads and parses the whole file and rewrites it; nothing is cached.
//
// Choice of contentCount (the saveIndex the next new record receives): after a load it is one more
// than the highest saveIndex in the file (at least startingContentCount); it only ever grows, so a
// deletion never makes an index that is still held, or was held, come round again.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "engine/core/world.h"
#include "engine/storage/json.h"

namespace game {

class SaveableObject;

class SaveLoad : public engine::Component {
  public:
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
    std::vector<std::string> ReadList() const;
    void WriteList(const std::vector<std::string>& list) const;
    void WriteRecord(const Record& record) const;
};

class SaveableObject : public engine::Component {
  public:
    int saveIndex = 0;
    bool startsInScene = false;  // part of the scene itself: never re-saved on pause or quit
    engine::Ref<SaveLoad> saveLoad;

    // Position of this object's template in the list the loader is given.
    virtual int IndexInList() = 0;

    void Save();
    void ReSave();
    void UnSave();

    void OnAppPause(bool paused) override;
    void OnAppQuit() override;
};

}  // namespace game
