// TraySaveLoad: keeps the player's tray and its dishes over a restart in "TraySave.json".
//
// File: {"trayIndex": byte, "foodIndexes": [int, ...]}: the index of the current tray in
// TrayManager.trays, then, for the current tray's slots in order, the dish's index in
// FoodList.foods, or -1 for a free slot. A slot with a dirty plate gets no entry, so dishes that
// followed a dirty plate load one slot earlier and dirty plates are not kept.
//
// Written on app pause (true) and on quit; read once, the frame after creation, when the pass and
// the pools are wired. The file is outside input: a trayIndex outside `trays` keeps the scene's
// tray, and an entry whose index is outside the food list, whose dish is neither a steak nor a
// spaghetti dish, or which has no slot left on the tray, is skipped; each is logged with the
// file's name, and the rest loads. A file that is not such an object is logged and kept aside as
// NAME.bad, and the tray starts as the scene has it.
#pragma once

#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "engine/core/world.h"
#include "engine/storage/json.h"

namespace game {

class TrayManager;

class TraySaveLoad : public engine::Component {
  public:
    static constexpr const char* kFileName = "TraySave.json";

    struct SavedData {
        uint8_t trayIndex = 0;
        std::vector<int> foodIndexes;
    };

    std::string saveFilePath;  // set at creation when empty: the data directory's kFileName
    engine::Ref<TrayManager> trayManager;

    void OnCreate() override;
    void OnStart() override;
    void OnAppPause(bool paused) override;
    void OnAppQuit() override;

    // The current tray as a record (see the file above).
    SavedData Collect() const;
    void Save();
    // Restores the tray from the file; nothing when there is none.
    void Load();

    static engine::Json ToJson(const SavedData& data);
    // The record in `json`, or nullopt with `problem` set when it has the wrong shape.
    static std::optional<SavedData> FromJson(const engine::Json& json, std::string& problem);

  private:
    // Puts a pooled plate of each listed dish on its slot of the current tray; `skip` logs an
    // entry that cannot be restored.
    void RestorePlates(const std::vector<int>& foodIndexes,
                       const std::function<void(const std::string&)>& skip);
};

}  // namespace game
