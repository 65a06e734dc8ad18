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

// A stored preference is an object with one of these tags as its only key, so a float entry looks
// like {"volume":{"float":0.5}}. Load matches the tags and ToText writes them through TagOf; a
// changed tag would make Load skip the entries in existing files.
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
    // A double holds every 32-bit int exactly, so the range comparison loses nothing: 3.0 passes,
    // 3.5 and 2147483648 do not. Load tests this before AsInt, which would otherwise turn a misfit
    // into its fallback of 0.
    return std::trunc(number) == number && number >= std::numeric_limits<int>::min() &&
           number <= std::numeric_limits<int>::max();
}

// A number a 32-bit float can hold after rounding (tiny values become 0, as a float would make them).
bool FitsFloat(const Json& value) {
    return value.IsNumber() && RoundsToFiniteFloat(value.AsDouble());
}

}  // namespace

// ---------------------------------------------------------------- [SECTION] Loading

PreferenceStore::PreferenceStore(std::string path_) : path(std::move(path_)) {
    Load();
}

PreferenceStore::~PreferenceStore() {
    if (path.empty()) return;
    // Withdraw comes before the test of dirty because a write still pending for this store must be
    // settled while the store exists. The result of the last write is dropped here; a caller that
    // needs it uses FlushNow or Prefs::Close.
    DeferredWrites::Withdraw(*this);
    if (dirty && !SavingStopped()) AtomicWriteFile(path, ToText());
}

// A missing file leaves the store empty. A file that cannot be read or parsed is kept aside as a
// whole, while a readable one is taken entry by entry, so one bad entry does not cost the others.
// Loading never sets dirty, so it causes no rewrite by itself.
void PreferenceStore::Load() {
    if (path.empty()) return;
    ReadResult read = ReadRegularFile(path, kMaxFileBytes);
    if (read.status == ReadResult::Status::Missing) return;

    std::string problem = read.reason;
    std::optional<Json> parsed;
    if (read.status == ReadResult::Status::Read) {
        parsed = Json::Parse(read.text, &problem);
        if (parsed && !parsed->IsObject()) {
            problem = "it holds no JSON object";
            parsed.reset();
        }
    }
    if (!parsed) {
        const char* what = read.status == ReadResult::Status::Read ? "is damaged" : "could not be read";
        bool kept = false;
        // A directory is left alone: writing over it fails on its own, and the player is told then.
        const std::string aside = KeepAside(path, &kept);
        // With no copy kept, the file on disk is the only one left, and a save would replace it
        // with a nearly empty store. Recording a reason here makes Flush and FlushNow refuse and
        // the destructor skip its write.
        if (!kept && !read.isDirectory) savingStoppedBecause = "\"" + path + "\" " + what + " and " + aside;
        Log::Error("The preference file \"" + path + "\" " + what + ": " + problem + "; " + aside +
                   (kept || read.isDirectory ? ", and play starts from default settings"
                                             : ", so preferences are not saved in this session"));
        return;
    }

    const Json::Members& members = parsed->GetMembers();
    entries.reserve(members.size());
    index.reserve(members.size());
    size_t skipped = 0;
    for (const Json::Member& member : members) {
        const Json& shape = member.value;
        // Exactly one member is required, so {"int":1,"float":2} is skipped as ambiguous. Parse
        // has already merged repeated keys, so {"int":1,"int":2} arrives as a single member with
        // the value 2.
        const Json::Member* tagged =
            shape.IsObject() && shape.Size() == 1 ? &shape.GetMembers().front() : nullptr;
        Entry entry;
        entry.key = member.key;
        bool valid = tagged != nullptr;
        // The tag alone picks the kind and the value must then fit it: {"int":3.5} is skipped
        // rather than truncated, while {"float":2} is accepted because an integer is a number too.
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
            ++skipped;
            Log::Warning("The preference \"" + member.key + "\" in \"" + path +
                         "\" is not one of {\"int\": N}, " +
                         "{\"float\": X} or {\"string\": \"...\"} and was skipped: " + shape.Dump());
            continue;
        }
        // The current size is the position the entry is about to get, so this must precede the
        // push_back, which also moves the key away. Skipped entries take no position: if the first
        // of a, b, c is bad, b gets 0 and c gets 1.
        index.emplace(entry.key, entries.size());
        entries.push_back(std::move(entry));
    }
    if (skipped > 0) {
        // The next write leaves the skipped entries out: the file as it was goes aside first.
        const std::string aside = path + std::string(kKeptAsideSuffix);
        // The text as read is written, not ToText, which has already lost the skipped entries. If
        // the copy fails, the good entries remain usable in memory but saving stops, so the
        // original file stays untouched.
        if (AtomicWriteFile(aside, read.text)) {
            Log::Warning("The preference file \"" + path + "\" had " + std::to_string(skipped) +
                         " unusable entries; it is kept as it was in \"" + aside + "\"");
        } else {
            savingStoppedBecause = "its unusable entries could not be kept in \"" + aside + "\"";
        }
    }
}

// ---------------------------------------------------------------- [SECTION] Reads

const PreferenceStore::Entry* PreferenceStore::FindEntry(std::string_view key) const {
    // The index maps a key to a position rather than a pointer, because growing the vector moves
    // its entries. For the same reason the returned pointer holds only until an entry is added or
    // removed.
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
    // Kinds are not converted: a key holding the int 1 gives GetFloat its fallback, not 1.0f.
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

// Keys come in file order followed by the order of insertion. They are copies, so a caller may
// delete entries while going through them.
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
    // The size is read before emplace_back, when it equals the new entry's position. The returned
    // reference is good only until the next insertion or deletion.
    index.emplace(std::string(key), entries.size());
    Entry& entry = entries.emplace_back();
    entry.key = std::string(key);
    // A new entry differs from every stored state, whatever its default fields say.
    dirty = true;
    return entry;
}

void PreferenceStore::SetInt(std::string_view key, int value) {
    Entry& entry = EntryFor(key);
    // The comparison must come before the assignments below, which overwrite the old kind and
    // value it looks at.
    if (entry.kind != Kind::Int || entry.intValue != value) dirty = true;
    entry.kind = Kind::Int;
    entry.intValue = value;
    // Only the field that matches the kind is ever read, so this just frees text left from a time
    // when the key held a string.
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
    // Erasing moves each later entry down by one, so their positions are renumbered: with a, b, c
    // at 0, 1, 2, deleting a puts b at 0 and c at 1. This keeps the order of the file at a cost
    // linear in the entries that follow.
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
    // Members built in one pass: Json::Set searches the members it has, quadratic for many keys.
    Json::Members members;
    members.reserve(entries.size());
    for (const Entry& entry : entries) {
        Json::Members tagged;
        tagged.reserve(1);
        switch (entry.kind) {
            case Kind::Int:
                tagged.push_back({std::string(TagOf(entry.kind)), Json(entry.intValue)});
                break;
            case Kind::Float:
                // The float constructor of Json marks the number as a float, so 0.1f is written as
                // 0.1. Converting to double first would write a longer text.
                tagged.push_back({std::string(TagOf(entry.kind)), Json(entry.floatValue)});
                break;
            case Kind::String:
                tagged.push_back({std::string(TagOf(entry.kind)), Json(entry.stringValue)});
                break;
        }
        members.push_back({entry.key, Json::Object(std::move(tagged))});
    }
    return Json::Object(std::move(members)).Dump();
}

std::string PreferenceStore::TakeContents() {
    // Cleared as the text is taken, not after it is written: a change made in between sets dirty
    // again and is picked up by a later flush.
    dirty = false;
    return ToText();
}

bool PreferenceStore::RefuseToSave() const {
    // Dirty stays set, so each further flush of unsaved changes is refused and reported again.
    Log::Error("Preferences are not saved: " + savingStoppedBecause);
    SaveFailures::Report(path, savingStoppedBecause);
    return false;
}

// True means that nothing needed saving or that a write was requested, not that the file has been
// written. FlushNow gives the result of the write itself.
bool PreferenceStore::Flush() {
    if (!dirty || path.empty()) return true;
    if (SavingStopped()) return RefuseToSave();
    DeferredWrites::Request(*this);
    return true;
}

bool PreferenceStore::FlushNow() {
    if (path.empty()) {
        dirty = false;
        return true;
    }
    // A write asked or under way lands first, so this one is the last.
    DeferredWrites::Withdraw(*this);
    // Dirty is tested only after Withdraw, since a write that goes through TakeContents clears it
    // and leaves nothing to do here.
    if (!dirty) return true;
    if (SavingStopped()) return RefuseToSave();
    // On failure dirty stays set, so the next flush or the destructor tries again.
    if (!AtomicWriteFile(path, ToText())) return false;
    dirty = false;
    return true;
}

// ---------------------------------------------------------------- [SECTION] Global store

namespace {

std::unique_ptr<PreferenceStore>& Global() {
    // Created at the first call, so code running during static initialisation can use it. A store
    // still open at exit is destroyed with it and saves through its destructor.
    static std::unique_ptr<PreferenceStore> store;
    return store;
}

}  // namespace

void Prefs::Open(const std::string& path) {
    std::unique_ptr<PreferenceStore>& store = Global();
    if (store) store->FlushNow();
    // The old store must be gone before the new one is built. Assigning directly would load the
    // new store first, and with the same path it could miss what the old destructor still writes.
    store.reset();
    store = std::make_unique<PreferenceStore>(path);
}

PreferenceStore& Prefs::Store() {
    std::unique_ptr<PreferenceStore>& store = Global();
    if (!store) {
        // The choice is made once, when the store is first needed: a data directory set later has
        // no effect until the store is closed or Open replaces it.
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
    // The store is dropped even when this fails; its destructor then makes one more attempt,
    // unless saving is stopped.
    const bool flushed = store->FlushNow();
    store.reset();
    return flushed;
}

}  // namespace engine
