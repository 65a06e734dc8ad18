// Physics::OverlapBox: a turned box probe sees this frame's poses, filters by layer and triggers,
// and does not count a face-to-face touch as an overlap.
#include "physics_fixture.h"

namespace physics_test {

namespace {
bool Holds(const std::vector<Collider*>& hits, const Collider* c) {
    return std::find(hits.begin(), hits.end(), c) != hits.end();
}
}  // namespace

TEST_F(PhysicsTest, OverlapBoxFindsWhatTheTurnedBoxCoversAndNothingBeside) {
    // A 2 x 0.2 m plank at the origin: unturned it misses a post 0.8 m along z, turned 90 degrees it
    // reaches it.
    BoxCollider* post = StaticBox("Post", {0.0f, 0.5f, 0.8f}, {0.2f, 1.0f, 0.2f});
    std::vector<Collider*> hits;
    EXPECT_EQ(Physics::OverlapBox({0, 0.5f, 0}, {1.0f, 0.1f, 0.1f}, Quaternion::Identity(), kAllLayers, hits),
              0);
    EXPECT_EQ(Physics::OverlapBox({0, 0.5f, 0}, {1.0f, 0.1f, 0.1f}, Quaternion::Euler({0, 90, 0}), kAllLayers,
                                  hits),
              1);
    EXPECT_TRUE(Holds(hits, post));
}

TEST_F(PhysicsTest, OverlapBoxSeesACodeMoveAtOnceAndSkipsAFaceToFaceTouch) {
    BoxCollider* crate = StaticBox("Crate", {5.0f, 0.5f, 0.0f}, {1, 1, 1});
    std::vector<Collider*> hits;
    EXPECT_EQ(Physics::OverlapBox({0, 0.5f, 0}, {0.5f, 0.5f, 0.5f}, Quaternion::Identity(), kAllLayers, hits),
              0);
    crate->GetTransform().SetPosition({0.9f, 0.5f, 0.0f});  // no step in between
    EXPECT_EQ(Physics::OverlapBox({0, 0.5f, 0}, {0.5f, 0.5f, 0.5f}, Quaternion::Identity(), kAllLayers, hits),
              1);
    crate->GetTransform().SetPosition({1.0f, 0.5f, 0.0f});  // faces meet at x = 0.5
    EXPECT_EQ(Physics::OverlapBox({0, 0.5f, 0}, {0.5f, 0.5f, 0.5f}, Quaternion::Identity(), kAllLayers, hits),
              0)
        << "boxes that only share a face leave room for each other";
}

TEST_F(PhysicsTest, OverlapBoxKeepsToTheLayerMaskAndCanLeaveTriggersOut) {
    BoxCollider* wall = StaticBox("Wall", {0, 0.5f, 0}, {1, 1, 1}, 3);
    BoxCollider* zone = Trigger("Zone", {0, 0.5f, 0}, {4, 4, 4});
    std::vector<Collider*> hits;
    Physics::OverlapBox({0, 0.5f, 0}, {0.2f, 0.2f, 0.2f}, Quaternion::Identity(), kAllLayers, hits);
    EXPECT_TRUE(Holds(hits, wall));
    EXPECT_TRUE(Holds(hits, zone));
    Physics::OverlapBox({0, 0.5f, 0}, {0.2f, 0.2f, 0.2f}, Quaternion::Identity(), ~LayerBit(3), hits);
    EXPECT_FALSE(Holds(hits, wall));
    Physics::OverlapBox({0, 0.5f, 0}, {0.2f, 0.2f, 0.2f}, Quaternion::Identity(), kAllLayers, hits,
                        TriggerQuery::Ignore);
    EXPECT_FALSE(Holds(hits, zone));
    EXPECT_TRUE(Holds(hits, wall));
    zone->SetEnabled(false);
    wall->SetEnabled(false);
    EXPECT_EQ(Physics::OverlapBox({0, 0.5f, 0}, {0.2f, 0.2f, 0.2f}, Quaternion::Identity(), kAllLayers, hits),
              0)
        << "switched-off colliders are out of the world";
}

}  // namespace physics_test
