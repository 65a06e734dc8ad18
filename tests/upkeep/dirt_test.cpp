// Dirt and cleaning: the day's stains on distinct points, the hold that fills the bar and fades the
// stain, releasing and looking away, the pay, the waiter's cleaning and the cleaning effects.
#include <gtest/gtest.h>

#include <map>

#include <algorithm>
#include <set>
#include <string>
#include <utility>

#include "scene/restaurant_fixture.h"
#include "scene/restaurant_layout.h"

namespace upkeep_test {
using namespace restaurant_test;
namespace {

// Plays out cleaning in a launched restaurant: spawning stains, holding the press, stopping,
// finishing, pay, effects and upgrades. Most tests put a stain on a known point, look at it,
// press, and run time on. A fresh stain takes 2 s without upgrades, so progress grows by 0.5 a
// second and the tests check shortly before or after the moment a fill should end. A stain counts
// as dirty while it is in the spawner's active list, which the helpers fill and search directly.
class DirtTest : public RestaurantTest {
  protected:
    void SetUp() override {
        RestaurantTest::SetUp();
        Launch();
    }

    // Shows stain `index` at `position` on the floor, as a spawn does.
    Dirt* PutStain(int index, Vector3 position) {
        Dirt* dirt = stains[static_cast<size_t>(index)];
        // The opacity is noted before the stain is touched. emplace keeps an existing entry, so
        // putting the same stain out again still compares with its first value.
        authored.emplace(dirt, Alpha(*dirt));
        dirt->GetTransform().SetPosition(position);
        dirt->GetGameObject().SetActive(true);
        // Nothing here checks for duplicates: a stain must be cleaned before it is put out again,
        // or it would be listed twice.
        spawner->activeDirts.emplace_back(&dirt->GetGameObject());
        return dirt;
    }
    // Looks at the stain and lets the look ray frame it.
    void Target(const Dirt& dirt) {
        // Looking alone frames nothing; the ray needs the next frame. The assertion below ends
        // only this helper, not the test that calls it.
        LookAt(dirt.GetTransform().Position());
        Frames(1);
        ASSERT_TRUE(dirt.IsFramed()) << "the look ray frames the stain";
    }
    // The first visible part's opacity as a share of what the scene authored for it (1: untouched).
    float Opacity(const Dirt& dirt) const { return Alpha(dirt) / authored.at(&dirt); }
    // Sprites count first, and meshes only when there are no sprites. A stain with neither makes
    // at(0) throw.
    static float Alpha(const Dirt& dirt) {
        const auto& parts = dirt.spriteRenderers.empty() ? dirt.meshRenderers : dirt.spriteRenderers;
        return parts.at(0)->material->color.a;
    }
    // Compares addresses in the active list, so it tells whether the stain is still counted as
    // dirt, which is a different question from whether its object is shown.
    bool IsActive(const Dirt& dirt) const {
        return std::any_of(
            spawner->activeDirts.begin(), spawner->activeDirts.end(),
            [&dirt](const engine::Ref<GameObject>& d) { return d.Get() == &dirt.GetGameObject(); });
    }

    // Two of the scene's own dirt points, in view of the player where the scene stands them.
    std::map<const Dirt*, float> authored;
    // Both points come from the scene's layout, so a stain placed there can be compared exactly
    // with the brush's and effects' positions.
    static constexpr Vector3 kLeft = game::layout::kDirtPoints[1];
    static constexpr Vector3 kRight = game::layout::kDirtPoints[2];
};

TEST_F(DirtTest, ADayStartSpawnsBetweenOneAndAllStainsNeverTwoOnOnePoint) {
    std::set<size_t> counts;
    for (uint64_t seed = 1; seed <= 60; ++seed) {
        // A fixed seed for each round makes a failure repeatable by the number in its message.
        Random::Seed(seed);
        if (seed == 1) {
            // The first round goes through the day event to prove that the spawner listens to it;
            // the others call the spawn directly.
            DayNightCycle::dayStarted.Raise();  // the spawn is the day start's
        } else {
            spawner->Spawn();
        }
        const std::vector<Dirt*> active = ActiveStains();
        counts.insert(active.size());
        ASSERT_GE(active.size(), 1u) << "seed " << seed;
        ASSERT_LE(active.size(), stains.size()) << "seed " << seed;

        // Two stains share a point when both x and z match. The insert fails on a pair that is
        // already there.
        std::set<std::pair<float, float>> taken;
        for (Dirt* dirt : active) {
            ASSERT_TRUE(dirt->GetGameObject().ActiveSelf());
            const Vector3 p = dirt->GetTransform().Position();
            const bool onAPoint = std::any_of(
                spawner->points.begin(), spawner->points.end(),
                [p](const engine::Ref<GameObject>& point) { return point->GetTransform().Position() == p; });
            EXPECT_TRUE(onAPoint) << "seed " << seed;
            EXPECT_TRUE(taken.insert({p.x, p.z}).second) << "two stains on one point, seed " << seed;
        }
        // Counts all stains, not just the listed ones, so one left showing from the round before
        // makes the sum too large.
        int shown = 0;
        for (Dirt* dirt : stains) shown += dirt->GetGameObject().ActiveSelf() ? 1 : 0;
        EXPECT_EQ(shown, static_cast<int>(active.size())) << "stains of an earlier spawn are taken back";
    }
    // Both ends of the range must turn up within the 60 rounds, which catches a draw that leaves
    // out its upper or lower bound.
    EXPECT_TRUE(counts.count(1u)) << "as few as one stain";
    EXPECT_TRUE(counts.count(stains.size())) << "as many as all stains";
}

TEST_F(DirtTest, StainsAreHiddenAtLaunchAndRepeatedSpawnsListEachStainOnce) {
    for (Dirt* dirt : stains) EXPECT_FALSE(dirt->GetGameObject().ActiveSelf());
    EXPECT_TRUE(spawner->SceneIsClean());
    EXPECT_EQ(spawner->minimumDirtCount, 1);
    EXPECT_EQ(spawner->maximumDirtCount, static_cast<int>(stains.size()));

    spawner->SpawnForTutorial();
    ASSERT_EQ(spawner->activeDirts.size(), 5u);
    spawner->SpawnForTutorial();
    EXPECT_EQ(spawner->activeDirts.size(), 5u) << "five on the floor: nothing to do";

    // The list is fetched anew for each call. The first cleaning takes its stain out, so the
    // second call gets another one and three remain for the lesson to top up.
    ActiveStains()[0]->CleanedByWorker();
    ActiveStains()[0]->CleanedByWorker();
    spawner->SpawnForTutorial();
    EXPECT_EQ(spawner->activeDirts.size(), 5u) << "the lesson's five stains, each listed once";

    spawner->Spawn();
    const std::vector<Dirt*> active = ActiveStains();
    const std::set<Dirt*> unique(active.begin(), active.end());
    EXPECT_EQ(unique.size(), active.size()) << "a stain listed twice could never leave the floor";
    // Walks the copy made above, because each cleaning removes an entry from the spawner's own
    // list.
    for (Dirt* dirt : active) dirt->CleanedByWorker();
    EXPECT_TRUE(spawner->SceneIsClean());
}

TEST_F(DirtTest, ReleasingHalfwayKeepsTheStainHalfFadedAndTheNextPressFinishesInTheRest) {
    Dirt* stain = PutStain(0, kLeft);
    Dirt* other = PutStain(1, kRight);
    Target(*stain);

    Press();
    EXPECT_TRUE(stain->isCleaning);
    EXPECT_TRUE(fillPanel->ActiveSelf());
    EXPECT_TRUE(brushAnimator->IsTriggerSet(CleaningBrush::CleanHash));
    EXPECT_EQ(brush->GetTransform().Position(), kLeft);
    Run(1.0f);
    // 1 s of the 2 s fill is half. Bar, progress and fading are checked against each other, so
    // they can't drift apart.
    EXPECT_NEAR(stain->cleaningProgress, 0.5f, 0.01f);
    EXPECT_NEAR(fillImage->fillAmount, stain->cleaningProgress, 1e-6f);
    EXPECT_NEAR(Opacity(*stain), 1.0f - stain->cleaningProgress, 1e-5f);
    EXPECT_FLOAT_EQ(Opacity(*other), 1.0f) << "stains that share a material fade on their own";

    Release();
    const float halfway = stain->cleaningProgress;
    EXPECT_FALSE(stain->isCleaning);
    EXPECT_FALSE(fillPanel->ActiveSelf());
    EXPECT_TRUE(brushAnimator->IsTriggerSet(CleaningBrush::CloseHash));
    // A whole second without a press must change nothing, neither the progress nor the fading.
    Run(1.0f);
    EXPECT_EQ(stain->cleaningProgress, halfway);
    EXPECT_NEAR(Opacity(*stain), 1.0f - halfway, 1e-5f);

    Press();
    // Half the fill is left, 1 s. At 0.9 s the stain is still there, and at 1.05 s it is gone.
    Run(0.9f);
    EXPECT_TRUE(IsActive(*stain)) << "the rest of a half-cleaned stain takes 1 s";
    // Clears what the presses have caused, so that the list below holds only the pulse of the
    // finished stain.
    services.haptics->Clear();
    Run(0.15f);
    EXPECT_FALSE(IsActive(*stain));
    EXPECT_FALSE(stain->GetGameObject().ActiveSelf());
    EXPECT_FALSE(fillPanel->ActiveSelf());
    // The reward arrives once in the wallet and once in the day's income, which are stored apart.
    EXPECT_EQ(money->money, startingMoney + dirtReward);
    EXPECT_EQ(Prefs::GetFloat(DayStatistics::IncomeKey), dirtReward);
    EXPECT_EQ(Haptics(), (std::vector<std::string>{"LightImpact"}));
    GameObject* effect = fillBar->cleaingVFXs.empty() ? nullptr : fillBar->cleaingVFXs.front().Get();
    EXPECT_EQ(fillBar->cleaingVFXs.size(), 1u) << "one effect out";
    EXPECT_NE(effect, nullptr);
    Release();

    // Reset for a later day: fresh, opaque again, on the interactable layer.
    EXPECT_EQ(stain->cleaningProgress, 0.0f);
    EXPECT_FLOAT_EQ(Opacity(*stain), 1.0f);
    EXPECT_EQ(stain->GetGameObject().Layer(), kStationLayer);
}

TEST_F(DirtTest, LookingAwayStopsTheFillWithinAFifthOfASecondUntilReleasedAndPressedAgain) {
    Dirt* stain = PutStain(0, kLeft);
    Target(*stain);
    Press();
    Run(0.5f);
    LookAway();
    // One frame for the ray to lose the stain, then 12 frames at 60 a second, which is one 0.2 s
    // round of the hold check.
    Frames(1 + 12);  // the ray sees nothing next frame; the hold check runs every 0.2 s
    EXPECT_FALSE(fillPanel->ActiveSelf());
    EXPECT_FALSE(stain->IsTracking());
    // Two states are kept apart: tracking drives the fill and ends with the look, while isCleaning
    // stands for the press and outlasts it.
    EXPECT_TRUE(stain->isCleaning) << "the press lasts until it is released";
    const float stopped = stain->cleaningProgress;
    EXPECT_LT(stopped, 0.5f + 13.0f / 120.0f + 1e-4f);
    Run(1.0f);
    EXPECT_EQ(stain->cleaningProgress, stopped);

    // The look returns before the button comes up, so this time the stain hears the release.
    Target(*stain);
    Release();
    EXPECT_FALSE(stain->isCleaning);
    Press();
    EXPECT_TRUE(fillPanel->ActiveSelf());
    // Only the missing share has to be filled, with 0.05 s on top to get past the end.
    Run((1.0f - stopped) * Dirt::kCleaningSeconds + 0.05f);
    EXPECT_FALSE(IsActive(*stain));
}

TEST_F(DirtTest, APressWhoseReleaseWentElsewhereDoesNotBlockTheNextPress) {
    Dirt* stain = PutStain(0, kLeft);
    Target(*stain);
    Press();
    Run(0.3f);
    LookAway();
    Frames(1 + 12);
    Release();  // the button comes up over nothing: the stain never hears it
    // The flag is still set from the lost release. The next press has to start the fill despite
    // it, or the stain could never be finished.
    ASSERT_TRUE(stain->isCleaning);

    Target(*stain);
    Press();
    EXPECT_TRUE(fillPanel->ActiveSelf()) << "a new press starts again";
    EXPECT_TRUE(stain->IsTracking());
}

TEST_F(DirtTest, TurningToAnotherStainKeepsTheFillAndASecondFingerThereWaits) {
    Dirt* first = PutStain(0, kLeft);
    Dirt* second = PutStain(1, kRight);
    Target(*first);
    Press();
    Run(0.5f);
    Target(*second);
    // Calls the stain's handler directly, as a second finger would, while the first press is still
    // held.
    second->OnPointerDown(PointerEventData{});
    EXPECT_FALSE(second->isCleaning) << "one brush: the first stain's fill goes on";
    // With the 0.5 s before and the frame spent turning, this passes the 2 s that the first stain
    // needs, so the hold ran on without a break.
    Run(1.55f);
    EXPECT_FALSE(IsActive(*first)) << "looking at a stain keeps the hold going";
    EXPECT_EQ(second->cleaningProgress, 0.0f);
    second->OnPointerUp(PointerEventData{});
    Release();
    EXPECT_FALSE(fillPanel->ActiveSelf());
}

TEST_F(DirtTest, PressesAreRefusedUnframedDuringALookSwipeAndOnceClean) {
    Dirt* stain = PutStain(0, kLeft);
    // Goes straight to the stain without a look, so the stain itself has to check that it is
    // framed.
    stain->Interact();
    EXPECT_FALSE(stain->isCleaning) << "not framed";

    Target(*stain);
    // The stain is framed by now, which leaves the swipe as the only reason to refuse. It is
    // cleared again before the last case for the same purpose.
    scene->rotationActive = true;
    Press();
    EXPECT_FALSE(stain->isCleaning) << "a look swipe is held";
    scene->rotationActive = false;

    stain->cleaningProgress = Dirt::kCleaned;
    Press();
    EXPECT_FALSE(stain->isCleaning) << "already clean";
    EXPECT_FALSE(fillPanel->ActiveSelf());
}

TEST_F(DirtTest, AFingerOnTheStainCleansLikeTheButton) {
    Dirt* stain = PutStain(0, kLeft);
    Target(*stain);
    // The finger's path uses the stain's own down and up handlers in place of the button. Its 0.5
    // s out of 2 s give 0.25.
    stain->OnPointerDown(PointerEventData{});
    EXPECT_TRUE(stain->isCleaning);
    Run(0.5f);
    stain->OnPointerUp(PointerEventData{});
    EXPECT_FALSE(stain->isCleaning);
    EXPECT_NEAR(stain->cleaningProgress, 0.25f, 0.01f);
    EXPECT_FALSE(fillPanel->ActiveSelf());
}

TEST_F(DirtTest, TheWaiterCleansForOneDollarAndTheStainCanBeCleanedAgainOnALaterDay) {
    Dirt* stain = PutStain(0, kLeft);
    // The factor is held between 0 and 1: 2 gives the authored opacity and -1 gives 0.
    stain->UpdateAlpha(2.0f);
    EXPECT_FLOAT_EQ(Opacity(*stain), 1.0f) << "opacity is clamped to 1";
    stain->UpdateAlpha(-1.0f);
    EXPECT_EQ(Alpha(*stain), 0.0f);

    // The player is scrubbing it when the waiter finishes it: the player's fill ends too.
    Target(*stain);
    Press();
    Run(0.5f);
    // The waiter finishes the stain at once, whatever the player has filled, and the flat pay for
    // his work is booked in place of the player's reward.
    stain->CleanedByWorker();
    EXPECT_EQ(money->money, startingMoney + Dirt::kWorkerCleaningPay);
    EXPECT_EQ(Prefs::GetFloat(DayStatistics::IncomeKey), Dirt::kWorkerCleaningPay);
    EXPECT_FALSE(IsActive(*stain));
    EXPECT_FALSE(fillPanel->ActiveSelf());
    EXPECT_FALSE(stain->isCleaning);
    // The player had 1.5 s left. If that fill were still running, it would end within these 2 s
    // and pay a second time.
    Run(2.0f);
    EXPECT_EQ(money->money, startingMoney + Dirt::kWorkerCleaningPay) << "paid once";
    Release();

    // The same stain returns on another point, as on a later day. It must be opaque and need the
    // full time again, and the player's reward comes on top of the waiter's pay.
    PutStain(0, kRight);
    EXPECT_FLOAT_EQ(Opacity(*stain), 1.0f);
    Target(*stain);
    Press();
    Run(Dirt::kCleaningSeconds + 0.05f);
    EXPECT_FALSE(IsActive(*stain));
    EXPECT_EQ(money->money, startingMoney + Dirt::kWorkerCleaningPay + dirtReward);
}

TEST_F(DirtTest, TwoStainsCleanedCloseTogetherEachShowTheirOwnEffect) {
    ASSERT_GE(fillBar->cleaingVFXs.size(), 2u);
    const size_t idle = fillBar->cleaingVFXs.size();
    // Both effects are remembered now, because the list gives them up while they play.
    GameObject* effectA = fillBar->cleaingVFXs[0].Get();  // handed out first, to the first stain cleaned
    GameObject* effectB = fillBar->cleaingVFXs[1].Get();
    Dirt* first = PutStain(0, kLeft);
    Dirt* second = PutStain(1, kRight);
    Target(*second);
    Press();
    // Fills three quarters of the second stain beforehand. Only 0.5 s then remains, so it ends
    // little more than half a second after the first one, while the first effect is still out.
    Run(1.5f);
    Release();

    Target(*first);
    Press();
    Run(Dirt::kCleaningSeconds + 0.05f);
    Release();
    Target(*second);
    Press();
    Run(0.55f);
    Release();
    ASSERT_FALSE(IsActive(*first));
    ASSERT_FALSE(IsActive(*second));

    ASSERT_TRUE(effectA && effectB);
    EXPECT_TRUE(effectA->ActiveSelf());
    EXPECT_TRUE(effectB->ActiveSelf());
    // Each effect stands on its own stain. A single shared effect would have jumped from the left
    // point to the right one.
    EXPECT_EQ(effectA->GetTransform().Position(), kLeft);
    EXPECT_EQ(effectB->GetTransform().Position(), kRight);
    EXPECT_EQ(fillBar->cleaingVFXs.size(), idle - 2);

    Run(2.0f);
    EXPECT_FALSE(effectA->ActiveSelf());
    EXPECT_FALSE(effectB->ActiveSelf());
    EXPECT_EQ(fillBar->cleaingVFXs.size(), idle) << "both effects are back for the next stains";
}

TEST_F(DirtTest, AStainMeantToGoIsDestroyedWhenCleaned) {
    Dirt* stain = PutStain(0, kLeft);
    stain->destroyWhenCleaned = true;
    // The object is destroyed by the cleaning, so it is watched through a Ref and the raw stain
    // pointer is not used after the run.
    engine::Ref<GameObject> object = &stain->GetGameObject();
    Target(*stain);
    Press();
    Run(Dirt::kCleaningSeconds + 0.05f);
    EXPECT_FALSE(object.IsSet());
    // Destroying the stain must also take it off the active list, or the floor would never count
    // as clean.
    EXPECT_TRUE(spawner->SceneIsClean());
    EXPECT_FALSE(fillPanel->ActiveSelf());
}

TEST_F(DirtTest, CleaningSpeedUpgradesShortenTheFill) {
    // The fallback of -1 tells a stored 0 from a missing key.
    EXPECT_EQ(Prefs::GetInt(fillBar->saveKeyCleaningSpeedUpgrade, -1), 0) << "written at creation";
    struct Case {
        float progress;
        float decrease;
        int level;
        float seconds;
    };
    // The upgrades shorten the full time first and the open share is taken from that: (1 - 0.5) *
    // (2 - 2 * 0.25) = 0.75 s. In the last case 2 - 5 * 1 is negative, and the result is held at
    // 0.
    const Case cases[] = {{0.0f, 0.5f, 0, 2.0f},
                          {0.5f, 0.5f, 0, 1.0f},
                          {0.0f, 0.5f, 2, 1.0f},
                          {0.5f, 0.25f, 2, 0.75f},
                          {0.0f, 1.0f, 5, 0.0f}};
    for (const Case& c : cases) {
        EXPECT_FLOAT_EQ(
            DirtCleaningCanvas::FillSeconds(c.progress, Dirt::kCleaningSeconds, c.decrease, c.level),
            c.seconds);
    }

    fillBar->speedDecreaseValuePerUpgrade = 0.5f;
    // Each call raises the saved level by one, and the fill below uses it: 2 - 2 * 0.5 = 1 s.
    fillBar->UpgradeSpeed();
    fillBar->UpgradeSpeed();
    EXPECT_EQ(Prefs::GetInt(fillBar->saveKeyCleaningSpeedUpgrade), 2);
    Dirt* stain = PutStain(0, kLeft);
    Target(*stain);
    Press();
    Run(1.05f);
    EXPECT_FALSE(IsActive(*stain)) << "two levels of 0.5 s make a fresh stain a 1 s job";

    // Taken as it stands, -7 levels of 0.5 s would stretch the fill to 5.5 s. Reading the level
    // through UpgradeLevel turns it into 0.
    Prefs::SetInt(fillBar->saveKeyCleaningSpeedUpgrade, -7);
    EXPECT_EQ(fillBar->UpgradeLevel(), 0) << "a damaged level never lengthens the fill";
}

}  // namespace
}  // namespace upkeep_test
