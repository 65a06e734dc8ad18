// [SECTION] Loading   [SECTION] Reads   [SECTION] Writes   [SECTION] File   [SECTION] Global store
#include "engine/storage/prefs.h"

#include <bit>
#include <cerrno>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <limits>

#include "engine/core/log.h"
#include "engine/storage/files.h"
#include "engine/storage/json.h"

namespace engine {
namespace {

constexpr std::string_view kIntTag = "int";
constexpr std::string_view kFloatTag = "float";
constexpr std::string_view kStringTag = "string";

std::string_view TagOf(PreferenceStore::Kind kind) {
    switch (kind) {
        case PreferenceStore::Kind::Int:
            return kIntTag;
        case PreferenceStore::Kind::Float:
            return kFloatTag;
        case PreferenceStore::Kind::String:
            return kStringTag;
    }
    return kIntTag;
}

// A number that is whole and fits a 32-bit int.
bool FitsInt(const Json& value) {
    if (!value.IsNumber()) return false;
    const double number = value.AsDouble();
    return std::trunc(number) == number && number >= std::numeric_limits<int>::min() &&
           number <= std::numeric_limits<int>::max();
}

// A number a 32-bit float can hold (tiny values become 0, as a float would make them).
bool FitsFloat(const Json& value) {
    return value.IsNumber() && std::isfinite(value.AsDouble()) &&
           std::fabs(value.AsDouble()) <= std::numeric_limits<float>::max();
}

}  // namespace

// ---------------------------------------------------------------- [SECTION] Loading

PreferenceStore::PreferenceStore(std::string path_) : path(std::move(path_)) {
    Load();
}

void PreferenceStore::Load() {
    if (path.empty() || !FileExists(path)) return;
    // An unreadable file was reported by the reader; it is left where it is, and the next Flush
    // tells whether it can be replaced.
    const std::optional<std::string> text = ReadTextFile(path);
    if (!text) return;

    std::string problem;
    const std::optional<Json> parsed = Json::Parse(*text, &problem);
    if (!parsed || !parsed->IsObject()) {
        if (parsed) problem = "it holds no JSON object";
        const std::string aside = path + std::string(kDamagedSuffix);
        std::string moved = "it is kept as \"" + aside + "\"";
        // rename replaces an older copy, so the newest damage is the one kept.
        if (std::rename(path.c_str(), aside.c_str()) != 0) {
            moved = "it could not be moved aside (" + std::string(std::strerror(errno)) + ")";
        }
        Log::Error("The preference file \"" + path + "\" is damaged: " + problem + "; " + moved +
                   ", and play starts from default settings");
        return;
    }

    for (const Json::Member& member : parsed->GetMembers()) {
        const Json& shape = member.value;
        const Json::Member* tagged =
            shape.IsObject() && shape.Size() == 1 ? &shape.GetMembers().front() : nullptr;
        Entry entry;
        entry.key = member.key;
        bool valid = tagged != nullptr;
        if (valid && tagged->key == kIntTag && FitsInt(tagged->value)) {
            entry.kind = Kind::Int;
            entry.intValue = tagged->value.AsInt();
        } else if (valid && tagged->key == kFloatTag && FitsFloat(tagged->value)) {
            entry.kind = Kind::Float;
            entry.floatValue = tagged->value.AsFloat();
        } else if (valid && tagged->key == kStringTag && tagged->value.IsString()) {
            entry.kind = Kind::String;
            entry.stringValue = tagged->value.AsString();
        } else {
            valid = false;
        }
        if (!valid) {
            Log::Warning("The preference \"" + member.key + "\" in \"" + path +
                         "\" is not one of {\"int\": N}, " +
                         "{\"float\": X} or {\"string\": \"...\"} and was skipped: " + shape.Dump());
            continue;
        }
        index.emplace(entry.key, entries.size());
        entries.push_back(std::move(entry));
    }
}

// ---------------------------------------------------------------- [SECTION] Reads

const PreferenceStore::Entry* PreferenceStore::FindEntry(std::string_view key) const {
    const auto it = index.find(key);
    return it == index.end() ? nullptr : &entries[it->second];
}

bool PreferenceStore::HasKey(std::string_view key) const {
    return FindEntry(key) != nullptr;
}

std::optional<PreferenceStore::Kind> PreferenceStore::KindOf(std::string_view key) const {
    const Entry* entry = FindEntry(key);
    return entry ? std::optional<Kind>(entry->kind) : std::nullopt;
}

int PreferenceStore::GetInt(std::string_view key, int fallback) const {
    const Entry* entry = FindEntry(key);
    return entry && entry->kind == Kind::Int ? entry->intValue : fallback;
}

float PreferenceStore::GetFloat(std::string_view key, float fallback) const {
    const Entry* entry = FindEntry(key);
    return entry && entry->kind == Kind::Float ? entry->floatValue : fallback;
}

std::string PreferenceStore::GetString(std::string_view key, std::string_view fallback) const {
    const Entry* entry = FindEntry(key);
    return entry && entry->kind == Kind::String ? entry->stringValue : std::string(fallback);
}

std::vector<std::string> PreferenceStore::Keys() const {
    std::vector<std::string> keys;
    keys.reserve(entries.size());
    for (const Entry& entry : entries) keys.push_back(entry.key);
    return keys;
}

// ---------------------------------------------------------------- [SECTION] Writes
// Writing the value a key already holds changes nothing, so the game's frequent flushes of
// unchanged values cost no disk write.

PreferenceStore::Entry& PreferenceStore::EntryFor(std::string_view key) {
    if (const auto it = index.find(key); it != index.end()) return entries[it->second];
    index.emplace(std::string(key), entries.size());
    Entry& entry = entries.emplace_back();
    entry.key = std::string(key);
    // A new entry differs from every stored state, whatever its default fields say.
    dirty = true;
    return entry;
}

void PreferenceStore::SetInt(std::string_view key, int value) {
    Entry& entry = EntryFor(key);
    if (entry.kind != Kind::Int || entry.intValue != value) dirty = true;
    entry.kind = Kind::Int;
    entry.intValue = value;
    entry.stringValue.clear();
}

void PreferenceStore::SetFloat(std::string_view key, float value) {
    Entry& entry = EntryFor(key);
    // Bitwise, so 0 and -0 differ and a NaN equals itself.
    if (entry.kind != Kind::Float ||
        std::bit_cast<uint32_t>(entry.floatValue) != std::bit_cast<uint32_t>(value)) {
        dirty = true;
    }
    entry.kind = Kind::Float;
    entry.floatValue = value;
    entry.stringValue.clear();
}

void PreferenceStore::SetString(std::string_view key, std::string_view value) {
    Entry& entry = EntryFor(key);
    if (entry.kind != Kind::String || entry.stringValue != value) dirty = true;
    entry.kind = Kind::String;
    entry.stringValue = std::string(value);
}

void PreferenceStore::DeleteKey(std::string_view key) {
    const auto it = index.find(key);
    if (it == index.end()) return;
    const size_t removed = it->second;
    index.erase(it);
    entries.erase(entries.begin() + static_cast<std::ptrdiff_t>(removed));
    for (size_t i = removed; i < entries.size(); ++i) index[entries[i].key] = i;
    dirty = true;
}

void PreferenceStore::DeleteAll() {
    entries.clear();
    index.clear();
    // Always rewrite: the file may hold skipped entries that the store never took in.
    dirty = true;
}

// ---------------------------------------------------------------- [SECTION] File

std::string PreferenceStore::ToText() const {
    Json file = Json::Object();
    for (const Entry& entry : entries) {
        Json value = Json::Object();
        switch (entry.kind) {
            case Kind::Int:
                value.Set(TagOf(entry.kind), entry.intValue);
                break;
            case Kind::Float:
                value.Set(TagOf(entry.kind), entry.floatValue);
                break;
            case Kind::String:
                value.Set(TagOf(entry.kind), entry.stringValue);
                break;
        }
        file.Set(entry.key, std::move(value));
    }
    return file.Dump();
}

bool PreferenceStore::Flush() {
    if (!dirty) return true;
    if (!path.empty() && !AtomicWriteFile(path, ToText())) return false;
    dirty = false;
    return true;
}

// ---------------------------------------------------------------- [SECTION] Global store

namespace {

std::unique_ptr<PreferenceStore>& Global() {
    static std::unique_ptr<PreferenceStore> store;
    return store;
}

}  // namespace

void Prefs::Open(const std::string& path) {
    std::unique_ptr<PreferenceStore>& store = Global();
    if (store) store->Flush();
    store = std::make_unique<PreferenceStore>(path);
}

PreferenceStore& Prefs::Store() {
    std::unique_ptr<PreferenceStore>& store = Global();
    if (!store) {
        if (DataDirectory::Path().empty()) {
            Log::Warning("Preferences are kept in memory only: no data directory is set");
            store = std::make_unique<PreferenceStore>();
        } else {
            store = std::make_unique<PreferenceStore>(DataDirectory::File(PreferenceStore::kFileName));
        }
    }
    return *store;
}

bool Prefs::IsOpen() {
    return Global() != nullptr;
}

bool Prefs::Close() {
    std::unique_ptr<PreferenceStore>& store = Global();
    if (!store) return true;
    const bool flushed = store->Flush();
    store.reset();
    return flushed;
}

}  // namespace engine
