#include "frame/save_load.h"

#include <algorithm>

#include "engine/core/log.h"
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
    if (!saveIndex || !saveIndex->IsNumber() || !index || !index->IsNumber() || !position || !euler)
        return false;
    Record r;
    r.saveIndex = saveIndex->AsInt();
    r.index = index->AsInt();
    if (!engine::ReadVector3(*position, r.position) || !engine::ReadVector3(*euler, r.eulerAngles))
        return false;
    out = r;
    return true;
}

std::vector<std::string> SaveLoad::ReadList() const {
    std::vector<std::string> list;
    std::optional<Json> wrapper = ReadWrapper(saveFilePath, "data");
    if (!wrapper) return list;
    const Json& data = *wrapper->Find("data");
    for (size_t i = 0; i < data.Size(); ++i) {
        // A non-string entry is kept as its text so that rewriting never loses it.
        const Json& entry = data.At(i);
        list.push_back(entry.IsString() ? entry.AsString() : entry.Dump());
    }
    return list;
}

void SaveLoad::WriteList(const std::vector<std::string>& list) const {
    Json data = Json::Array();
    for (const std::string& entry : list) data.Push(entry);
    Json wrapper = Json::Object();
    wrapper["data"] = std::move(data);
    WriteWrapper(saveFilePath, wrapper);
}

void SaveLoad::WriteRecord(const Record& record) const {
    std::vector<std::string> list = ReadList();
    const std::string text = RecordText(record);
    for (std::string& entry : list) {
        Record existing;
        if (ParseRecord(entry, existing) && existing.saveIndex == record.saveIndex) {
            entry = text;
            WriteList(list);
            return;
        }
    }
    list.push_back(text);
    WriteList(list);
}

void SaveLoad::Save(engine::Vector3 position, engine::Vector3 eulerAngles, int index,
                    SaveableObject& saveable) {
    WriteRecord({contentCount, position, eulerAngles, index});
    saveable.saveIndex = contentCount;
    ++contentCount;
}

void SaveLoad::ReSave(engine::Vector3 position, engine::Vector3 eulerAngles, int index, int saveIndex) {
    WriteRecord({saveIndex, position, eulerAngles, index});
}

void SaveLoad::DeleteSave(int saveIndex) {
    std::vector<std::string> list = ReadList();
    for (auto it = list.begin(); it != list.end(); ++it) {
        Record existing;
        if (ParseRecord(*it, existing) && existing.saveIndex == saveIndex) {
            list.erase(it);
            WriteList(list);
            return;
        }
    }
    engine::Log::Warning(engine::Format("No save found: {0}", {std::to_string(saveIndex)}));
}

void SaveLoad::LoadContentCount() {
    std::optional<Json> wrapper = ReadWrapper(saveFilePath, "data");
    if (!wrapper) {
        contentCount = startingContentCount;
        return;
    }
    int next = startingContentCount;
    const Json& data = *wrapper->Find("data");
    for (size_t i = 0; i < data.Size(); ++i) {
        Record r;
        if (data.At(i).IsString() && ParseRecord(data.At(i).AsString(), r))
            next = std::max(next, r.saveIndex + 1);
    }
    contentCount = next;
}

void SaveLoad::InitializeContents(const std::vector<engine::Prefab>& objectList) {
    if (contentCount < startingContentCount) contentCount = startingContentCount;
    const int interactableLayer = InteractableLayer();
    for (const std::string& entry : ReadList()) {
        Record r;
        if (!ParseRecord(entry, r)) {
            engine::Log::Warning("A saved record of \"" + savingObjectName +
                                 "\" could not be read and was skipped");
            continue;
        }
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
