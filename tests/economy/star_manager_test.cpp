// Star levels: points that arrive star by star, the level table and its final level, the reward
// panel (plain, advert, queued), the bar, what is saved and when, and stored values out of range.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "economy/simulation_money_manager.h"
#include "economy/star_level_panel.h"
#include "economy/star_manager.h"
#include "engine/core/log.h"
#include "engine/core/world.h"
#include "engine/device/test_services.h"
#include "engine/storage/prefs.h"
#include "engine/ui/canvas.h"
#include "engine/ui/particle_burst.h"
#include "engine/ui/rect_transform.h"
#include "frame/registries.h"
#include "services/test_env.h"

using namespace engine;
using namespace game;
using game_test::kFrame;
using game_test::StepSeconds;

namespace {

// Entries 10, 20, 40: thresholds 10, 30, 70; level 3 is final.
const std::vector<StarLevel> kTable{{10, 1, 50}, {20, 2, 120}, {40, 3, 300}};
constexpr float kStartingMoney = 100.0f;

// The game-wide registry with the money, the star manager and its widgets, on one screen canvas.
// A second Launch on the same sandbox is a relaunch on the same data.
struct StarFixture {
    game_test::Sandbox sandbox;
    std::unique_ptr<World> world;
    StarManager* stars = nullptr;
    StarLevelPanel* panel = nullptr;
    SimulationMoneyManager* money = nullptr;
    UIParticleBurst* emitter = nullptr;
    Label* expLabel = nullptr;
    Image* bar = nullptr;
    // Launch does not reset the counters, so after a relaunch they hold the events of both runs.
    int gained = 0;
    int lost = 0;
    Subscription onGained, onLost;

    void Launch(bool withEmitter = true) {
        world = std::make_unique<World>();
        {
            // The block ends the batch before the first step, when the whole table, panel and
            // emitter are already wired to the star manager.
            CreationBatch batch;
            auto* registry = CreateObject("Game")->AddComponent<SimulationGameComponents>();
            money = CreateObject("Money")->AddComponent<SimulationMoneyManager>();
            money->startingMoney = kStartingMoney;
            registry->moneyManager = money;

            RectTransform* canvas = ui::CreateUIObject("Canvas");
            canvas->GetGameObject().AddComponent<Canvas>();
            RectTransform* badge = ui::CreateUIObject("Badge", canvas);
            badge->anchoredPosition = {-800.0f, 480.0f};

            panel = CreateObject("Panel")->AddComponent<StarLevelPanel>();
            panel->ui = CreateObject("PanelUI");
            auto label = [&](const char* name) {
                return ui::CreateUIObject(name, canvas)->GetGameObject().AddComponent<Label>();
            };
            panel->moneyText = label("Money");
            panel->tokenText = label("Tokens");
            panel->levelText = label("Level");
            panel->noButton = ui::CreateUIObject("No", canvas)->GetGameObject().AddComponent<Button>();
            panel->adButton = ui::CreateUIObject("Ad", canvas)->GetGameObject().AddComponent<Button>();
            panel->loadingCircle = CreateObject("Loading");
            // The panel begins closed, so a test that finds it open knows that a level-up opened
            // it.
            panel->ui->SetActive(false);

            stars = CreateObject("Stars")->AddComponent<StarManager>();
            stars->levels = kTable;
            stars->panel = panel;
            stars->levelUI = label("LevelUI");
            expLabel = label("ExpUI");
            stars->expUI = expLabel;
            RectTransform* track = ui::CreateUIObject("Track", canvas);
            track->sizeDelta = {200.0f, 20.0f};
            bar = track->GetGameObject().AddComponent<Image>();
            stars->expFillingImage = bar;
            stars->expBarVFX = ui::CreateUIObject("Glow", track);
            stars->expBarVFX->GetGameObject().SetActive(false);
            // Left out, starParticle stays unset, and points then have nothing to fly from and are
            // added directly.
            if (withEmitter) {
                RectTransform* source = ui::CreateUIObject("Emitter", canvas);
                emitter = source->GetGameObject().AddComponent<UIParticleBurst>();
                emitter->target = badge;
                emitter->unscaledTime = false;
                source->GetGameObject().SetActive(false);
                stars->starParticle = emitter;
            }
            registry->starManager = stars;
        }
        onGained = StarManager::starGained.Subscribe([this] { ++gained; });
        onLost = StarManager::starLosed.Subscribe([this] { ++lost; });
        world->Step(kFrame);
    }
    // The app quits; the next Launch reads what it wrote.
    void Quit() {
        // The order matters: the quit message lets the world save, the world is destroyed while
        // the store is still open, and only then is the store closed and reopened from the file.
        // Until the next Launch the fixture's raw pointers are dangling.
        world->SendAppQuit();
        world.reset();
        ASSERT_TRUE(Prefs::Close());
        Prefs::Open(sandbox.dir.File("prefs.json"));
    }
    // Bounded to 600 frames, so a star that never lands fails the test instead of looping for
    // ever.
    void LandAll() {
        for (int i = 0; i < 600 && stars->StarsInFlight() > 0; ++i) world->Step(kFrame);
        ASSERT_EQ(stars->StarsInFlight(), 0) << "every star lands within 10 s";
    }
    // Raises the click directly, so it also reaches the handler when the panel is already closed;
    // the double-claim test depends on that.
    void Claim() { panel->noButton->onClick.Raise(); }
};

}  // namespace

TEST(StarManager, FivePointsArriveOneByOneAsTheStarsLandAndTheLastLandingSavesThem) {
    StarFixture f;
    f.Launch();
    f.stars->IncreaseExp(5, {0.0f, 1.0f, 3.0f});
    EXPECT_EQ(f.stars->exp, 0) << "nothing is added before a star lands";
    EXPECT_EQ(f.stars->StarsInFlight(), 5);

    // Records each new value of the points once. Two stars landing in the same frame would skip a
    // number and break the comparison below.
    std::vector<int> seen{0};
    while (f.stars->StarsInFlight() > 0) {
        f.world->Step(kFrame);
        if (f.stars->exp != seen.back()) seen.push_back(f.stars->exp);
        // The right sequence has six entries, 0 to 5, so a seventh stops the loop at once.
        ASSERT_LT(seen.size(), 7u);
    }
    EXPECT_EQ(seen, (std::vector<int>{0, 1, 2, 3, 4, 5})) << "one point per landing star";
    // The default of -1 would show through if the last landing had written nothing.
    EXPECT_EQ(Prefs::GetInt("StarLevelExp", -1), 5) << "the last landing writes the points";
    EXPECT_EQ(f.expLabel->text, "5 / 10");
    // The bar moves to its new fill over this time, so 5 of 10 reads as one half only afterwards.
    StepSeconds(*f.world, StarManager::kFillSeconds);
    EXPECT_FLOAT_EQ(f.bar->fillAmount, 0.5f);
    EXPECT_FALSE(f.emitter->GetGameObject().ActiveSelf()) << "the emitter hides after its last star";
}

TEST(StarManager, OverlappingFlightsLoseNoStar) {
    StarFixture f;
    f.Launch();
    f.stars->IncreaseExp(3, {});
    // Half a second in, the second flight is launched on top of the first; the total must still be
    // 3 + 4 = 7.
    StepSeconds(*f.world, 0.5f);
    f.stars->IncreaseExp(4, {});
    f.LandAll();
    EXPECT_EQ(f.stars->exp, 7);
    // More stars than the emitter carries: the rest land on the next frame.
    f.stars->IncreaseExp(StarManager::kMaxStarsPerFlight + 2, {});
    f.LandAll();
    EXPECT_EQ(f.stars->exp, 7 + StarManager::kMaxStarsPerFlight + 2);
}

TEST(StarManager, TheTenthPointOpensLevelTwoWithEntryOnesMoneyAndThePlainButtonPaysItOnce) {
    StarFixture f;
    f.Launch();
    f.stars->IncreaseExp(10, {});
    f.LandAll();
    EXPECT_EQ(f.stars->level, 2);
    EXPECT_EQ(f.gained, 1);
    ASSERT_TRUE(f.panel->IsOpen());
    EXPECT_EQ(f.panel->levelText->text, "2");
    EXPECT_EQ(f.panel->moneyText->text, "50");
    EXPECT_EQ(f.panel->tokenText->text, "1");
    // The label shows total points against the next cumulative threshold, 10 + 20 = 30, not
    // progress counted from the start of the level.
    EXPECT_EQ(f.expLabel->text, "10 / 30");

    f.Claim();
    // A second press on the closed panel must not pay again.
    f.Claim();
    EXPECT_FALSE(f.panel->IsOpen());
    EXPECT_FLOAT_EQ(f.money->money, kStartingMoney + 50.0f) << "paid once";
}

TEST(StarManager, AnAdvertWatchedToItsEndPaysTwiceAndAFailedOneLeavesThePanelToRetry) {
    StarFixture f;
    f.Launch();
    f.stars->IncreaseExp(10, {});
    f.LandAll();
    ASSERT_TRUE(f.panel->IsOpen());

    // The answer has to be set before the press, because the press is what sends the request.
    f.sandbox.services.ads->NextAnswer(false);
    f.panel->adButton->onClick.Raise();
    EXPECT_FALSE(f.panel->adButton->interactable) << "one request at a time";
    f.world->Step(kFrame);
    EXPECT_TRUE(f.panel->IsOpen()) << "a skipped advert pays nothing";
    // A failed advert blocks the button for the retry time; the extra frame steps over the
    // boundary.
    StepSeconds(*f.world, StarLevelPanel::kAdRetrySeconds + kFrame);
    EXPECT_TRUE(f.panel->adButton->interactable) << "offered again 2 s later";

    f.sandbox.services.ads->NextAnswer(true);
    f.panel->adButton->onClick.Raise();
    f.world->Step(kFrame);
    EXPECT_FALSE(f.panel->IsOpen());
    // 100 + 2 * 50 = 200. The failed attempt before it added nothing.
    EXPECT_FLOAT_EQ(f.money->money, kStartingMoney + 100.0f) << "twice entry 1's money";
}

TEST(StarManager, AThirtyFivePointFlightFromZeroQueuesAndPaysEntriesOneAndTwo) {
    StarFixture f;
    f.Launch();
    // One flight crosses both thresholds, 10 and 30. The first level-up opens the panel, and the
    // second must wait in its queue, not replace a reward that is still unclaimed.
    f.stars->IncreaseExp(35, {});
    f.LandAll();
    EXPECT_EQ(f.stars->level, 3);
    EXPECT_EQ(f.gained, 2);
    ASSERT_TRUE(f.panel->IsOpen());
    EXPECT_EQ(f.panel->ShownLevel(), 2);
    EXPECT_EQ(f.panel->QueuedCount(), 1) << "the level passed while the panel was open waits";
    // Claiming pays 50 and brings up the queued level at once, now with the second entry's 120.
    f.Claim();
    ASSERT_TRUE(f.panel->IsOpen());
    EXPECT_EQ(f.panel->ShownLevel(), 3);
    EXPECT_EQ(f.panel->moneyText->text, "120");
    f.Claim();
    EXPECT_FALSE(f.panel->IsOpen());
    EXPECT_FLOAT_EQ(f.money->money, kStartingMoney + 50.0f + 120.0f);
}

TEST(StarManager, TheLastLevelIsFinalAndFromItsThresholdEveryPointRaisesStarGainedWithoutAPanel) {
    StarFixture f;
    Prefs::SetInt("StarLevel", 3);
    // Four points go through 69, 70, 71 and 72. The first is below the final threshold of 70 and
    // raises nothing; the other three each raise the event.
    Prefs::SetInt("StarLevelExp", 68);
    f.Launch();
    f.stars->IncreaseExp(4, {});
    f.LandAll();
    EXPECT_EQ(f.stars->level, 3);
    EXPECT_EQ(f.stars->exp, 72);
    EXPECT_EQ(f.gained, 3) << "points 70, 71 and 72";
    EXPECT_FALSE(f.panel->IsOpen());
    EXPECT_EQ(f.expLabel->text, "72 / 70");
    StepSeconds(*f.world, StarManager::kFillSeconds);
    EXPECT_FLOAT_EQ(f.bar->fillAmount, 1.0f) << "the bar stays full";
}

TEST(StarManager, TakingPointsBackAfterALevelUpKeepsTheLevelAndLowersTheFill) {
    StarFixture f;
    Prefs::SetInt("StarLevel", 2);
    Prefs::SetInt("StarLevelExp", 12);
    f.Launch();
    // The fill is measured from zero points: 12 / 30 = 0.4. Counted from the start of level 2 it
    // would be (12 - 10) / 20 = 0.1.
    EXPECT_FLOAT_EQ(f.bar->fillAmount, 12.0f / 30.0f) << "set at once at start";
    // 12 - 5 = 7 falls below the 10 that opened level 2. The level is kept all the same, and
    // starLosed reports the drop.
    f.stars->DecreaseExp(5);
    EXPECT_EQ(f.stars->level, 2);
    EXPECT_EQ(f.stars->exp, 7);
    EXPECT_EQ(f.lost, 1) << "below the last level's entry";
    StepSeconds(*f.world, StarManager::kFillSeconds);
    EXPECT_FLOAT_EQ(f.bar->fillAmount, 7.0f / 30.0f);
    EXPECT_EQ(f.expLabel->text, "7 / 30");
}

TEST(StarManager, PauseAndQuitCountTheStarsInFlightAndARelaunchRaisesTheLevelTheyReach) {
    StarFixture f;
    Prefs::SetInt("StarLevelExp", 8);
    f.Launch();
    f.stars->IncreaseExp(4, {});
    // The save adds the stars still in the air to the stored points, but leaves the level at 1
    // although 12 is past the threshold of 10. Raising it is left to the next launch.
    f.world->SendAppPause(true);
    EXPECT_EQ(Prefs::GetInt("StarLevelExp"), 12) << "8 stored plus 4 flying";
    EXPECT_EQ(Prefs::GetInt("StarLevel"), 1);
    f.Quit();  // the stars never land

    f.Launch();
    EXPECT_EQ(f.stars->exp, 12);
    // Loading compares the points with the table, so the level-up missed at the quit happens now,
    // with its event and its reward.
    EXPECT_EQ(f.stars->level, 2) << "the missed level is raised";
    EXPECT_TRUE(f.panel->IsOpen()) << "with its reward";
    EXPECT_EQ(f.gained, 1);
}

TEST(StarManager, WithoutAnEmitterThePointsArriveAtOnce) {
    StarFixture f;
    f.Launch(false);
    f.stars->IncreaseExp(3, {});
    // Checked without a step: the points are added inside the call and nothing is ever counted as
    // flying.
    EXPECT_EQ(f.stars->exp, 3);
    EXPECT_EQ(f.stars->StarsInFlight(), 0);
}

TEST(StarManager, StoredValuesOutOfRangeAreClampedWithAWarningNamingTheKey) {
    struct Case {
        const char* name;
        int level, exp;
        bool levelAsFloat;
        int wantLevel, wantExp;
        const char* warnedKey;
    };
    // Five points keep level 1 from rising on load, and 80 stays as it is, since only the level is
    // limited to the table's three entries. In the row that is not a whole number the level column
    // is unused and 2.5 is stored instead. Negative points become 0 without costing the stored
    // level 2.
    const Case cases[] = {
        {"level 0", 0, 5, false, 1, 5, "\"StarLevel\""},
        {"negative level", -4, 5, false, 1, 5, "\"StarLevel\""},
        {"past the table", 99, 80, false, 3, 80, "\"StarLevel\""},
        {"not a whole number", 0, 5, true, 1, 5, "\"StarLevel\""},
        {"negative experience", 2, -7, false, 2, 0, "\"StarLevelExp\""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        StarFixture f;
        if (c.levelAsFloat) {
            Prefs::SetFloat("StarLevel", 2.5f);
        } else {
            Prefs::SetInt("StarLevel", c.level);
        }
        Prefs::SetInt("StarLevelExp", c.exp);
        // Has to exist before Launch, because the stored values are checked and the warnings
        // logged during loading.
        LogCapture log;
        f.Launch();
        EXPECT_EQ(f.stars->level, c.wantLevel);
        EXPECT_EQ(f.stars->exp, c.wantExp);
        // The expected key includes its quotes, so a warning about StarLevelExp cannot pass for
        // one about StarLevel.
        EXPECT_TRUE(log.Contains(LogLevel::Warning, c.warnedKey));
    }
}
