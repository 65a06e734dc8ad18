// The side currencies: their keys, their labels, and the flying coins that credit them.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "economy/gain_canvas.h"
#include "economy/gem_manager.h"
#include "economy/token_manager.h"
#include "engine/core/log.h"
#include "engine/core/time.h"
#include "engine/core/world.h"
#include "engine/ui/canvas.h"
#include "engine/ui/rect_transform.h"
#include "services/test_env.h"

using namespace engine;
using namespace game;
using game_test::kFrame;
using game_test::StepSeconds;

namespace {

// A screen canvas with the token label, the coins' target, and `icons` idle coin icons.
struct CoinFixture {
    // Declared before the world, so the sandbox is set up first and torn down last, around
    // everything the world does.
    game_test::Sandbox sandbox;
    World world;
    TokenManager* tokens = nullptr;
    Label* label = nullptr;
    RectTransform* target = nullptr;
    // The full set of icons, kept apart from the manager's currencyList. That list shrinks while
    // coins fly, so Shown could not count from it.
    std::vector<GameObject*> icons;

    // Building is separate from construction so that a test can write a saved amount between the
    // two, as the key test does.
    void Build(int iconCount) {
        // The batch stays open to the end of Build, so the label, target and icons are all
        // assigned before the manager wakes. The key test depends on this: a saved amount is
        // already on the label when Build returns, although the label is assigned after
        // AddComponent.
        CreationBatch batch;
        RectTransform* canvas = ui::CreateUIObject("Canvas");
        canvas->GetGameObject().AddComponent<Canvas>();
        RectTransform* layer = ui::CreateUIObject("Coins", canvas);
        layer->Stretch();
        target = ui::CreateUIObject("TokenIcon", layer);
        target->anchoredPosition = {700.0f, 450.0f};
        label = ui::CreateUIObject("TokenLabel", canvas)->GetGameObject().AddComponent<Label>();
        // A marker that no formatted amount would produce, so a test can tell whether the manager
        // wrote the label.
        label->text = "scene text";

        tokens = CreateObject("TokenManager")->AddComponent<TokenManager>();
        tokens->currencyText = label;
        tokens->currencyTargetInUI = target;
        for (int i = 0; i < iconCount; ++i) {
            // The icons share a parent with the target, which lets a landed coin be compared with
            // it by anchored position alone.
            RectTransform* icon = ui::CreateUIObject("Coin" + std::to_string(i), layer);
            icon->GetGameObject().AddComponent<Image>();
            // Idle icons start hidden, because Shown counts the active ones as coins on screen.
            icon->GetGameObject().SetActive(false);
            icons.push_back(&icon->GetGameObject());
            tokens->currencyList.emplace_back(&icon->GetGameObject());
        }
    }

    int Shown() const {
        int n = 0;
        for (GameObject* icon : icons) n += icon->ActiveSelf() ? 1 : 0;
        return n;
    }
};

constexpr float kSlowFlight =
    CurrencyBaseManager::kSlowFlightSteps * 0.02f;  // seconds at the default fixed step
// At 25 steps of 0.02 s this is 0.5 s.
constexpr float kFastFlight = CurrencyBaseManager::kFastFlightSteps * 0.02f;

}  // namespace

TEST(CurrencyBaseManager, ARandomBurstOfTwentyLaunchesThirteenAndCreditsTwentyCoinsWorthInAll) {
    CoinFixture f;
    f.Build(15);
    // Fifteen icons are enough for the thirteen coins that fly, so the seven credited at once come
    // from the random burst and not from a lack of icons. The last argument is 0, which leaves a
    // coin at the manager's own value of 1.
    f.tokens->CreateCurrency(20, false, {0, 1, 5}, false, true, 0);
    EXPECT_FLOAT_EQ(f.tokens->currencyAmount, 7.0f) << "the seven coins that do not fly are credited at once";
    EXPECT_FLOAT_EQ(Prefs::GetFloat("Token"), 7.0f);

    StepSeconds(f.world, CurrencyBaseManager::kWorldWait);
    EXPECT_EQ(f.Shown(), 13);
    // Icons in flight leave the free list: 15 - 13 = 2.
    EXPECT_EQ(f.tokens->currencyList.size(), 2u);
    EXPECT_EQ(f.tokens->CoinsInFlight(), 13);

    // The extra frame covers the landing falling just past a frame boundary. The thirteen coins
    // then add to the seven already credited: 7 + 13 = 20.
    StepSeconds(f.world, kSlowFlight + kFrame);
    EXPECT_EQ(f.tokens->CoinsInFlight(), 0);
    EXPECT_FLOAT_EQ(f.tokens->currencyAmount, 20.0f);
    EXPECT_FLOAT_EQ(Prefs::GetFloat("Token"), 20.0f);
    EXPECT_EQ(f.Shown(), 0) << "arrived coins are hidden";
    EXPECT_EQ(f.tokens->currencyList.size(), 15u) << "and back on the free list";
    EXPECT_EQ(f.label->text, "20");
}

TEST(CurrencyBaseManager, FastCoinsAreWorthTheGivenValueAndLandOnTheTarget) {
    CoinFixture f;
    f.Build(3);
    // The last argument overrides the coin's value, so three coins bring 3 * 5 = 15. Nothing is
    // credited until they land.
    f.tokens->CreateCurrency(3, true, {0, 0, 5}, false, false, 5);
    StepSeconds(f.world, CurrencyBaseManager::kWorldWait);
    EXPECT_EQ(f.Shown(), 3);
    EXPECT_EQ(f.tokens->currencyAmount, 0.0f);

    // A coin takes its first step of flight in the frame it leaves.
    StepSeconds(f.world, kFastFlight - 2.0f * kFrame);
    // The coins already flew for one frame when they left, so waiting two frames less than the
    // full flight leaves one frame to go. The single Step below must land them.
    EXPECT_EQ(f.tokens->CoinsInFlight(), 3) << "a fast flight lasts 25 fixed steps";
    // Landing hides the icon and does not destroy it, so this reference can still be read
    // afterwards.
    const RectTransform& coin = ui::RectOf(*f.icons[0]);
    f.world.Step(kFrame);
    EXPECT_EQ(f.tokens->CoinsInFlight(), 0);
    EXPECT_FLOAT_EQ(f.tokens->currencyAmount, 15.0f);
    EXPECT_EQ(coin.anchoredPosition, f.target->anchoredPosition) << "siblings: the same anchored point";
}

TEST(CurrencyBaseManager, WithFewerIconsThanCoinsTheRestAreCreditedWithoutFlying) {
    CoinFixture f;
    f.Build(2);
    // With two icons for four coins, two fly and two are credited without flight. The total still
    // comes to 4, so a shortage of icons loses no money.
    f.tokens->CreateCurrency(4, false, {300, 300, 0}, true, false, 0);  // from a screen point
    // A burst from a screen point has its own wait, different from the kWorldWait of a burst in
    // the world.
    StepSeconds(f.world, CurrencyBaseManager::kScreenWait);
    EXPECT_EQ(f.Shown(), 2);
    EXPECT_FLOAT_EQ(f.tokens->currencyAmount, 2.0f) << "two coins found no icon";
    StepSeconds(f.world, kSlowFlight + kFrame);
    EXPECT_FLOAT_EQ(f.tokens->currencyAmount, 4.0f);
}

TEST(CurrencyBaseManager, AScreenBurstJittersEachCoinByLessThanAHundredUnits) {
    CoinFixture f;
    f.Build(8);
    // Layout is brought up to date before the burst, and again before the positions are read, so
    // both work from current rectangles.
    RectTransform::ForceLayout();
    f.tokens->CreateCurrency(8, false, {960, 540, 0}, true, false, 0);
    StepSeconds(f.world, CurrencyBaseManager::kScreenWait);
    RectTransform::ForceLayout();
    for (GameObject* icon : f.icons) {
        const Vector2 p = ui::RectOf(*icon).PivotPosition();
        // The range is 800 to 1120: 100 units of jitter and 60 more for flight on either side of
        // 960.
        EXPECT_GE(p.x, 960.0f - 100.0f - 60.0f);  // one frame of flight may have moved it
        EXPECT_LE(p.x, 960.0f + 100.0f + 60.0f);
    }
}

TEST(CurrencyBaseManager, TheKeyIsSeededWithZeroOrLoadedAndShownWithTwoDecimals) {
    {
        CoinFixture f;
        // No icons are needed, since this test looks at the saved key and the label and launches
        // no coins. The inner scope ends before the next fixture is built, so the two worlds never
        // overlap.
        f.Build(0);
        EXPECT_TRUE(Prefs::HasKey("Token"));
        // The default of -1 tells a stored zero apart from a missing key.
        EXPECT_EQ(Prefs::GetFloat("Token", -1.0f), 0.0f);
        EXPECT_EQ(f.label->text, "scene text") << "a fresh key leaves the label as the scene has it";
        EXPECT_EQ(f.tokens->prefix, "");
        EXPECT_EQ(f.tokens->currencyObjectValue, 1.0f);
    }
    CoinFixture f;
    // This must come after the fixture and before Build, because the manager reads the key while
    // Build runs.
    Prefs::SetFloat("Token", 1234.0f);
    f.Build(0);
    EXPECT_EQ(f.tokens->currencyAmount, 1234.0f);
    // 1234 / 1000 = 1.234, cut to two decimals with the thousands suffix. A loaded amount writes
    // the label, unlike a fresh key.
    EXPECT_EQ(f.label->text, "1.23K");
    EXPECT_EQ(CurrencyBaseManager::PrettyCurrency(1234.0, ""), "1.23K");
}

TEST(GemManager, ASecondGemManagerLogsAndDestroysItsOwnObject) {
    game_test::Sandbox sandbox;
    World world;
    GemManager* first = nullptr;
    {
        // Each manager gets a batch of its own. The first closes here, so that manager is already
        // the instance when the second one wakes.
        CreationBatch batch;
        first = CreateObject("Gems")->AddComponent<GemManager>();
    }
    ASSERT_EQ(GemManager::Instance(), first);
    EXPECT_TRUE(Prefs::HasKey("Gem"));

    LogCapture log;
    GameObject* second = nullptr;
    {
        CreationBatch batch;
        second = CreateObject("MoreGems");
        second->AddComponent<GemManager>();
    }
    // The Ref turns false once the object is destroyed, which a raw pointer could not show. Taking
    // it before the Step matters, because the object goes away during that frame.
    engine::Ref<GameObject> secondRef(second);
    EXPECT_TRUE(log.Contains(LogLevel::Error, "Multiple singletons found for script MoreGems"));
    world.Step(kFrame);
    EXPECT_FALSE(secondRef);
    // The duplicate must not clear or replace the instance on its way out; the first manager goes
    // on saving under its key below.
    EXPECT_EQ(GemManager::Instance(), first);

    first->IncreaseCurrencyAndSave(2.5f);
    EXPECT_FLOAT_EQ(Prefs::GetFloat("Gem"), 2.5f);
}

TEST(GainCanvas, MoneyShowsADollarSignAndExperienceThePlainNumber) {
    game_test::Sandbox sandbox;
    World world;
    // The batch stays open to the end of the test, so the text is set on canvases that are still
    // being created. SetText needs nothing more than countText.
    CreationBatch batch;
    GameObject* root = CreateObject("Gains");
    auto* money = root->AddComponent<GainMoneyCanvas>();
    auto* exp = root->AddComponent<GainExpCanvas>();
    money->countText = CreateObject("MoneyText", &root->GetTransform())->AddComponent<Label>();
    exp->countText = CreateObject("ExpText", &root->GetTransform())->AddComponent<Label>();
    money->SetText(12.5f);
    exp->SetText(3.0f);
    // Decimals appear when there are some: 12.5 stays "12.5" and 3.0 becomes "3".
    EXPECT_EQ(money->countText->text, "$12.5");
    EXPECT_EQ(exp->countText->text, "3");
}
