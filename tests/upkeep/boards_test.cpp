// The onboarding's sign: picked up into the player's hand and hung on the entrance hook, each once.
#include <gtest/gtest.h>

#include "scene/restaurant_fixture.h"
#include "upkeep/hang_open_close_board.h"
#include "upkeep/take_open_close_board.h"

namespace upkeep_test {
using namespace restaurant_test;
namespace {

// Checks the two interactions that move the tutorial sign: into the player's hand and onto the
// hook. SetUp launches the restaurant and adds a carry point on the player, a sign on the floor
// and a hook that refers to that sign. Each test interacts once the scene has run a frame, sees
// the new parent at once and then runs time on until the sign has arrived.
class BoardsTest : public RestaurantTest {
  protected:
    void SetUp() override {
        RestaurantTest::SetUp();
        Launch();
        CreationBatch batch;
        carry = CreateObject("CarryPoint", &player->GetTransform());
        carry->GetTransform().SetLocalPosition({0.3f, 1.2f, 0.5f});
        GameObject* board = CreateObject("TutorialBoard");
        board->GetTransform().SetPosition({2, 0.1f, 3});
        // The sign lies flat and turned, so a pose without rotation in the hand proves that the
        // flight turned it too.
        board->GetTransform().SetEulerAngles({90, 30, 0});
        volume = board->AddComponent<BoxCollider>();
        take = board->AddComponent<TakeOpenCloseBoard>();
        take->stackPoint = carry;
        GameObject* hookObject = CreateObject("Hook");
        hook = hookObject->AddComponent<HangOpenCloseBoard>();
        hook->tutorialBoard = board;
        hook->boardPoint = CreateObject("BoardPoint");
        hook->boardPoint->GetTransform().SetPosition({0, 2, 4});
    }

    GameObject* carry = nullptr;
    BoxCollider* volume = nullptr;
    TakeOpenCloseBoard* take = nullptr;
    HangOpenCloseBoard* hook = nullptr;
};

TEST_F(BoardsTest, TakingTheSignJumpsItIntoTheHandOnce) {
    Frames(1);
    take->Interact();
    engine::Transform& board = take->GetTransform();
    EXPECT_EQ(board.Parent(), &carry->GetTransform());
    EXPECT_FALSE(volume->Enabled()) << "its pick-up volume goes off";
    Run(0.5f);
    take->Interact();  // a second press mid-flight
    // 1.05 s have now passed since the first press, but only 0.55 s since the second. A jump
    // started afresh would be at a different stage.
    Run(0.55f);
    EXPECT_EQ(board.LocalPosition(), TakeOpenCloseBoard::kCarryOffset);
    EXPECT_LT(Angle(board.LocalRotation(), Quaternion::Identity()), 1e-3f);
    EXPECT_TRUE(take->IsTaken());
}

TEST_F(BoardsTest, HangingTheSignPutsItOnTheHookAndRetiresTheHook) {
    Frames(1);
    EXPECT_TRUE(hook->GetGameObject().ActiveSelf()) << "its onboarding step is not done yet";
    // The hook component goes away during the test, so its end is watched through a Ref; the raw
    // pointer must not be used after that.
    engine::Ref<HangOpenCloseBoard> station = hook;
    hook->Interact();
    engine::Transform& board = take->GetTransform();
    EXPECT_EQ(board.Parent(), &hook->boardPoint->GetTransform());
    Run(0.9f);
    EXPECT_TRUE(station.IsSet());
    // The hook is still there at 0.9 s and gone at 1.05 s, so it is removed on arrival and not on
    // the press.
    Run(0.15f);
    EXPECT_EQ(board.Position(), Vector3(0, 2, 4));
    EXPECT_FALSE(station.IsSet()) << "the hook's interaction is removed once the sign hangs";
}

}  // namespace
}  // namespace upkeep_test
