// Baking: which floors become walkable, rotated floors, obstacle tops, rebakes, scene activation.
#include "nav_fixture.h"

namespace nav_test {
namespace {

// Builds boxes through the fixture, bakes them with Rebake or by loading a scene, and probes the
// result with sampled points, path corners and walking agents. A mesh is a snapshot: floors and
// obstacles added after a bake change nothing until the next one, which is why some tests query on
// both sides of a rebake. The walking tests step the world frame by frame and compare the time
// taken with a limit.
class Bake : public NavTest {};

TEST_F(Bake, ARotatedFloorIsWalkableAlongItsOwnAxes) {
    GameObject* plank = Floor("Plank", {0, 0, 0}, 2, 12);
    plank->GetTransform().SetEulerAngles({0, 45, 0});  // its length now runs from (-x, -z) to (+x, +z)
    ASSERT_TRUE(Nav().Rebake());
    Vector3 onMesh;
    EXPECT_TRUE(Nav().SamplePosition({3, 0, 3}, 0.2f, onMesh)) << "4.2 m along the turned plank";
    // In the plank's own axes this point lies 5 * sin 45 = 3.5 m off the centre line, far beyond
    // its 1 m half width.
    EXPECT_FALSE(Nav().SamplePosition({0, 0, 5}, 0.2f, onMesh)) << "where the plank lay before it was turned";
}

TEST_F(Bake, ObstacleTopsAreNotWalkableAndTheFloorAroundKeepsItsClearance) {
    Floor("Room", {0, 0, 0}, 10, 10);
    Obstacle("Counter", {0, 0, 0}, {2, 1, 2});
    ASSERT_TRUE(Nav().Rebake());
    Vector3 onMesh;
    // From the middle of the top, the floor beside the counter is at least sqrt(1 + 1) = 1.41 m
    // away, so a 2 m search can reach it and the 0.5 m search below cannot.
    ASSERT_TRUE(Nav().SamplePosition({0, 1.0f, 0}, 2.0f, onMesh));
    EXPECT_LT(onMesh.y, 0.1f) << "the nearest walkable point is on the floor, not on the counter";
    EXPECT_FALSE(Nav().SamplePosition({0, 1.0f, 0}, 0.5f, onMesh)) << "nothing walkable on the counter's top";
    EXPECT_TRUE(Nav().SamplePosition({1.5f, 0, 0}, 0.1f, onMesh)) << "0.5 m from its side is free";
    EXPECT_FALSE(Nav().SamplePosition({1.1f, 0, 0}, 0.05f, onMesh))
        << "0.1 m from its side is within an agent's radius";
}

TEST_F(Bake, FurniturePlacedLaterCountsFromTheNextRebake) {
    Floor("Room", {0, 0, 0}, 10, 4);
    ASSERT_TRUE(Nav().Rebake());
    std::vector<Vector3> corners;
    ASSERT_TRUE(Nav().CalculatePath({-4, 0, 0}, {4, 0, 0}, corners));
    EXPECT_EQ(corners.size(), 2u) << "a straight walk across the empty room";
    // The box covers z from -1 to 2 and the floor ends at 2, so only the strip from -2 to -1 stays
    // open.
    Obstacle("Table", {0, 0, 0.5f}, {1, 0.8f, 3});  // leaves a gap at z < -1
    ASSERT_TRUE(Nav().CalculatePath({-4, 0, 0}, {4, 0, 0}, corners));
    EXPECT_EQ(corners.size(), 2u) << "not yet baked in";
    ASSERT_TRUE(Nav().Rebake());
    ASSERT_TRUE(Nav().CalculatePath({-4, 0, 0}, {4, 0, 0}, corners));
    EXPECT_GT(corners.size(), 2u) << "the walk bends round the table";
    for (const Vector3& c : corners) EXPECT_FALSE(c.z > -1.0f && c.z < 2.0f && c.x > -0.5f && c.x < 0.5f);
}

TEST_F(Bake, AnAgentKeepsWalkingToItsDestinationAcrossARebake) {
    Floor("Room", {0, 0, 0}, 12, 4);
    NavMeshAgent* agent = Agent("Customer", {-5, 0, 0});
    ASSERT_TRUE(agent->SetDestination({5, 0, 0}));
    Run(0.5f);
    ASSERT_TRUE(Nav().Rebake());
    EXPECT_TRUE(agent->IsOnNavMesh());
    EXPECT_TRUE(agent->HasDestination());
    // RunUntilArrived returns the limit itself when time runs out, so only a result below it
    // proves the arrival.
    EXPECT_LT(RunUntilArrived(*agent, 10.0f), 10.0f);
}

TEST_F(Bake, ActivatingAScenesBakesItsFloors) {
    world->RegisterScene(1, {"Restaurant", [this](SceneBuildSteps& steps) {
                                 steps.Add("floor", [this] { Floor("Dining", {0, 0, 0}, 14, 12); });
                                 // The dining floor ends at z = 6, exactly where the kitchen floor
                                 // begins; the chef's walk needs the two to bake into one
                                 // connected surface.
                                 steps.Add("kitchen", [this] { Floor("Kitchen", {0, 0, 10}, 14, 8); });
                                 steps.Add("people", [this] { Agent("Chef", {0, 0, 10}); });
                             }});
    world->LoadScene(1);
    ASSERT_TRUE(Nav().HasMesh());
    NavMeshAgent* chef = world->FindByPath("Chef")->GetComponent<NavMeshAgent>();
    EXPECT_TRUE(chef->IsOnNavMesh());
    ASSERT_TRUE(chef->SetDestination({0, 0, -5}));
    EXPECT_LT(RunUntilArrived(*chef, 20.0f), 20.0f) << "the chef walks from the kitchen into the dining room";
}

TEST_F(Bake, AnActivationBakesOnAWorkerAndTheFirstUseTakesTheMeshIn) {
    world->RegisterScene(1, {"Restaurant", [this](SceneBuildSteps& steps) {
                                 steps.Add("floor", [this] { Floor("Dining", {0, 0, 0}, 14, 12); });
                             }});
    Nav();  // the system is there when the scene activates, as the game's is
    world->LoadScene(1);
    Run(0.5f);                                 // frames without agents leave the bake to its worker
    Obstacle("Pillar", {3, 0, 0}, {1, 2, 1});  // after the activation: counts from the next rebake only
    NavMeshAgent* guest = Agent("Guest", {-5, 0, 0});
    EXPECT_TRUE(guest->IsOnNavMesh()) << "the agent's arrival takes the worker's mesh in";
    std::vector<Vector3> corners;
    // The pillar covers x from 2.5 to 3.5 right on this line, so a mesh that held it would give
    // more than two corners.
    ASSERT_TRUE(Nav().CalculatePath({-5, 0, 0}, {5, 0, 0}, corners));
    EXPECT_EQ(corners.size(), 2u) << "the pillar came after the bake's geometry was taken";
    world->RegisterScene(2, {"Empty", [](SceneBuildSteps&) {}});
    world->LoadScene(2);
    EXPECT_FALSE(Nav().HasMesh()) << "a scene with no floor bakes nothing, also in the background";
}

}  // namespace
}  // namespace nav_test
