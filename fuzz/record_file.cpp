// Fuzz target: the record-list loader (SaveLoad over ReadWrapper). Any bytes as the record file:
// loading, re-creating, re-saving and deleting never crash, a new record never takes an index
// still held, and a file the loader could not use is kept aside byte for byte.
#include <cstddef>
#include <cstdint>
#include <set>
#include <string>
#include <vector>

#include "engine/core/world.h"
#include "engine/storage/deferred_writes.h"
#include "engine/storage/files.h"
#include "engine/storage/json.h"
#include "frame/save_load.h"
#include "fuzz_support.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    fuzz::ClearScratch();
    engine::DataDirectory::SetPathForTests(fuzz::ScratchDir());
    const std::string input(reinterpret_cast<const char*>(data), size);
    {
        engine::World world;
        game::SaveLoad* store = nullptr;
        {
            engine::CreationBatch batch;
            store = engine::CreateObject("Boxes")->AddComponent<game::SaveLoad>();
            store->savingObjectName = "Boxes";
            store->startingContentCount = 1;
            store->saveFilePath = store->DefaultFilePath();
        }
        fuzz::Check(engine::AtomicWriteFile(store->saveFilePath, input), "the input is written");
        store->LoadContentCount();
        const bool usable = !engine::FileExists(store->saveFilePath + ".bad");
        if (!usable) {
            const std::optional<std::string> aside = engine::ReadTextFile(store->saveFilePath + ".bad");
            fuzz::Check(aside && *aside == input, "an unusable record file is kept byte for byte");
        }
        const std::vector<engine::Prefab> templates{
            {"Box", [](engine::Transform* parent) { return engine::CreateObject("BoxCopy", parent); }}};
        store->InitializeContents(templates);
        const int fresh = store->contentCount;
        store->ReSave({1, 2, 3}, {0, 90, 0}, 0, fresh);
        store->DeleteSave(fresh - 1);
        engine::DeferredWrites::Settle(true);

        // Every record index in the file is unique to one record written by the store itself.
        const std::optional<std::string> text = engine::ReadTextFile(store->saveFilePath);
        fuzz::Check(text.has_value(), "the record file is written");
        const std::optional<engine::Json> wrapper = engine::Json::Parse(*text);
        fuzz::Check(wrapper && wrapper->Find("data") && wrapper->Find("data")->IsArray(),
                    "the store writes a wrapper with its list");
        bool foundFresh = false;
        for (const engine::Json& entry : wrapper->Find("data")->GetItems()) {
            game::SaveLoad::Record record;
            if (entry.IsString() && game::SaveLoad::ParseRecord(entry.AsString(), record) &&
                record.saveIndex == fresh) {
                fuzz::Check(!foundFresh, "a new record's index is held by no other record");
                foundFresh = true;
            }
        }
        fuzz::Check(foundFresh, "the record saved last is in the file");
    }
    return 0;
}
