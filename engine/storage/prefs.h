// Preferences: the key-value store for single numbers, flags and short strings.
//
// File form (prefs.json in the data directory), one JSON object, keys in insertion order:
//   {"Money":{"float":100.5},"Day":{"int":3},"Orders":{"string":"0;2"}}
// Each key holds one typed value: a 32-bit int, a 32-bit float or a string. Reading a key with
// another type's getter gives the caller's default, as on the mobile platform the saves come from:
// GetInt of a float key is the default, never a converted value. Setting a key with another type
// changes its type in place (it keeps its position in the file).
//
// Changes stay in memory until Flush, which writes the whole file through AtomicWriteFile when
// anything changed. Opening: a missing file is an empty store. A file that cannot be read as such
// an object (truncated, garbled, not an object) logs an error naming it, is moved aside to
// "prefs.json.bad" (replacing an older one) for a person to look at, and the store starts empty,
// so play starts from defaults. A single entry of the wrong shape is skipped with a warning and the
// rest are kept.
#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

namespace engine {

class PreferenceStore {
  public:
    enum class Kind : uint8_t { Int, Float, String };
    static constexpr std::string_view kFileName = "prefs.json";
    static constexpr std::string_view kDamagedSuffix = ".bad";

    // A store kept in memory only: Flush has nothing to write to and succeeds.
    PreferenceStore() = default;
    // Loads `path` as described above. The store does not write until Flush.
    explicit PreferenceStore(std::string path_);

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

    // Writes the file at once when anything changed since the last write. False (an error logged
    // by the writer) when the write failed; the changes are then still pending.
    bool Flush();
    bool HasUnsavedChanges() const { return dirty; }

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
    const Entry* FindEntry(std::string_view key) const;
    // The entry for `key`, added at the end when missing.
    Entry& EntryFor(std::string_view key);

    std::string path;
    std::vector<Entry> entries;
    std::unordered_map<std::string, size_t, KeyHash, std::equal_to<>> index;
    bool dirty = false;
};

// The one store the whole game reads and writes, from anywhere.
class Prefs {
  public:
    // Opens `path` as the global store; one already open is flushed and closed first.
    static void Open(const std::string& path);
    // The open store. When none was opened, opens prefs.json in the data directory, or (no data
    // directory yet) a store kept in memory, with a warning.
    static PreferenceStore& Store();
    static bool IsOpen();
    // Flushes and closes; false when the final flush failed. The next access opens again.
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
    static bool Flush() { return Store().Flush(); }
    static std::vector<std::string> Keys() { return Store().Keys(); }
};

}  // namespace engine
