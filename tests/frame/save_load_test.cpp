// The record-list store: records kept as JSON strings in one wrapper, rewritten whole.
#include <gtest/gtest.h>

#include <filesystem>

#include "engine/core/log.h"
#include "engine/core/world.h"
#include "engine/storage/files.h"
#include "engine/storage/json.h"
#include "frame/save_load.h"

using namespace engine;
using namespace game;

namespace {

// Runs SaveLoad against a real file in a temporary folder. Records go in through ReSave or through
// Crate objects that save themselves, go out through DeleteSave, and are mostly checked by parsing
// the file again. SetUp creates the folder and the store before each test, and TearDown settles
// deferred writes before deleting the folder. Crate is a minimal SaveableObject whose IndexInList
// of 1 shows up as "index" in the records it writes.
class Crate : public SaveableObject {
  public:
    int IndexInList() override { return 1; }
};

class SaveLoadTest : public ::testing::Test {
  protected:
    void SetUp() override {
        // The test's name keeps two tests of this suite out of each other's folder. The seed can
        // repeat between runs, so whatever an earlier run left there is removed first.
        dir = std::filesystem::temp_directory_path() /
              ("trattoria-saveload-" + std::to_string(::testing::UnitTest::GetInstance()->random_seed()) +
               "-" + ::testing::UnitTest::GetInstance()->current_test_info()->name());
        std::filesystem::remove_all(dir);
        std::filesystem::create_directories(dir);
        DataDirectory::SetPathForTests(dir.string());
        CreationBatch batch;
        store = CreateObject("Boxes")->AddComponent<SaveLoad>();
        store->savingObjectName = "Boxes";
        // Asked for after the data directory and savingObjectName are both set, and before any
        // test touches the file.
        store->saveFilePath = store->DefaultFilePath();
    }
    void TearDown() override {
        // Writes the frame asked for land before the folder goes.
        DeferredWrites::Settle(true);
        // TearDown also runs after a failed ASSERT, so a read failure left switched on cannot
        // reach the next test.
        ReadFailpoints::Reset();
        std::filesystem::remove_all(dir);
    }

    // A failed ASSERT leaves only this helper; the calling test carries on.
    void WriteFile(const std::string& text) { ASSERT_TRUE(AtomicWriteFile(store->saveFilePath, text)); }
    // Returns the save indexes in file order. The file must exist and hold a "data" list, since
    // neither is checked. Each entry is a string that is itself JSON, so it is parsed a second
    // time.
    std::vector<int> IndexesInFile() {
        std::vector<int> out;
        auto json = Json::Parse(*ReadTextFile(store->saveFilePath));
        for (const Json& entry : json->Find("data")->GetItems()) {
            SaveLoad::Record r;
            EXPECT_TRUE(SaveLoad::ParseRecord(entry.AsString(), r));
            out.push_back(r.saveIndex);
        }
        return out;
    }

    // Built together with the fixture object, so it exists by the time SetUp creates the store.
    World world;
    std::filesystem::path dir;
    SaveLoad* store = nullptr;
};

}  // namespace

TEST_F(SaveLoadTest, RecordsAreJsonStringsInsideTheDataList) {
    Crate* crate = CreateObject("Crate")->AddComponent<Crate>();
    crate->saveLoad = store;
    crate->GetTransform().SetPosition({1, 0.5f, -2});
    crate->Save();
    const std::string text = *ReadTextFile(store->saveFilePath);
    // The whole text is compared, which fixes the field order, the number format and the escaped
    // quotes that come from storing each record as a string.
    EXPECT_EQ(text, R"({"data":["{\"saveIndex\":0,\"position\":{\"x\":1,\"y\":0.5,\"z\":-2},)"
                    R"(\"eulerAngles\":{\"x\":0,\"y\":0,\"z\":0},\"index\":1}"]})");
    EXPECT_EQ(crate->saveIndex, 0);
    // The crate took index 0, so the next one to be given out is 1.
    EXPECT_EQ(store->contentCount, 1);
}

TEST_F(SaveLoadTest, ReSavingTheRecordOfIndexFiveReplacesTheThirdEntryInPlace) {
    // The last argument is the save index. None of these is in the list yet, so each call appends.
    for (int index : {0, 2, 5}) store->ReSave({}, {}, 0, index);
    // Matched by save index 5, not by position: the entry at position 2 changes and the length
    // stays 3. The 3 is the record's own index field.
    store->ReSave({9, 9, 9}, {}, 3, 5);
    EXPECT_EQ(IndexesInFile(), (std::vector<int>{0, 2, 5}));
    auto json = Json::Parse(*ReadTextFile(store->saveFilePath));
    SaveLoad::Record third;
    ASSERT_TRUE(SaveLoad::ParseRecord(json->Find("data")->At(2).AsString(), third));
    EXPECT_EQ(third.position, Vector3(9, 9, 9));
    EXPECT_EQ(third.index, 3);
}

TEST_F(SaveLoadTest, ReSaveOfADeletedRecordAppendsItWithItsOldIndex) {
    for (int index : {0, 1, 2}) store->ReSave({}, {}, 0, index);
    store->DeleteSave(1);
    EXPECT_EQ(IndexesInFile(), (std::vector<int>{0, 2}));
    store->ReSave({}, {}, 0, 1);
    // Index 1 is no longer found, so its record goes to the end; the list is not kept sorted.
    EXPECT_EQ(IndexesInFile(), (std::vector<int>{0, 2, 1}));
}

TEST_F(SaveLoadTest, DeletingAMissingRecordWarnsAndLeavesTheFileAlone) {
    store->ReSave({}, {}, 0, 4);
    const std::string before = *ReadTextFile(store->saveFilePath);
    LogCapture log;
    store->DeleteSave(7);
    EXPECT_TRUE(log.Contains(LogLevel::Warning, "No save found: 7"));
    EXPECT_EQ(*ReadTextFile(store->saveFilePath), before);
}

TEST_F(SaveLoadTest, ContentCountNeverHandsOutAnIndexStillOrOnceHeld) {
    store->startingContentCount = 3;
    store->LoadContentCount();
    EXPECT_EQ(store->contentCount, 3) << "no file: the scene's lower bound";
    for (int index : {0, 7, 4}) store->ReSave({}, {}, 0, index);
    store->LoadContentCount();
    // One above the highest index held, 7 + 1. Neither the last record (4) nor the number of
    // records (3) decides it.
    EXPECT_EQ(store->contentCount, 8);
    Crate* crate = CreateObject("Crate")->AddComponent<Crate>();
    crate->saveLoad = store;
    // Leaves 0 and 4 in the file. A count taken from the file now would be 5, but the crate below
    // still gets 8.
    store->DeleteSave(7);
    crate->Save();
    EXPECT_EQ(crate->saveIndex, 8) << "a deletion never lets an index come round again";
}

TEST_F(SaveLoadTest, AFileThatCannotBeUsedIsKeptAsideAndTheNextSaveStartsAnEmptyList) {
    // One way for the file to be unusable, the log line it must cause, and whether the old
    // contents are moved to the side file.
    struct Case {
        const char* what;
        std::string text;  // the file's contents
        ReadFailpoints::Step failure;
        LogLevel level;
        const char* message;
        bool keptAside;
    };
    // A valid record with index 6. If it were read, the count would be 7, so the expected 2 shows
    // that the injected failure took effect.
    const std::string records = R"({"data":["{\"saveIndex\":6,\"position\":{\"x\":0,\"y\":0,\"z\":0},)"
                                R"(\"eulerAngles\":{\"x\":0,\"y\":0,\"z\":0},\"index\":0}"]})";
    // Only the empty file is not kept aside: it holds no records to recover, and it rates a
    // warning instead of an error.
    const Case cases[] = {
        {"empty", "", ReadFailpoints::Step::None, LogLevel::Warning, "JSON is empty!", false},
        {"truncated", "{\"data\": [", ReadFailpoints::Step::None, LogLevel::Error,
         "JSON deserialize unsuccesfull.", true},
        {"not a wrapper", "[1, 2]", ReadFailpoints::Step::None, LogLevel::Error,
         "JSON deserialize unsuccesfull.", true},
        {"no list", "{\"other\": []}", ReadFailpoints::Step::None, LogLevel::Error,
         "JSON deserialize unsuccesfull.", true},
        {"unreadable", records, ReadFailpoints::Step::Open, LogLevel::Error, "Permission denied", true},
        {"read error", records, ReadFailpoints::Step::Read, LogLevel::Error, "Input/output error", true},
    };
    const std::string aside = store->saveFilePath + ".bad";
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Clears the side file of the previous case, so each case is judged by its own.
        RemoveFile(aside);
        WriteFile(c.text);
        store->startingContentCount = 2;
        LogCapture log;
        ReadFailpoints::Set(c.failure);
        store->LoadContentCount();
        // Reset before the checks, because they read files too and would meet the same failure.
        ReadFailpoints::Reset();
        EXPECT_TRUE(log.Contains(c.level, c.message));
        EXPECT_EQ(store->contentCount, 2);
        if (c.keptAside) {
            EXPECT_EQ(ReadTextFile(aside), c.text) << "every record it held can still be recovered";
            EXPECT_TRUE(log.Contains(LogLevel::Error, aside)) << "a log line names where it went";
        } else {
            EXPECT_FALSE(FileExists(aside));
        }
        store->ReSave({}, {}, 0, 2);
        DeferredWrites::Settle(true);  // the frame's end
        // Only the new record is there: the list started empty, and index 6 from the unreadable
        // cases does not return.
        EXPECT_EQ(IndexesInFile(), std::vector<int>{2});
        if (c.keptAside) {
            EXPECT_EQ(ReadTextFile(aside), c.text) << "the save did not overwrite it";
        }
    }
}

TEST_F(SaveLoadTest, OnePauseReadsAndWritesTheFileOnceForAHundredBoxes) {
    std::vector<Crate*> crates;
    for (int i = 0; i < 100; ++i) {
        Crate* crate = CreateObject("Crate")->AddComponent<Crate>();
        crate->saveLoad = store;
        crate->Save();
        crates.push_back(crate);
    }
    // Lands the writes of the first hundred saves now, so they are not counted after the counter
    // is read below.
    DeferredWrites::Settle(true);
    for (int i = 0; i < 100; ++i)
        crates[static_cast<size_t>(i)]->GetTransform().SetPosition({float(i), 0, 0});
    const unsigned long before = AtomicWritesDone();
    world.SendAppPause(true);
    EXPECT_EQ(AtomicWritesDone() - before, 1u) << "one write for the whole file";
    // The crates took indexes 0 to 99 in order, and saving them again keeps each in its place.
    std::vector<int> expected(100);
    for (int i = 0; i < 100; ++i) expected[static_cast<size_t>(i)] = i;
    EXPECT_EQ(IndexesInFile(), expected);
    auto json = Json::Parse(*ReadTextFile(store->saveFilePath));
    SaveLoad::Record last;
    ASSERT_TRUE(SaveLoad::ParseRecord(json->Find("data")->At(99).AsString(), last));
    EXPECT_EQ(last.position.x, 99.0f) << "the pause's poses are on disk when it returns";
}

TEST_F(SaveLoadTest, PausingSavesResumingDoesNotAndASceneBoxIsNeverReSaved) {
    Crate* delivered = CreateObject("Delivered")->AddComponent<Crate>();
    delivered->saveLoad = store;
    delivered->Save();
    Crate* fixture = CreateObject("SceneBox")->AddComponent<Crate>();
    fixture->saveLoad = store;
    fixture->startsInScene = true;
    // Differs from the delivered crate's 0, so saving this box would show up as a second entry.
    fixture->saveIndex = 40;

    // Moved before the resume, so a save made there would put x = 3 in the file instead of 0.
    delivered->GetTransform().SetPosition({3, 0, 0});
    world.SendAppPause(false);
    SaveLoad::Record r;
    auto json = Json::Parse(*ReadTextFile(store->saveFilePath));
    ASSERT_TRUE(SaveLoad::ParseRecord(json->Find("data")->At(0).AsString(), r));
    EXPECT_EQ(r.position.x, 0.0f) << "returning from pause writes nothing";

    world.SendAppPause(true);
    json = Json::Parse(*ReadTextFile(store->saveFilePath));
    ASSERT_TRUE(SaveLoad::ParseRecord(json->Find("data")->At(0).AsString(), r));
    EXPECT_EQ(r.position.x, 3.0f);
    EXPECT_EQ(IndexesInFile(), (std::vector<int>{0})) << "the scene's own box is not saved";
    // Quitting must leave the scene's box out as well.
    world.SendAppQuit();
    EXPECT_EQ(IndexesInFile(), (std::vector<int>{0}));
}

TEST_F(SaveLoadTest, InitializeContentsRecreatesFromTemplatesAndSkipsMissingOnes) {
    store->ReSave({1, 0, 0}, {0, 90, 0}, 0, 3);
    store->ReSave({2, 0, 0}, {}, 5, 4);  // no template 5
    store->LoadContentCount();
    // A single template, so list index 0 has a match and 5 does not.
    std::vector<Prefab> templates{{"Crate", [](Transform* parent) {
                                       GameObject* go = CreateObject("CrateCopy", parent);
                                       go->AddComponent<Crate>();
                                       return go;
                                   }}};
    LogCapture log;
    store->InitializeContents(templates);
    auto crates = world.FindComponents<Crate>();
    ASSERT_EQ(crates.size(), 1u);
    EXPECT_EQ(crates[0]->saveIndex, 3);
    // The template sets no layer, rotation or save index itself; these are checked on the
    // recreated object.
    EXPECT_EQ(crates[0]->GetGameObject().Layer(), 15);
    EXPECT_NEAR(crates[0]->GetTransform().EulerAngles().y, 90.0f, 1e-3f);
    EXPECT_TRUE(log.Contains(LogLevel::Warning, "template 5"));
    // A record without a template is passed over, not deleted.
    EXPECT_EQ(IndexesInFile(), (std::vector<int>{3, 4})) << "the skipped record stays in the file";
}
