// Preferences: the key-value store for single numbers, flags and short strings.
//
// File form (prefs.json in the data directory), one JSON object, keys in insertion order:
//   {"Money":{"float":100.5},"Day":{"int":3},"Orders":{"string":"0;2"}}
// Each key holds one typed value: a 32-bit int, a 32-bit float or a string. Reading a key with
// another type's getter gives the caller's default, as on the mobile platform the saves come from:
// GetInt of a float key is the default, never a converted value. Setting a key with another type
// changes its type in place (it keeps its position in the file). Loading, reading, setting and
// writing are linear in the number of keys (a hash index beside the ordered entries).
//
// Writing: Flush asks for a write, which DeferredWrites makes once at the frame's end, off the
// game thread, however many flushes the frame asked for; FlushNow writes at once and waits, and
// pause, quit (through the world's frame-end hook), Prefs::Close and the destructor do so too.
//
// Opening, and what is never lost:
//   - a missing file is an empty store;
//   - a file that cannot be read (no permission, a read error, a FIFO or device, larger than
//     kMaxFileBytes) or cannot be read as such an object (truncated, garbled, not an object) logs
//     an error naming it and is moved aside to "prefs.json.bad" (replacing an older one) for a
//     person to look at; play starts from defaults. When it cannot be moved, saving stops instead:
//     every flush refuses, with the error and the save-failure notice, so the file is never
//     overwritten with defaults;
//   - a single entry of the wrong shape is skipped with a warning naming its key, the rest are
//     kept, and the file as it was is copied to "prefs.json.bad" before anything rewrites it.
#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "engine/storage/deferred_writes.h"

namespace engine {

class PreferenceStore : private DeferredWrites::Source {
  public:
    enum class Kind : uint8_t { Int, Float, String };
    static constexpr std::string_view kFileName = "prefs.json";
    static constexpr std::string_view kDamagedSuffix = ".bad";
    // The most the store reads. Above the other loaders' cap: it is the one file that grows with
    // play (a key per box on the floor), and 200,000 keys take about 8 MB. Parsing it costs at
    // most about 50 times its size in memory.
    static constexpr size_t kMaxFileBytes = size_t{16} << 20;

    // A store kept in memory only: Flush has nothing to write to and succeeds.
    PreferenceStore() = default;
    // Loads `path` as described above. The store does not write until Flush.
    explicit PreferenceStore(std::string path_);
    // Writes what is unsaved, at once.
    ~PreferenceStore() override;
    PreferenceStore(const PreferenceStore&) = delete;
    PreferenceStore& operator=(const PreferenceStore&) = delete;

    const std::string& Path() const { return path; }

    bool HasKey(std::string_view key) const;
    // The key's type, nullopt when absent.
    std::optional<Kind> KindOf(std::string_view key) const;
    int GetInt(std::string_view key, int fallback = 0) const;
    float GetFloat(std::string_view key, float fallback = 0.0f) const;
    std::string GetString(std::string_view key, std::string_view fallback = {}) const;

    void SetInt(std::string_view key, int value);
    void SetFloat(std::string_view key, float value);
    void SetString(std::string_view key, std::string_view value);
    void DeleteKey(std::string_view key);
    void DeleteAll();

    // Asks for the file to be written at the frame's end when anything changed. False when saving
    // has stopped (a file that could not be read nor moved aside), with the error logged.
    bool Flush();
    // Writes the file at once when anything changed since the last write. False (an error logged
    // by the writer) when the write failed; the changes are then still pending.
    bool FlushNow();
    bool HasUnsavedChanges() const { return dirty; }
    // Saving stopped because the file could not be read and stays where it was.
    bool SavingStopped() const { return !savingStoppedBecause.empty(); }

    // Keys in insertion order.
    std::vector<std::string> Keys() const;
    // The file's text for the current values.
    std::string ToText() const;

  private:
    struct Entry {
        std::string key;
        Kind kind = Kind::Int;
        int intValue = 0;
        float floatValue = 0.0f;
        std::string stringValue;
    };
    // Strings hash by view, so lookups by string_view make no copy.
    struct KeyHash {
        using is_transparent = void;
        size_t operator()(std::string_view key) const { return std::hash<std::string_view>{}(key); }
    };

    void Load();
    // DeferredWrites::Source
    const std::string& DeferredPath() const override { return path; }
    std::string TakeContents() override;
    void OnWriteFailed() override { dirty = true; }
    // Logs and reports that saving has stopped; false.
    bool RefuseToSave() const;
    const Entry* FindEntry(std::string_view key) const;
    // The entry for `key`, added at the end when missing.
    Entry& EntryFor(std::string_view key);

    std::string path;
    std::vector<Entry> entries;
    std::unordered_map<std::string, size_t, KeyHash, std::equal_to<>> index;
    bool dirty = false;
    std::string savingStoppedBecause;  // non-empty: never write the file (see the top)
};

// The one store the whole game reads and writes, from anywhere.
class Prefs {
  public:
    // Opens `path` as the global store; one already open is written and closed first.
    static void Open(const std::string& path);
    // The open store. When none was opened, opens prefs.json in the data directory, or (no data
    // directory yet) a store kept in memory, with a warning.
    static PreferenceStore& Store();
    static bool IsOpen();
    // Writes at once and closes; false when the final write failed. The next access opens again.
    static bool Close();

    static bool HasKey(std::string_view key) { return Store().HasKey(key); }
    static int GetInt(std::string_view key, int fallback = 0) { return Store().GetInt(key, fallback); }
    static float GetFloat(std::string_view key, float fallback = 0.0f) {
        return Store().GetFloat(key, fallback);
    }
    static std::string GetString(std::string_view key, std::string_view fallback = {}) {
        return Store().GetString(key, fallback);
    }
    static void SetInt(std::string_view key, int value) { Store().SetInt(key, value); }
    static void SetFloat(std::string_view key, float value) { Store().SetFloat(key, value); }
    static void SetString(std::string_view key, std::string_view value) { Store().SetString(key, value); }
    static void DeleteKey(std::string_view key) { Store().DeleteKey(key); }
    static void DeleteAll() { Store().DeleteAll(); }
    // Written at the frame's end (see PreferenceStore::Flush).
    static bool Flush() { return Store().Flush(); }
    static bool FlushNow() { return Store().FlushNow(); }
    static std::vector<std::string> Keys() { return Store().Keys(); }
};

}  // namespace engine
