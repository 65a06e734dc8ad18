// NavigationSystem::RequestRebake: however many ask in a frame, one bake runs at that frame's end,
// and it takes in obstacles switched on and pieces destroyed that frame.
#include <vector>

#include "nav_fixture.h"

namespace nav_test {

namespace {
// The longest sideways step of a path from its straight line along x, metres.
float Bend(const std::vector<Vector3>& corners) {
    float most = 0.0f;
    for (const Vector3& c : corners) most = std::max(most, std::fabs(c.z));
    return most;
}
}  // namespace

TEST_F(NavTest, RequestsOfOneFrameBakeOnceAtItsEnd) {
    Floor("Floor", {0, 0, 0}, 12.0f, 12.0f);
    ASSERT_TRUE(Nav().HasMesh());
    std::vector<Vector3> corners;
    ASSERT_TRUE(Nav().CalculatePath({-4, 0, 0}, {4, 0, 0}, corners));
    EXPECT_LT(Bend(corners), 0.05f) << "an empty floor is crossed straight";

    GameObject* table = Obstacle("Table", {0, 0, 0}, {1.2f, 0.75f, 3.0f});
    table->GetComponent<NavMeshObstacle>()->SetEnabled(false);
    world->Step(kFrame);
    const double before = Nav().LastBakeMilliseconds();

    table->GetComponent<NavMeshObstacle>()->SetEnabled(true);
    for (int i = 0; i < 5; ++i) Nav().RequestRebake();
    EXPECT_TRUE(Nav().RebakeRequested());
    ASSERT_TRUE(Nav().CalculatePath({-4, 0, 0}, {4, 0, 0}, corners));
    EXPECT_LT(Bend(corners), 0.05f) << "nothing is baked before the frame ends";
    world->Step(kFrame);
    EXPECT_FALSE(Nav().RebakeRequested());
    EXPECT_NE(Nav().LastBakeMilliseconds(), before);
    ASSERT_TRUE(Nav().CalculatePath({-4, 0, 0}, {4, 0, 0}, corners));
    EXPECT_GT(Bend(corners), 1.5f) << "the walk bends round the table placed this frame";

    // A frame without a request bakes nothing.
    const double after = Nav().LastBakeMilliseconds();
    world->Step(kFrame);
    EXPECT_EQ(Nav().LastBakeMilliseconds(), after);
}

TEST_F(NavTest, APieceDestroyedInTheFrameOfTheRequestIsLeftOutOfTheBake) {
    Floor("Floor", {0, 0, 0}, 12.0f, 12.0f);
    GameObject* table = Obstacle("Table", {0, 0, 0}, {1.2f, 0.75f, 3.0f});
    std::vector<Vector3> corners;
    ASSERT_TRUE(Nav().CalculatePath({-4, 0, 0}, {4, 0, 0}, corners));
    ASSERT_GT(Bend(corners), 1.5f);
    Destroy(table);
    Nav().RequestRebake();
    world->Step(kFrame);
    ASSERT_TRUE(Nav().CalculatePath({-4, 0, 0}, {4, 0, 0}, corners));
    EXPECT_LT(Bend(corners), 0.05f) << "the table taken back no longer stands in the way";
}

}  // namespace nav_test
