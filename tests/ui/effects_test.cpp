// Effects: the particle burst to a target and the UI tweens.
#include <vector>

#include "engine/core/tween.h"
#include "ui/ui_fixture.h"

using namespace uitest;

namespace {

class EffectsTest : public UITest {
  protected:
    void SetUp() override {
        // The base set-up has to run first, because the canvas is built in what it prepares.
        UITest::SetUp();
        canvas = MakeCanvas();
        RectTransform* emitter = MakeRect(canvas, "Register", {400.0f, 300.0f}, {100.0f, 100.0f});
        burst = emitter->GetGameObject().AddComponent<UIParticleBurst>();
        burst->target = MakeRect(canvas, "Money", {1600.0f, 1000.0f}, {200.0f, 80.0f});
        // With these times the last of four particles lands after 0.5 + 3 * 0.1 = 0.8 seconds.
        burst->duration = 0.5f;
        burst->stagger = 0.1f;
    }
    // Where each particle is after `frames` frames of a fresh seeded burst.
    std::vector<Vector2> PositionsAfter(int frames) {
        // Seeding comes right before the burst, so both calls draw the same random numbers
        // whatever ran earlier.
        Random::Seed(99);
        burst->Burst(4);
        driver->Step(frames);
        std::vector<Vector2> out;
        for (const auto& p : burst->Particles()) out.push_back(p.position);
        // Plays the burst to its end, 0.8 seconds at most, so the next call starts with nothing in
        // flight. The positions were copied before this, as they would all be the target's by now.
        driver->Advance(2.0f);
        return out;
    }
    RectTransform* canvas = nullptr;
    UIParticleBurst* burst = nullptr;
};

}  // namespace

TEST_F(EffectsTest, ABurstLandsEachParticleOnTheTargetInTurnAndReportsTheLast) {
    std::vector<std::pair<int, uint64_t>> arrivals;  // index, frame
    int lastCount = 0;
    uint64_t lastFrame = 0;
    Subscription a = burst->onParticleArrived.Subscribe([&](int i) {
        arrivals.push_back({i, world->GetTime().frameCount});
    });
    Subscription b = burst->onLastArrived.Subscribe([&] {
        ++lastCount;
        lastFrame = world->GetTime().frameCount;
    });
    // Taken before the burst, so the differences below count frames from the launch.
    const uint64_t start = world->GetTime().frameCount;
    burst->Burst(4);
    driver->Step(3);
    EXPECT_TRUE(burst->IsPlaying());
    EXPECT_EQ(UIDrawSystem::Of(*world).LastFrame().nodesDrawn, 1) << "the emitter draws its particles";
    // Three frames into a flight of 30 the particles are still near the emitter; the target is
    // about 1389 units away.
    for (const auto& p : burst->Particles()) EXPECT_LE(Distance(p.position, {400.0f, 300.0f}), 141.0f);
    driver->Advance(1.0f);

    ASSERT_EQ(arrivals.size(), 4u);
    for (int i = 0; i < 4; ++i) {
        EXPECT_EQ(arrivals[i].first, i);
        // Particle i lands duration + i * stagger seconds after the burst (30, 36, 42, 48 frames).
        EXPECT_EQ(arrivals[i].second - start, static_cast<uint64_t>(30 + 6 * i)) << "particle " << i;
    }
    EXPECT_EQ(lastCount, 1);
    // The closing event comes in the same frame as the last particle's own arrival, not one later.
    EXPECT_EQ(lastFrame, arrivals.back().second);
    EXPECT_FALSE(burst->IsPlaying());
    // Landed particles stay in the list, resting exactly on the target.
    for (const auto& p : burst->Particles()) EXPECT_EQ(p.position, (Vector2{1600.0f, 1000.0f}));
}

TEST_F(EffectsTest, TheSameSeedScattersTheSameWay) {
    // Eight frames are about 0.13 seconds, well before the first landing at 0.5. Once landed, all
    // particles would share one position and the comparison would prove nothing.
    const std::vector<Vector2> first = PositionsAfter(8);
    const std::vector<Vector2> second = PositionsAfter(8);
    ASSERT_EQ(first.size(), 4u);
    EXPECT_EQ(first, second);
    // Without this, a burst that did not scatter at all would pass as well.
    EXPECT_NE(first[0], first[1]);
}

TEST_F(UITest, UITweensReadTheirStartWhenTheyBeginAndLandExactly) {
    RectTransform* canvas = MakeCanvas();
    RectTransform* panel = MakeRect(canvas, "Panel", {960.0f, 540.0f}, {400.0f, 300.0f});
    auto* group = panel->GetGameObject().AddComponent<CanvasGroup>();
    Image* bar = MakeImage(panel, "Bar", {200.0f, 20.0f}, {300.0f, 20.0f});
    Label* label =
        MakeRect(panel, "Gain", {200.0f, 200.0f}, {300.0f, 60.0f})->GetGameObject().AddComponent<Label>();

    // The delay lasts 15 frames and the fade 30, so it runs from frame 15 to 45 and is half way at
    // frame 30.
    ui::Fade(*group, 0.0f, 0.5f).SetDelay(0.25f);
    ui::FillAmount(*bar, 0.3f, 0.5f);
    ui::Fade(*label, 0.2f, 1.0f).SetEase(Ease::Linear);
    ui::AnchorMove(*panel, {960.0f, 840.0f}, 0.5f);
    // Six frames are 0.1 seconds, still inside the fade's delay.
    driver->Step(6);
    group->alpha = 0.5f;  // changed during the delay: the fade starts from here
    driver->Step(24);     // 0.5 s in: the group is half way through its fade
    EXPECT_GT(group->alpha, 0.0f);
    EXPECT_LT(group->alpha, 0.5f);
    // Compared exactly: these half-second tweens end on this frame and must leave the target value
    // itself, not a sum of small steps.
    EXPECT_EQ(bar->fillAmount, 0.3f);
    EXPECT_EQ(panel->anchoredPosition, (Vector2{960.0f, 840.0f}));
    // Linear from 1 to 0.2 over a second: half way it is 1 - 0.8 * 0.5 = 0.6.
    EXPECT_NEAR(label->color.a, 0.6f, 0.02f);
    driver->Advance(0.5f);
    EXPECT_EQ(group->alpha, 0.0f);
    EXPECT_EQ(label->color.a, 0.2f);

    // A tween dies with its widget.
    ui::FillAmount(*bar, 1.0f, 1.0f);
    // The bar is gone from here on, with its tween still running; a tween that outlived it would
    // write to a destroyed widget.
    Destroy(&bar->GetGameObject());
    driver->Advance(1.0f);
    // Counts every active tween, so the four started earlier must have ended too.
    EXPECT_EQ(tween::ActiveCount(), 0u);
}
