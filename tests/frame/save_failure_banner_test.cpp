// A save that cannot be written reaches the player: the storage layer's failure notice opens the
// warning banner once per run of failures, whether the write failed on the game thread or on the
// writer thread at a frame's end.
#include <gtest/gtest.h>

#include <filesystem>

#include "engine/core/log.h"
#include "engine/core/world.h"
#include "engine/storage/deferred_writes.h"
#include "engine/storage/files.h"
#include "engine/storage/prefs.h"
#include "engine/ui/graphics.h"
#include "frame/notification_manager.h"
#include "services/test_env.h"

using namespace engine;
using namespace game;
using game_test::kFrame;

namespace {

struct SaveBannerFixture {
    game_test::Sandbox sandbox;
    World world;
    NotificationManager* manager = nullptr;

    SaveBannerFixture() {
        CreationBatch batch;
        GameObject* root = CreateObject("Notification");
        manager = root->AddComponent<NotificationManager>();
        manager->notificationText = CreateObject("Text", &root->GetTransform())->AddComponent<Label>();
    }
    ~SaveBannerFixture() {
        WriteFailpoints::Reset();
        // A write that works ends the run of failures, so the next test starts without one.
        EXPECT_TRUE(AtomicWriteFile(sandbox.dir.File("recovered.json"), "{}"));
    }
    size_t BannersShown(const LogCapture& log) const {
        size_t shown = 0;
        for (const LogEntry& line : log.Entries()) {
            if (line.message == std::string("Banner: ") + NotificationManager::kSaveFailedText) ++shown;
        }
        return shown;
    }
};

}  // namespace

TEST(SaveFailureBanner, ADirectoryWhereASaveShouldBeShowsTheBannerOnceAtTheNextFrame) {
    SaveBannerFixture f;
    f.world.Step(kFrame);
    LogCapture log;
    const std::string blocked = f.sandbox.dir.File("KitchenSave.json");
    std::filesystem::create_directory(blocked);
    EXPECT_FALSE(AtomicWriteFile(blocked, "{}"));
    EXPECT_FALSE(AtomicWriteFile(blocked, "{}"));
    EXPECT_FALSE(f.manager->IsBannerVisible()) << "shown by the banner's own step, not inside the write";
    f.world.Step(kFrame);
    EXPECT_TRUE(f.manager->IsBannerVisible());
    EXPECT_EQ(f.manager->BannerText(), NotificationManager::kSaveFailedText);
    game_test::StepSeconds(f.world, 1.0f);
    EXPECT_FALSE(AtomicWriteFile(blocked, "{}"));
    game_test::StepSeconds(f.world, 1.0f);
    EXPECT_EQ(f.BannersShown(log), 1u) << "the same failure again is not news";

    // After a save that works, a new failure is told again.
    ASSERT_TRUE(AtomicWriteFile(f.sandbox.dir.File("TraySave.json"), "{}"));
    EXPECT_FALSE(AtomicWriteFile(blocked, "{}"));
    f.world.Step(kFrame);
    EXPECT_EQ(f.BannersShown(log), 2u);
}

TEST(SaveFailureBanner, AFullDiskAtAFramesEndWriteShowsTheBannerAndKeepsTheChangePending) {
    SaveBannerFixture f;
    f.world.Step(kFrame);
    LogCapture log;
    Prefs::SetInt("OpenCloseBoardStatus", 1);
    WriteFailpoints::Set(WriteFailpoints::Step::CreateTemporary);
    Prefs::Flush();
    f.world.Step(kFrame);  // written at this frame's end, off the game thread
    DeferredWrites::Settle(true);
    WriteFailpoints::Reset();
    f.world.Step(kFrame);
    EXPECT_TRUE(f.manager->IsBannerVisible());
    EXPECT_TRUE(log.Contains(LogLevel::Error, "No space left on device"));
    EXPECT_TRUE(Prefs::Store().HasUnsavedChanges());
    Prefs::Flush();
    f.world.Step(kFrame);
    EXPECT_EQ(PreferenceStore(f.sandbox.dir.File("prefs.json")).GetInt("OpenCloseBoardStatus"), 1);
}

TEST(SaveFailureBanner, AFailureFromBeforeTheBannerExistedIsShownWhenItArrives) {
    game_test::Sandbox sandbox;
    const std::string blocked = sandbox.dir.File("TablesSave.json");
    std::filesystem::create_directory(blocked);
    EXPECT_FALSE(AtomicWriteFile(blocked, "{}"));
    World world;
    NotificationManager* manager = nullptr;
    {
        CreationBatch batch;
        GameObject* root = CreateObject("Notification");
        manager = root->AddComponent<NotificationManager>();
        manager->notificationText = CreateObject("Text", &root->GetTransform())->AddComponent<Label>();
    }
    world.Step(kFrame);
    world.Step(kFrame);
    EXPECT_TRUE(manager->IsBannerVisible());
    EXPECT_TRUE(AtomicWriteFile(sandbox.dir.File("recovered.json"), "{}"));
}
