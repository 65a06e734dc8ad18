// [SECTION] Text   [SECTION] Records   [SECTION] Reading   [SECTION] Re-creating the pieces
#include "furnishing/furnitures_save_load.h"

#include <algorithm>
#include <cmath>

#include "customers/furniture_effects.h"
#include "engine/core/log.h"
#include "engine/storage/files.h"
#include "engine/storage/json.h"
#include "frame/interactable_layer.h"
#include "frame/save_files.h"
#include "furnishing/furniture.h"

namespace game {

namespace {

using engine::Json;

bool IsFinite(const engine::Vector3& v) {
    return std::isfinite(v.x) && std::isfinite(v.y) && std::isfinite(v.z);
}

// A whole `type` member within an int; false when missing or of another kind.
bool ReadType(const Json& object, int& out) {
    const Json* value = object.Find("type");
    if (!value || !value->IsNumber()) return false;
    const double d = value->AsDouble();
    if (d != std::floor(d) || d < -2147483648.0 || d > 2147483647.0) return false;
    out = static_cast<int>(d);
    return true;
}

// {"x", "y", "z"}, each a number a float holds (a larger one would not come back as itself).
bool ReadPose(const Json* json, engine::Vector3& out, bool& finite) {
    if (!json || !json->IsObject()) return false;
    float* axes[] = {&out.x, &out.y, &out.z};
    const char* names[] = {"x", "y", "z"};
    for (int i = 0; i < 3; ++i) {
        const Json* axis = json->Find(names[i]);
        if (!axis || !axis->IsNumber()) return false;
        const double value = axis->AsDouble();
        if (!engine::RoundsToFiniteFloat(value)) finite = false;
        *axes[i] = static_cast<float>(value);
    }
    return true;
}

// One record checked on its own; false (and why) when it cannot be used.
bool ReadRecord(const Json& json, FurnituresSaveLoad::SavedData& record, std::string& why) {
    if (!json.IsObject()) {
        why = "is not an object";
        return false;
    }
    if (!ReadType(json, record.type)) {
        why = "has no whole \"type\"";
        return false;
    }
    if (!Furnitures::TypeFromInt(record.type)) {
        why = "has the unknown type " + std::to_string(record.type);
        return false;
    }
    bool finite = true;
    if (!ReadPose(json.Find("position"), record.position, finite) ||
        !ReadPose(json.Find("eulerAngles"), record.eulerAngles, finite)) {
        why = "has no \"position\" or \"eulerAngles\" with numbers x, y and z";
        return false;
    }
    if (!finite || !IsFinite(record.position) || !IsFinite(record.eulerAngles)) {
        why = "has a pose that is not a finite number";
        return false;
    }
    return true;
}

Json RecordJson(const FurnituresSaveLoad::SavedData& record) {
    Json one = Json::Object();
    one["type"] = record.type;
    one["position"] = engine::FromVector3(record.position);
    one["eulerAngles"] = engine::FromVector3(record.eulerAngles);
    return one;
}

}  // namespace

// ---------------------------------------------------------------- [SECTION] Text
std::string FurnituresSaveLoad::ToText(const std::vector<SavedData>& list) {
    Json items = Json::Array();
    for (const SavedData& record : list) items.Push(RecordJson(record));
    Json wrapper = Json::Object();
    wrapper["savedData"] = std::move(items);
    return wrapper.Dump();
}

std::optional<std::vector<FurnituresSaveLoad::SavedData>> FurnituresSaveLoad::FromText(
    const std::string& text, std::vector<std::string>& problems) {
    const std::optional<Json> listed = WrapperListFromText(text, "savedData", problems);
    if (!listed) return std::nullopt;
    const Json* list = &*listed;
    std::vector<SavedData> out;
    out.reserve(list->Size());
    for (size_t i = 0; i < list->Size(); ++i) {
        SavedData record;
        std::string why;
        if (!ReadRecord(list->At(i), record, why)) {
            problems.push_back("savedData[" + std::to_string(i) + "] " + why + ": skipped");
            continue;
        }
        out.push_back(record);
    }
    return out;
}

// ---------------------------------------------------------------- [SECTION] Records
void FurnituresSaveLoad::OnCreate() {
    if (saveFilePath.empty()) saveFilePath = SavePath(kFileName);
}

void FurnituresSaveLoad::OnStart() {
    InitializeContents();
}

uint64_t FurnituresSaveLoad::SaveFurniture(int type, engine::Vector3 position, engine::Vector3 eulerAngles) {
    ReadOnce();
    const uint64_t key = nextKey++;
    records.push_back({key, {type, position, eulerAngles}});
    Write();
    return key;
}

void FurnituresSaveLoad::DeleteSave(int type, engine::Vector3 position, engine::Vector3 eulerAngles) {
    ReadOnce();
    // Equal as the file writes them: the same text for the same floats.
    const std::string wanted = RecordJson({type, position, eulerAngles}).Dump();
    for (auto it = records.begin(); it != records.end(); ++it) {
        if (RecordJson(it->data).Dump() != wanted) continue;
        // One record only: two identical pieces standing at one pose own one record each.
        records.erase(it);
        Write();
        return;
    }
}

bool FurnituresSaveLoad::DeleteRecord(uint64_t key) {
    ReadOnce();
    const auto it =
        std::find_if(records.begin(), records.end(), [key](const Record& r) { return r.key == key; });
    if (it == records.end()) return false;
    records.erase(it);
    Write();
    return true;
}

const std::vector<FurnituresSaveLoad::Record>& FurnituresSaveLoad::Records() {
    ReadOnce();
    return records;
}

std::vector<FurnituresSaveLoad::SavedData> FurnituresSaveLoad::LoadAllSavedData() {
    ReadOnce();
    std::vector<SavedData> out;
    out.reserve(records.size());
    for (const Record& r : records) out.push_back(r.data);
    return out;
}

FurnituresSaveLoad::LoadedFurniture FurnituresSaveLoad::LoadFurniture(int contentIndex) {
    ReadOnce();
    LoadedFurniture out;
    if (contentIndex < 0 || static_cast<size_t>(contentIndex) >= records.size()) return out;
    const SavedData& record = records[static_cast<size_t>(contentIndex)].data;
    out.position = record.position;
    out.eulerAngles = record.eulerAngles;
    const Furnitures* list = furnitures.Get();
    const std::optional<Furnitures::FurnitureTypes> type = Furnitures::TypeFromInt(record.type);
    if (list && type) out.furniture = list->TemplateFor(*type);
    return out;
}

void FurnituresSaveLoad::Write() {
    if (saveFilePath.empty()) return;
    if (holdWrites) {
        engine::Log::Error("\"" + saveFilePath +
                           "\" is not saved: an unusable copy could not be moved aside");
        return;
    }
    std::vector<SavedData> list;
    list.reserve(records.size());
    for (const Record& r : records) list.push_back(r.data);
    engine::AtomicWriteFile(saveFilePath, ToText(list));
}

// ---------------------------------------------------------------- [SECTION] Reading
// The file is read once, when anything first asks: from then on the records in memory are the
// file's contents (every change rewrites it whole from them).
void FurnituresSaveLoad::ReadOnce() {
    if (read) return;
    read = true;
    if (saveFilePath.empty()) return;
    engine::ReadResult file = engine::ReadRegularFile(saveFilePath);
    if (file.status == engine::ReadResult::Status::Missing) return;
    std::vector<std::string> problems;
    std::optional<std::vector<SavedData>> loaded;
    bool empty = false;
    if (file.status == engine::ReadResult::Status::Failed) {
        problems.push_back("could not be read: " + file.reason);
    } else {
        loaded = FromText(file.text, problems);
        empty = !loaded && problems.size() == 1 && problems.front() == "JSON is empty!";
    }
    for (const std::string& problem : problems) {
        const std::string line = "\"" + saveFilePath + "\": " + problem;
        if (loaded || empty) {
            engine::Log::Warning(line);
        } else {
            engine::Log::Error(line);
        }
    }
    // An empty file holds nothing to recover; anything else that was not used whole is kept.
    if (!problems.empty() && !empty) KeepFileAside();
    if (!loaded) return;
    records.reserve(loaded->size());
    for (const SavedData& record : *loaded) records.push_back({nextKey++, record});
}

void FurnituresSaveLoad::KeepFileAside() {
    bool kept = false;
    const std::string where = engine::KeepAside(saveFilePath, &kept);
    engine::Log::Error("The save file \"" + saveFilePath + "\" could not be used whole; " + where);
    // What could not be moved must not be written over by the next placement.
    if (!kept) holdWrites = true;
}

// ---------------------------------------------------------------- [SECTION] Re-creating the pieces
void FurnituresSaveLoad::InitializeContents() {
    if (initialized) return;
    initialized = true;
    ReadOnce();
    const Furnitures* list = furnitures.Get();
    // Keys are taken first: a piece's Loaded() may place or remove records of its own.
    std::vector<Record> restored = records;
    int created = 0;
    for (const Record& record : restored) {
        const std::optional<Furnitures::FurnitureTypes> type = Furnitures::TypeFromInt(record.data.type);
        const engine::Prefab* prefab = list && type ? list->TemplateFor(*type) : nullptr;
        if (!prefab || !*prefab) {
            engine::Log::Warning("\"" + saveFilePath + "\": no furniture template for the type " +
                                 std::to_string(record.data.type) + ": the piece is not re-created");
            continue;
        }
        engine::GameObject* piece = engine::Instantiate(*prefab, record.data.position,
                                                        engine::Quaternion::Euler(record.data.eulerAngles));
        if (!piece) continue;
        piece->SetLayer(InteractableLayer());
        if (Furniture* furniture = piece->GetComponent<Furniture>()) furniture->recordKey = record.key;
        if (FurnitureEffects* effects = piece->GetComponent<FurnitureEffects>()) effects->Loaded();
        ++created;
    }
    // The pieces stand in the way of walkers: one bake for all of them.
    if (created > 0 && requestNavigationRebake) requestNavigationRebake();
}

}  // namespace game
