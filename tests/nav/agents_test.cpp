// Agents: walking around obstacles, avoiding each other, keeping their path, stopping, leaving and
// rejoining the crowd.
#include <cmath>

#include "engine/core/log.h"
#include "nav_fixture.h"

namespace nav_test {
namespace {

// A 12 x 12 m room with a wall across the middle, open at both ends (x from -4 to 4, z = 0).
class Agents : public NavTest {
  protected:
    void SetUp() override {
        NavTest::SetUp();
        Floor("Room", {0, 0, 0}, 12, 12);
        Obstacle("Wall", {0, 0, 0}, {8, 1.2f, 0.4f});
    }
};

TEST_F(Agents, AnAgentReachesAGoalAroundAnObstacle) {
    NavMeshAgent* agent = Agent("Customer", {0, 0, -4});
    ASSERT_TRUE(agent->SetDestination({0, 0, 4}));
    EXPECT_TRUE(agent->PathPending()) << "the path is searched at the next step";
    world->Step(kFrame);
    world->Step(kFrame);
    EXPECT_TRUE(agent->HasPath());
    EXPECT_GT(agent->RemainingDistance(), 9.0f)
        << "the way around the wall is longer than the 8 m straight line";
    float closestToWall = 1e9f;
    float walked = 0.0f;
    Vector3 last = agent->GetTransform().Position();
    for (int i = 0; i < 20 * 60 && !agent->ReachedDestination(); ++i) {
        world->Step(kFrame);
        const Vector3 p = agent->GetTransform().Position();
        walked += Distance(p, last);
        last = p;
        const float dx = std::max(std::fabs(p.x) - 4.0f, 0.0f), dz = std::max(std::fabs(p.z) - 0.2f, 0.0f);
        closestToWall = std::min(closestToWall, std::sqrt(dx * dx + dz * dz));
    }
    EXPECT_TRUE(agent->ReachedDestination()) << "it got to the far side";
    // The mesh keeps 0.3 m from the wall, less what simplifying its outline cuts off at the corners.
    EXPECT_GT(closestToWall, 0.2f) << "it kept clear of the wall";
    EXPECT_GT(walked, 9.0f);
    EXPECT_NEAR(agent->GetTransform().Position().y, 0.0f, 0.015f) << "the body walks on the floor's top";
    EXPECT_GT(Dot(agent->GetTransform().Forward(), Vector3::Forward()), 0.5f) << "facing the way it walked";
}

TEST_F(Agents, TwoAgentsCrossingHeadOnKeepApart) {
    NavMeshAgent* a = Agent("A", {-5, 0, -3});
    NavMeshAgent* b = Agent("B", {5, 0, -3});
    ASSERT_TRUE(a->SetDestination({5, 0, -3}));
    ASSERT_TRUE(b->SetDestination({-5, 0, -3}));
    float closest = 1e9f;
    for (int i = 0; i < 15 * 60 && !(a->ReachedDestination() && b->ReachedDestination()); ++i) {
        world->Step(kFrame);
        closest = std::min(
            closest, (a->GetTransform().Position() - b->GetTransform().Position()).Horizontal().Length());
    }
    EXPECT_TRUE(a->ReachedDestination());
    EXPECT_TRUE(b->ReachedDestination());
    // Two 0.3 m agents touch at 0.6 m. Without avoidance they meet there and push each other to a
    // standstill; with it they step aside early and pass with room to spare (0.84 m measured).
    EXPECT_GT(closest, 0.7f) << "they passed within " << closest << " m";
}

TEST_F(Agents, AskingAgainForTheCurrentDestinationKeepsThePath) {
    NavMeshAgent* once = Agent("Once", {-2, 0, -4});
    NavMeshAgent* everyFrame = Agent("EveryFrame", {2, 0, -4});
    ASSERT_TRUE(once->SetDestination({-2, 0, 4}));
    ASSERT_TRUE(everyFrame->SetDestination({2, 0, 4}));
    Run(0.5f);
    const Vector3 speed = everyFrame->Velocity();
    EXPECT_TRUE(everyFrame->SetDestination({2, 0, 4}));
    EXPECT_FALSE(everyFrame->PathPending()) << "no new search for the same destination";
    EXPECT_TRUE(everyFrame->HasPath());
    EXPECT_EQ(everyFrame->Velocity(), speed);
    // The game's customers ask for their destination every frame; they must still arrive, and as soon.
    float onceTook = 0.0f, everyTook = 0.0f;
    for (int i = 1; i <= 20 * 60 && (onceTook == 0.0f || everyTook == 0.0f); ++i) {
        everyFrame->SetDestination({2, 0, 4});
        world->Step(kFrame);
        if (onceTook == 0.0f && once->ReachedDestination()) onceTook = i / 60.0f;
        if (everyTook == 0.0f && everyFrame->ReachedDestination()) everyTook = i / 60.0f;
    }
    ASSERT_GT(everyTook, 0.0f) << "asking every frame never arrived";
    EXPECT_NEAR(everyTook, onceTook, 0.3f);
    EXPECT_TRUE(everyFrame->SetDestination({2, 0, -4}));
    EXPECT_TRUE(everyFrame->PathPending()) << "a new destination is searched afresh";
}

TEST_F(Agents, DestinationsBesideFurnitureAreReachedEvenInACrowd) {
    // Chairs stand beside tables: the destination is as close to the table as an agent may come.
    Obstacle("Table", {3, 0, -3}, {1.2f, 0.75f, 1.2f});
    const Vector3 seat{3.0f - 0.6f - 0.3f, 0, -3};
    NavMeshAgent* guest = Agent("Guest", {-5, 0, -4});
    NavMeshAgent* waiter = Agent("Waiter", {3.6f + 0.35f, 0, -3});  // standing at the far side
    NavMeshAgent* other = Agent("Other", {2.0f, 0, -4.2f});         // and one more close by
    ASSERT_TRUE(guest->SetDestination(seat));
    EXPECT_LT(RunUntilArrived(*guest, 10.0f), 10.0f) << "the guest never sat down";
    EXPECT_TRUE(waiter->IsOnNavMesh());
    EXPECT_TRUE(other->IsOnNavMesh());
}

TEST_F(Agents, StopHaltsAtOnceAndResumeWalksOn) {
    NavMeshAgent* agent = Agent("Waiter", {-5, 0, -3});
    ASSERT_TRUE(agent->SetDestination({5, 0, -3}));
    Run(1.0f);
    agent->Stop();
    const Vector3 stoppedAt = agent->GetTransform().Position();
    Run(0.5f);
    EXPECT_LT(Distance(agent->GetTransform().Position(), stoppedAt), 0.02f) << "a stopped agent stays put";
    EXPECT_TRUE(agent->HasPath()) << "and keeps its path";
    agent->Resume();
    EXPECT_LT(RunUntilArrived(*agent, 10.0f), 10.0f);
}

// A body turned by code every frame (a customer looking about) walks on at full pace: a turn is
// not a teleport, so the agent keeps its speed and path instead of starting again from rest.
TEST_F(Agents, ABodyTurnedByCodeEveryFrameWalksOnAsFastAsAnUnturnedOne) {
    NavMeshAgent* plain = Agent("Plain", {-5, 0, -3});
    NavMeshAgent* turned = Agent("Turned", {-5, 0, 3});
    ASSERT_TRUE(plain->SetDestination({5, 0, -3}));
    ASSERT_TRUE(turned->SetDestination({5, 0, 3}));
    float yaw = 0.0f;
    for (int i = 0; i < 60; ++i) {
        yaw += 7.0f;
        turned->GetTransform().SetRotation(Quaternion::Euler(0.0f, yaw, 0.0f));
        world->Step(kFrame);
    }
    const float plainWalked = plain->GetTransform().Position().x + 5.0f;
    const float turnedWalked = turned->GetTransform().Position().x + 5.0f;
    EXPECT_GT(plainWalked, 0.5f);
    EXPECT_NEAR(turnedWalked, plainWalked, 0.05f) << "turning the body must not hold the agent back";
    EXPECT_TRUE(turned->HasPath());
}

TEST_F(Agents, AnAgentStandsStillWithinItsStoppingDistance) {
    NavMeshAgent* agent = Agent("Customer", {-5, 0, -3});
    agent->stoppingDistance = 1.0f;
    ASSERT_TRUE(agent->SetDestination({5, 0, -3}));
    EXPECT_LT(RunUntilArrived(*agent, 10.0f), 10.0f);
    Run(1.0f);
    const float away = (agent->GetTransform().Position() - Vector3{5, 0, -3}).Horizontal().Length();
    EXPECT_LE(away, 1.0f);
    EXPECT_GT(away, 0.7f) << "it stopped short instead of walking on to the point";
    EXPECT_LT(agent->Velocity().Length(), 0.01f);
}

TEST_F(Agents, DisabledTheBodyIsMovedByCodeAndEnabledAgainItRejoinsWhereTheBodyIs) {
    NavMeshAgent* agent = Agent("Worker", {-5, 0, -3});
    ASSERT_TRUE(agent->SetDestination({5, 0, -3}));
    Run(0.5f);
    agent->SetEnabled(false);
    EXPECT_FALSE(agent->IsOnNavMesh());
    agent->GetTransform().SetPosition({3, 0.7f, 3});  // onto a chair, say
    Run(0.5f);
    EXPECT_EQ(agent->GetTransform().Position(), (Vector3{3, 0.7f, 3}))
        << "nothing moves a disabled agent's body";
    agent->SetEnabled(true);
    EXPECT_TRUE(agent->IsOnNavMesh());
    EXPECT_FALSE(agent->HasDestination()) << "it comes back without a destination";
    const Vector3 p = agent->GetTransform().Position();
    EXPECT_NEAR(p.x, 3.0f, 0.05f);
    EXPECT_NEAR(p.z, 3.0f, 0.05f);
    EXPECT_NEAR(p.y, 0.0f, 0.015f) << "snapped down onto the mesh";
    Run(0.5f);
    EXPECT_LT(agent->Velocity().Length(), 0.01f);
}

TEST_F(Agents, WarpTeleportsOntoTheMeshAndAnAgentFarOffItCannotWalk) {
    NavMeshAgent* agent = Agent("Car", {-5, 0, -3});
    EXPECT_TRUE(agent->Warp({4, 1.0f, 4}));
    EXPECT_NEAR(agent->GetTransform().Position().y, 0.0f, 0.015f);
    LogCapture log;
    EXPECT_FALSE(agent->Warp({40, 0, 40})) << "40 m from any floor";
    EXPECT_FALSE(agent->IsOnNavMesh());
    EXPECT_FALSE(agent->SetDestination({0, 0, -4}));
    EXPECT_TRUE(log.Contains(LogLevel::Warning, "not close enough to the navigation mesh"));
}

}  // namespace
}  // namespace nav_test
