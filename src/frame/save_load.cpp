/*
 * Keeps a store's objects as a list of JSON strings and puts them back into the scene. Changes
 * share one path: ReadList gives the pending list or the file's, one entry is altered, and
 * WriteList holds the result in memory and requests a deferred write, which uses TakeContents and
 * then OnWritten. SaveableObject feeds its pose and saveIndex into that path. saveFilePath must be
 * set first, and LoadContentCount belongs before the first Save, since a contentCount still at 0
 * could replace a stored record.
 */
#include "frame/save_load.h"

#include <algorithm>
#include <cstdint>
#include <limits>
#include <unordered_set>

#include "engine/core/log.h"
#include "engine/storage/files.h"
#include "frame/registries.h"
#include "frame/save_files.h"

namespace game {

using engine::Json;

std::string SaveLoad::DefaultFilePath() const {
    return SavePath(savingObjectName + "_save.json");
}

std::string SaveLoad::RecordText(const Record& r) {
    Json record = Json::Object();
    record["saveIndex"] = r.saveIndex;
    record["position"] = engine::FromVector3(r.position);
    record["eulerAngles"] = engine::FromVector3(r.eulerAngles);
    record["index"] = r.index;
    return record.Dump();
}

bool SaveLoad::ParseRecord(const std::string& text, Record& out) {
    std::optional<Json> parsed = Json::Parse(text);
    if (!parsed || !parsed->IsObject()) return false;
    const Json* saveIndex = parsed->Find("saveIndex");
    const Json* position = parsed->Find("position");
    const Json* euler = parsed->Find("eulerAngles");
    const Json* index = parsed->Find("index");
    if (!saveIndex || !index || !position || !euler) return false;
    // Whole numbers within an int only: 3e9 or 2.5 read as 0 would take another record's identity.
    constexpr int64_t kNotWhole = std::numeric_limits<int64_t>::min();
    // The fallback lies below the int range, so a value AsInt64 cannot give fails fitsInt too,
    // while a real 0 stays valid.
    const int64_t savedIndex = saveIndex->AsInt64(kNotWhole);
    const int64_t templateIndex = index->AsInt64(kNotWhole);
    auto fitsInt = [](int64_t v) {
        return v >= std::numeric_limits<int>::min() && v <= std::numeric_limits<int>::max();
    };
    if (!fitsInt(savedIndex) || !fitsInt(templateIndex)) return false;
    Record r;
    r.saveIndex = static_cast<int>(savedIndex);
    r.index = static_cast<int>(templateIndex);
    if (!engine::ReadVector3(*position, r.position) || !engine::ReadVector3(*euler, r.eulerAngles))
        return false;
    // Assigned last, so a failed parse leaves the caller's record as it was.
    out = r;
    return true;
}

SaveLoad::~SaveLoad() {
    engine::DeferredWrites::Withdraw(*this);
    // A list kept after a failed write is still in pendingList, so it gets one more attempt here.
    if (pendingList && !pendingPath.empty()) engine::AtomicWriteFile(pendingPath, ListText());
}

std::vector<std::string> SaveLoad::ReadList() {
    // The path is compared because saveFilePath is public and may have changed since the list was
    // queued; another file's list must not be returned for this one.
    if (pendingList && pendingPath == saveFilePath) return *pendingList;
    std::vector<std::string> list;
    std::optional<Json> wrapper = ReadWrapper(saveFilePath, "data");
    if (!wrapper) return list;
    const Json& data = *wrapper->Find("data");
    list.reserve(data.Size());
    for (size_t i = 0; i < data.Size(); ++i) {
        // A non-string entry is kept as its text so that rewriting never loses it.
        const Json& entry = data.At(i);
        list.push_back(entry.IsString() ? entry.AsString() : entry.Dump());
    }
    return list;
}

std::string SaveLoad::ListText() const {
    Json data = Json::Array();
    if (pendingList) {
        for (const std::string& entry : *pendingList) data.Push(entry);
    }
    Json wrapper = Json::Object();
    wrapper["data"] = std::move(data);
    return wrapper.Dump();
}

void SaveLoad::WriteList(std::vector<std::string> list) {
    // With no list pending, as on the first call, nothing is written here and only the path is
    // taken over.
    if (pendingPath != saveFilePath) {
        // The list of another path still waiting is written before this one replaces it.
        engine::DeferredWrites::Withdraw(*this);
        if (pendingList && !pendingPath.empty()) engine::AtomicWriteFile(pendingPath, ListText());
        pendingPath = saveFilePath;
    }
    pendingList = std::move(list);
    ++changes;
    engine::DeferredWrites::Request(*this);
}

std::string SaveLoad::TakeContents() {
    // Marks which state is handed out: with changes at 5 here, a WriteList before OnWritten makes
    // it 6, and OnWritten then keeps the newer list.
    changesTaken = changes;
    return ListText();
}

void SaveLoad::OnWritten() {
    // Read from the file again, unless a newer change is waiting for its own write.
    if (changesTaken == changes) pendingList.reset();
}

// Replaces the first entry with the same saveIndex, or appends one. Entries that do not parse
// never match, so they are written back unchanged.
void SaveLoad::WriteRecord(const Record& record) {
    std::vector<std::string> list = ReadList();
    const std::string text = RecordText(record);
    for (std::string& entry : list) {
        Record existing;
        if (ParseRecord(entry, existing) && existing.saveIndex == record.saveIndex) {
            entry = text;
            WriteList(std::move(list));
            return;
        }
    }
    list.push_back(text);
    WriteList(std::move(list));
}

void SaveLoad::Save(engine::Vector3 position, engine::Vector3 eulerAngles, int index,
                    SaveableObject& saveable) {
    WriteRecord({contentCount, position, eulerAngles, index});
    saveable.saveIndex = contentCount;
    if (contentCount < std::numeric_limits<int>::max()) {
        ++contentCount;
    } else {
        // Incrementing the last int would overflow. ReadList already returns the record just
        // written, so its index is not handed out twice.
        contentCount = LowestFreeIndex(ReadList());
    }
}

int SaveLoad::LowestFreeIndex(const std::vector<std::string>& list) const {
    std::unordered_set<int> held;
    held.reserve(list.size());
    for (const std::string& entry : list) {
        Record r;
        if (ParseRecord(entry, r)) held.insert(r.saveIndex);
    }
    // With startingContentCount 2 and indices 2, 3 and 5 held, free steps from 2 to 4 and stops
    // there.
    int free = startingContentCount;
    while (held.count(free) != 0) ++free;  // fewer records than ints: ends before overflowing
    return free;
}

void SaveLoad::ReSave(engine::Vector3 position, engine::Vector3 eulerAngles, int index, int saveIndex) {
    WriteRecord({saveIndex, position, eulerAngles, index});
}

void SaveLoad::DeleteSave(int saveIndex) {
    std::vector<std::string> list = ReadList();
    for (auto it = list.begin(); it != list.end(); ++it) {
        Record existing;
        if (ParseRecord(*it, existing) && existing.saveIndex == saveIndex) {
            // The erase invalidates the iterator, so the search has to end with this match.
            list.erase(it);
            WriteList(std::move(list));
            return;
        }
    }
    engine::Log::Warning(engine::Format("No save found: {0}", {std::to_string(saveIndex)}));
}

void SaveLoad::LoadContentCount() {
    // A missing or unusable file holds no record, which leaves the scene's lower bound.
    const std::vector<std::string> list = ReadList();
    int64_t next = startingContentCount;
    for (const std::string& entry : list) {
        Record r;
        // Widened to 64 bits so that the last int plus one does not overflow. Records 4 and 9 with
        // a lower bound of 1 give 10.
        if (ParseRecord(entry, r)) next = std::max(next, int64_t{r.saveIndex} + 1);
    }
    // One past the highest index held, unless that is past the last int: then the lowest free one.
    contentCount = next <= std::numeric_limits<int>::max() ? static_cast<int>(next) : LowestFreeIndex(list);
}

void SaveLoad::InitializeContents(const std::vector<engine::Prefab>& objectList) {
    if (contentCount < startingContentCount) contentCount = startingContentCount;
    const int interactableLayer = InteractableLayer();
    // The loop walks its own copy of the list, so a save or deletion made from OnContentRestored
    // does not disturb it.
    for (const std::string& entry : ReadList()) {
        Record r;
        if (!ParseRecord(entry, r)) {
            engine::Log::Warning("A saved record of \"" + savingObjectName +
                                 "\" could not be read and was skipped");
            continue;
        }
        // An empty slot counts as a missing template, just like -1 or an index equal to the list's
        // size.
        if (r.index < 0 || static_cast<size_t>(r.index) >= objectList.size() ||
            !objectList[static_cast<size_t>(r.index)]) {
            engine::Log::Warning("Saved record " + std::to_string(r.saveIndex) + " of \"" + savingObjectName +
                                 "\" names template " + std::to_string(r.index) +
                                 ", which does not exist; skipped");
            continue;
        }
        engine::GameObject* copy = engine::Instantiate(objectList[static_cast<size_t>(r.index)]);
        if (!copy) continue;
        copy->SetLayer(interactableLayer);
        copy->GetTransform().SetPosition(r.position);
        copy->GetTransform().SetEulerAngles(r.eulerAngles);
        // The copy takes over its stored index, so a later ReSave or UnSave finds this record
        // again instead of another.
        if (auto* saveable = copy->GetComponent<SaveableObject>()) saveable->saveIndex = r.saveIndex;
        OnContentRestored(*copy);
    }
}

void SaveableObject::Save() {
    if (SaveLoad* store = saveLoad.Get()) {
        const engine::Transform& t = GetTransform();
        store->Save(t.Position(), t.EulerAngles(), IndexInList(), *this);
    }
}

// Relies on the saveIndex given by Save or InitializeContents; an object still at the default 0
// would address record 0.
void SaveableObject::ReSave() {
    if (SaveLoad* store = saveLoad.Get()) {
        const engine::Transform& t = GetTransform();
        store->ReSave(t.Position(), t.EulerAngles(), IndexInList(), saveIndex);
    }
}

void SaveableObject::UnSave() {
    if (SaveLoad* store = saveLoad.Get()) store->DeleteSave(saveIndex);
}

void SaveableObject::OnAppPause(bool paused) {
    if (paused && !startsInScene) ReSave();
}

void SaveableObject::OnAppQuit() {
    if (!startsInScene) ReSave();
}

}  // namespace game
