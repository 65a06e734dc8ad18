// The advert request every ad panel asks through: one video a press while unanswered, exactly one
// answer on a later frame, and none for a panel that is gone.
#include <gtest/gtest.h>

#include "engine/core/world.h"
#include "offers/rewarded_ad.h"
#include "services/test_env.h"

namespace {

using namespace engine;
using game::RewardedAdRequest;

struct Panel : Component {
    RewardedAdRequest request;
    int successes = 0;
    int failures = 0;
    bool Press() {
        return request.Request(
            *this, [this] { ++successes; }, [this] { ++failures; });
    }
};

struct AdFixture {
    game_test::Sandbox sandbox;
    World world;
    Panel* panel = nullptr;
    AdFixture() {
        CreationBatch batch;
        panel = CreateObject("Panel")->AddComponent<Panel>();
    }
    void Frames(int n) {
        for (int i = 0; i < n; ++i) world.Step(game_test::kFrame);
    }
};

TEST(RewardedAdRequest, APressWhileUnansweredAsksNothingAndEachRequestGetsOneAnswer) {
    AdFixture f;
    f.sandbox.services.ads->NextAnswer(false);
    EXPECT_TRUE(f.panel->Press());
    EXPECT_FALSE(f.panel->Press()) << "a second press before the answer";
    EXPECT_EQ(f.sandbox.services.ads->ShowCount(), 1);
    EXPECT_EQ(f.panel->failures, 0) << "never answered inside the press";
    f.Frames(2);
    EXPECT_EQ(f.panel->failures, 1);
    EXPECT_FALSE(f.panel->request.IsPending());
    EXPECT_TRUE(f.panel->Press()) << "answered: the next press asks again";
    f.Frames(2);
    EXPECT_EQ(f.panel->successes, 1);
    EXPECT_EQ(f.sandbox.services.ads->ShowCount(), 2);
}

TEST(RewardedAdRequest, AnAnswerForAPanelThatIsGoneOrGoingIsDropped) {
    AdFixture f;
    f.panel->Press();
    Destroy(&f.panel->GetGameObject());  // goes at the end of the frame the answer arrives in
    f.Frames(3);
    EXPECT_EQ(f.sandbox.services.ads->Successes(), 1) << "the service answered";
}

TEST(RewardedAdRequest, AvailabilityIsTheServicesOwn) {
    AdFixture f;
    EXPECT_TRUE(RewardedAdRequest::IsAvailable());
    f.sandbox.services.ads->SetAvailable(false);
    EXPECT_FALSE(RewardedAdRequest::IsAvailable());
}

}  // namespace
