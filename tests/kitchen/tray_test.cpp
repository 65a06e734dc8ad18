// The carrying tray: slots and the plates on them, the jump onto a slot, the refusals, and the
// tray's file over a restart, bad files included.
#include <gtest/gtest.h>

#include <optional>
#include <string>

#include "engine/core/log.h"
#include "engine/storage/files.h"
#include "tray_fixture.h"

using namespace engine;
using namespace game;
using tray_test::Kind;
using tray_test::Kitchen;

namespace {

std::string TrayFile(const Kitchen& k) {
    return k.File(TraySaveLoad::kFileName);
}

// ASSERT_TRUE needs a function returning void, and when it fails it leaves only this helper. The
// calling test records the failure and runs on.
void Write(const std::string& path, const std::string& text) {
    ASSERT_TRUE(AtomicWriteFile(path, text));
}

// Gives null for an empty slot. Where a test wants to know that a slot is free it asks PlateAt
// instead, which looks for a plate and not for a dish.
const Food* DishOnSlot(const Kitchen& k, size_t slot) {
    const GameObject* plate = k.tray->PlateAt(slot);
    return plate ? Tray::DishOf(*plate) : nullptr;
}

}  // namespace

TEST(Tray, FindsPlatesBySlotOrderAndTellsDishesFromDirtyPlates) {
    Kitchen k;
    k.Frame();
    GameObject* dirty = k.DirtyPlate();
    GameObject* steak = k.FinishedPlate(k.steak);
    GameObject* first = k.FinishedPlate(k.spaghetti);
    GameObject* second = k.FinishedPlate(k.spaghetti);
    k.PutOnSlot(dirty, 0);
    // The second plate goes on before the first, so the order of placing disagrees with the order
    // of slots. The lookup below can return the first plate only by going by slot number, 1 before
    // 3.
    k.PutOnSlot(second, 3);
    k.PutOnSlot(first, 1);
    k.PutOnSlot(steak, 2);

    EXPECT_EQ(k.trays->TakePlateFromTray(k.spaghetti), first)
        << "two plates of one dish: the lower slot first";
    EXPECT_EQ(k.trays->TakePlateFromTray(k.steak), steak);
    EXPECT_EQ(k.trays->TakePlateFromTray(k.soup), nullptr);
    EXPECT_EQ(k.tray->GetIfTrayHasDirtyPlate(), dirty);
    EXPECT_TRUE(k.tray->HasDirtyPlate());
    EXPECT_EQ(k.trays->NextPlate(), dirty) << "the next plate is the first occupied slot, dirty or not";
    // The lookups above only find a plate and leave it where it is. All four slots are therefore
    // still taken, and nothing more can be added.
    EXPECT_FALSE(k.trays->IsFoodAddable());
    EXPECT_EQ(k.tray->GetEmptyPlatePoint(), nullptr);
}

TEST(Tray, APlateIsOnItsSlotAtOnceAndLandsLevelAtTheSlotAfterOneSecond) {
    Kitchen k;
    k.Frame();
    EXPECT_FALSE(k.trays->IsTrayShown()) << "an empty tray is hidden from the start";
    GameObject* plate = k.FinishedPlate(k.spaghetti);
    // The plate starts away from the tray and tilted, so both the move and the levelling have
    // something to do during the jump.
    plate->GetTransform().SetPosition({2.0f, 1.0f, 3.0f});
    plate->GetTransform().SetEulerAngles({0.0f, 90.0f, 30.0f});
    ASSERT_TRUE(k.trays->TryShowForPlate());
    k.trays->TakePlateToTray(*plate);

    EXPECT_EQ(k.tray->PlateAt(0), plate) << "a plate counts as on the tray before its jump ends";
    EXPECT_TRUE(k.trays->IsTrayShown());
    k.Seconds(0.5f);
    EXPECT_GT(plate->GetTransform().LocalPosition().Length(), 0.01f) << "still flying half way";
    k.Seconds(0.5f);
    // The local position is measured from the slot, so a length near zero means the plate has
    // reached it. In the same way a w near 1 in the next check means no rotation relative to the
    // slot.
    EXPECT_LT(plate->GetTransform().LocalPosition().Length(), 1e-5f);
    EXPECT_NEAR(plate->GetTransform().LocalRotation().w, 1.0f, 1e-5f) << "turned level on its slot";

    // The tray hides once the last plate has left it.
    plate->GetTransform().SetParent(nullptr);
    // The plate was detached by hand, so the test also has to ask the manager to look at the tray
    // again.
    k.trays->CheckTrayEmpty();
    EXPECT_FALSE(k.trays->IsTrayShown());
}

TEST(Tray, AFullTrayShowsItselfAndTheWarningAndChangesNothingElse) {
    Kitchen k;
    k.Frame();
    GameObject* plates[Kitchen::kSlots];
    for (int i = 0; i < Kitchen::kSlots; ++i) {
        plates[i] = k.FinishedPlate(k.steak);
        k.PutOnSlot(plates[i], i);
    }
    k.trays->CloseTray();  // hidden on a kitchen side
    GameObject* extra = k.FinishedPlate(k.spaghetti);
    const Vector3 before = extra->GetTransform().Position();
    const Transform* home = extra->GetTransform().Parent();

    EXPECT_FALSE(k.trays->TryShowForPlate());
    k.trays->TakePlateToTray(*extra);  // a station that asks anyway: nothing happens
    // One second is the length of a whole jump, so a plate sent off by mistake would have changed
    // its parent and position by the time they are compared.
    k.Seconds(1.0f);

    EXPECT_TRUE(k.trays->IsTrayShown()) << "taking a plate shows the tray even when it is full";
    EXPECT_TRUE(k.banner->IsBannerVisible());
    EXPECT_EQ(k.banner->BannerText(), TrayManager::kTrayFullWarning);
    EXPECT_EQ(extra->GetTransform().Parent(), home);
    EXPECT_EQ(extra->GetTransform().Position(), before);
    for (int i = 0; i < Kitchen::kSlots; ++i) EXPECT_EQ(k.tray->PlateAt(static_cast<size_t>(i)), plates[i]);
}

TEST(Tray, TheWaitersPlateCountsOffThePassWhenItHasLanded) {
    Kitchen k;
    k.Frame();
    GameObject* plate = k.FinishedPlate(k.steak);
    k.pass->SetCurrentPlateCount(1);
    // The waiter's plate goes straight to the tray, without the manager. Its slot is taken at
    // once, but the pass's count falls only at the end of the jump: still 1 after 0.5 s, and 0
    // after 0.5 + 0.5 = 1 s.
    k.tray->WorkerGettingPlate(*plate);
    EXPECT_EQ(k.tray->PlateAt(0), plate);
    k.Seconds(0.5f);
    EXPECT_EQ(k.pass->CurrentPlateCount(), 1) << "still in the air";
    k.Seconds(0.5f);
    EXPECT_EQ(k.pass->CurrentPlateCount(), 0);
}

TEST(Tray, WhileTheTrayIsShownNoBoxCanBeTaken) {
    Kitchen k;
    k.Frame();
    EXPECT_TRUE(k.trays->CanTakeBox());
    EXPECT_FALSE(k.banner->IsBannerVisible());
    // The tray is opened with nothing on it, so being shown is enough for the refusal. The refused
    // call is also what raises the banner, which is why the allowed call above is checked for
    // leaving it hidden.
    k.trays->OpenTray();
    EXPECT_FALSE(k.trays->CanTakeBox());
    EXPECT_EQ(k.banner->BannerText(), TrayManager::kTwoThingsWarning);
}

TEST(TrayFile, SavesDishesAndFreeSlotsButNotDirtyPlatesAndReloadsThemOneSlotEarlier) {
    std::string saved;
    {
        Kitchen k;
        k.Frame();
        k.PutOnSlot(k.FinishedPlate(k.spaghetti), 0);
        k.PutOnSlot(k.DirtyPlate(), 1);
        k.PutOnSlot(k.FinishedPlate(k.steak), 3);
        // Pausing the app is what makes the saver write here; no quit is needed.
        k.world.SendAppPause(true);
        std::optional<std::string> text = ReadTextFile(TrayFile(k));
        ASSERT_TRUE(text);
        saved = *text;
    }
    // Slot 0 gives dish 0, the dirty plate on slot 1 gives no entry at all, the free slot 2 gives
    // -1 and slot 3 gives dish 1: three entries for four slots. Read back by position, the steak's
    // entry is now number 2, so it lands on slot 2.
    EXPECT_EQ(saved, R"({"trayIndex":0,"foodIndexes":[0,-1,1]})");

    Kitchen k;
    // The saved text travels in a string, because the first Kitchen and its sandbox are gone by
    // now and this one has its own folder.
    Write(TrayFile(k), saved);
    k.Frame();
    EXPECT_EQ(DishOnSlot(k, 0), k.spaghetti);
    EXPECT_EQ(k.tray->PlateAt(1), nullptr) << "the dirty plate is not kept";
    EXPECT_EQ(DishOnSlot(k, 2), k.steak) << "the dish after the dirty plate loads one slot earlier";
    EXPECT_EQ(k.tray->PlateAt(3), nullptr);
    EXPECT_TRUE(k.trays->IsTrayShown());

    // Restored plates are finished plates of the pass's list, from the pools, off the look ray,
    // showing their recipe.
    ASSERT_EQ(k.pass->allFinalFoodsOnScene.size(), 2u);
    // The pass's list follows the order of the slots, with the free slot between the two dishes
    // skipped.
    EXPECT_EQ(k.pass->allFinalFoodsOnScene[0].Get(), k.tray->PlateAt(0));
    EXPECT_EQ(k.pass->allFinalFoodsOnScene[1].Get(), k.tray->PlateAt(2));
    EXPECT_EQ(k.tray->PlateAt(0)->Layer(), kUntargetableLayer);
    EXPECT_EQ(k.tray->PlateAt(0)->GetComponent<TakeFinalFoodPlate>()->pool.Get(), k.spagettiPool);
    EXPECT_EQ(k.tray->PlateAt(2)->GetComponent<TakeFinalFoodPlate>()->pool.Get(), k.steakPool);
    const Transform& model = k.tray->PlateAt(2)->GetTransform().GetChild(0)->GetGameObject().GetTransform();
    for (int kind = 0; kind < FoodIngredients::kKindCount; ++kind) {
        const bool inRecipe =
            kind == static_cast<int>(Kind::Meat) || kind == static_cast<int>(Kind::Mushroom);
        EXPECT_EQ(model.GetChild(static_cast<size_t>(kind))->GetGameObject().ActiveSelf(), inRecipe)
            << FoodIngredients::kKindNames[kind];
    }
    // Only one frame has run, so a restored plate has to be placed on its slot directly and not by
    // the one-second jump.
    EXPECT_EQ(k.tray->PlateAt(0)->GetTransform().LocalPosition(), Vector3::Zero());
}

TEST(TrayFile, WithoutAFileTheScenesTrayStartsEmptyAndHidden) {
    Kitchen k;
    k.Frame();
    EXPECT_TRUE(k.tray->CheckTrayEmpty());
    EXPECT_FALSE(k.trays->IsTrayShown());
    EXPECT_EQ(k.trays->CurrentTray(), k.tray);
    EXPECT_FALSE(FileExists(TrayFile(k)));
}

struct BadTrayFile {
    const char* name;
    const char* text;
    const char* logged;  // part of the error line naming the file
    int dishesRestored;  // dishes that are sound and still load
};

class TrayFileBadInput : public ::testing::TestWithParam<BadTrayFile> {};

TEST_P(TrayFileBadInput, IsLoggedWithItsNameKeptAsideAndPlayStartsFromWhatIsSound) {
    const BadTrayFile& c = GetParam();
    Kitchen k;
    Write(TrayFile(k), c.text);
    // The capture has to be in place before the first frame, since the file is read, and its
    // faults are logged, during that frame.
    LogCapture log;
    k.Frame();

    bool named = false;
    // One and the same entry must hold both the path and the reason; two separate lines with one
    // each do not count.
    for (const LogEntry& e : log.Entries())
        named = named || (e.message.find(TrayFile(k)) != std::string::npos &&
                          e.message.find(c.logged) != std::string::npos);
    EXPECT_TRUE(named) << "an error naming the file and saying \"" << c.logged << "\"";
    EXPECT_TRUE(FileExists(TrayFile(k) + ".bad")) << "the file is kept aside";
    int restored = 0;
    for (size_t i = 0; i < k.tray->SlotCount(); ++i) restored += k.tray->PlateAt(i) ? 1 : 0;
    EXPECT_EQ(restored, c.dishesRestored);
    EXPECT_EQ(k.pass->allFinalFoodsOnScene.size(), static_cast<size_t>(c.dishesRestored));
    EXPECT_EQ(k.trays->CurrentTray(), k.tray);
    EXPECT_EQ(k.trays->IsTrayShown(), c.dishesRestored > 0);

    // The next save writes what the tray holds now.
    k.world.SendAppQuit();
    // Quitting saves just as pausing does. Only the file's existence is checked here, not its
    // contents.
    EXPECT_TRUE(FileExists(TrayFile(k)));
}

// A file with a broken structure restores nothing, even when an earlier entry was sound, as in
// [0,"x"]. A wrong value costs only itself: tray 7 is replaced by the scene's tray and dish 0
// still loads, [0,9,1] keeps two dishes, and [2,1] drops the soup and keeps the steak. With five
// entries the four -1 use up the slots, so the last dish finds none.
INSTANTIATE_TEST_SUITE_P(
    Cases, TrayFileBadInput,
    ::testing::Values(BadTrayFile{"Empty", "  \n", "JSON is empty!", 0},
                      BadTrayFile{"Truncated", R"({"trayIndex":0,"foodIndexes":[0,)", "deserialize", 0},
                      BadTrayFile{"NotAnObject", R"([0,1])", "trayIndex", 0},
                      BadTrayFile{"IndexesNotAList", R"({"trayIndex":0,"foodIndexes":3})", "foodIndexes", 0},
                      BadTrayFile{"AnIndexNotANumber", R"({"trayIndex":0,"foodIndexes":[0,"x"]})",
                                  "whole number", 0},
                      BadTrayFile{"TrayOutOfRange", R"({"trayIndex":7,"foodIndexes":[0]})", "tray 7", 1},
                      BadTrayFile{"DishOutOfRange", R"({"trayIndex":0,"foodIndexes":[0,9,1]})", "dish 9", 2},
                      BadTrayFile{"NeitherSteakNorSpaghetti", R"({"trayIndex":0,"foodIndexes":[2,1]})",
                                  "neither a steak nor a spaghetti", 1},
                      BadTrayFile{"MoreEntriesThanSlots", R"({"trayIndex":0,"foodIndexes":[-1,-1,-1,-1,0]})",
                                  "no free slot", 0}),
    [](const ::testing::TestParamInfo<BadTrayFile>& param) { return std::string(param.param.name); });
