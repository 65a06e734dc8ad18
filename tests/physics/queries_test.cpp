// Queries: the look ray (layer masks, nearest hit, disabled colliders, triggers), sphere checks, and
// the layer collision settings.
#include <functional>

#include "physics_fixture.h"

namespace physics_test {
namespace {

constexpr int kStations = 15;  // the layer the look ray of the game targets
constexpr int kShelves = 3;

// Three boxes along +Z in front of the origin: a shelf at z = 2, stations at z = 4 and z = 6.
class Queries : public PhysicsTest {
  protected:
    // The base SetUp runs first because it creates the world the boxes go into. Each box is a 1 m
    // cube centred at the ray's height, so its near face lies 0.5 m before its centre: at z = 1.5,
    // 3.5 and 5.5.
    void SetUp() override {
        PhysicsTest::SetUp();
        shelf = StaticBox("Shelf", {0, 1, 2}, {1, 1, 1}, kShelves);
        near = StaticBox("NearStation", {0, 1, 4}, {1, 1, 1}, kStations);
        far = StaticBox("FarStation", {0, 1, 6}, {1, 1, 1}, kStations);
    }
    // Casts the look ray up to 20 m and returns the collider it meets, or null. The member last is
    // written only on a hit: after a miss it still holds the earlier one, so check the returned
    // collider before reading it.
    Collider* Look(uint32_t mask, TriggerQuery triggers = TriggerQuery::Collide) {
        RaycastHit hit;
        if (!Physics::Raycast(kLook, 20.0f, mask, hit, triggers)) return nullptr;
        last = hit;
        return hit.collider;
    }
    // Starts at z = 0 and runs along +Z, so a hit's distance equals the z of its point.
    const Ray kLook{{0, 1, 0}, Vector3::Forward()};
    BoxCollider* shelf = nullptr;
    BoxCollider* near = nullptr;
    BoxCollider* far = nullptr;
    RaycastHit last;
};

TEST_F(Queries, ARayReturnsTheNearestHitOfItsMaskAndSkipsOtherLayers) {
    EXPECT_EQ(Look(kAllLayers), shelf);
    EXPECT_NEAR(last.distance, 1.5f, 1e-3f) << "the shelf's near face is 1.5 m away";
    EXPECT_NEAR(last.point.z, 1.5f, 1e-3f);
    EXPECT_NEAR(last.normal.z, -1.0f, 1e-3f) << "the face looks back at the ray";
    EXPECT_EQ(Look(LayerBit(kStations)), near) << "the shelf is on another layer";
    EXPECT_NEAR(last.distance, 3.5f, 1e-3f);
    EXPECT_EQ(Look(LayerBit(7)), nullptr);
    RaycastHit hit;
    EXPECT_FALSE(Physics::Raycast(kLook, 3.0f, LayerBit(kStations), hit)) << "3 m stops short of the station";
}

TEST_F(Queries, ADisabledColliderIsNeverHit) {
    // The far station stands behind on the same layer, so a hit on it shows that the ray went on
    // past the near one instead of finding nothing.
    near->SetEnabled(false);
    EXPECT_EQ(Look(LayerBit(kStations)), far) << "a disabled collider";
    near->SetEnabled(true);
    EXPECT_EQ(Look(LayerBit(kStations)), near) << "enabled again";
    near->GetGameObject().SetActive(false);
    EXPECT_EQ(Look(LayerBit(kStations)), far) << "an inactive object";
    // Made active again first, so that the miss below can come from the destruction alone.
    near->GetGameObject().SetActive(true);
    Destroy(&near->GetGameObject());
    world->Step(kFrame);
    EXPECT_EQ(Look(LayerBit(kStations)), far) << "a destroyed object";
}

TEST_F(Queries, QueriesSeeTransformsAndLayersChangedByCodeThisFrame) {
    // No step runs in this test, so each query has to pick up the changes itself. The near face
    // moves to 3 - 0.5 = 2.5.
    near->GetTransform().SetPosition({0, 1, 3});
    EXPECT_EQ(Look(LayerBit(kStations)), near);
    EXPECT_NEAR(last.distance, 2.5f, 1e-3f) << "moved, and no step since";
    near->GetGameObject().SetLayer(0);
    EXPECT_EQ(Look(LayerBit(kStations)), far) << "put on the default layer, it is no longer a station";
    // The box now spans z = 1.5 to 4.5 around its centre at 3. The shelf's face is at 1.5 too, but
    // the layer 0 mask leaves it out.
    near->GetTransform().SetLocalScale({1, 1, 3});
    EXPECT_EQ(Look(LayerBit(0)), near);
    EXPECT_NEAR(last.distance, 1.5f, 1e-3f) << "scaled to 3 m deep, its near face comes to z = 1.5";
}

TEST_F(Queries, QueriesSeeCollidersCarriedByTheirParentsAndFieldsChangedByTheNextStep) {
    GameObject* cart = CreateObject("Cart");
    GameObject* trolley = CreateObject("Trolley");
    cart->GetTransform().SetParent(&trolley->GetTransform());
    near->GetTransform().SetParent(&cart->GetTransform());
    world->Step(kFrame);
    // The station's own local position is untouched; the move reaches it through two levels of
    // parents: 4 - 1 = 3, which puts the near face at 2.5.
    trolley->GetTransform().SetPosition({0, 0, -1});
    EXPECT_EQ(Look(LayerBit(kStations)), near);
    EXPECT_NEAR(last.distance, 2.5f, 1e-3f) << "carried 1 m nearer by its grandparent, no step since";
    // Unparenting keeps the world position, z = 3. If the station still followed the trolley to z
    // = -2, its face would be at 1.5 instead of 2.5.
    near->GetTransform().SetParent(nullptr);
    trolley->GetTransform().SetPosition({0, 0, -2});
    EXPECT_EQ(Look(LayerBit(kStations)), near);
    EXPECT_NEAR(last.distance, 2.5f, 1e-3f) << "taken off the cart, it stays where it was";
    near->size = {1, 1, 3};
    world->Step(kFrame);
    // The comma operator runs Look first, which refreshes last, and then yields the distance. The
    // inner parentheses make the macro take both as one argument.
    EXPECT_NEAR((Look(LayerBit(kStations)), last.distance), 1.5f, 1e-3f)
        << "made 3 m deep, seen after a step";
}

// Every shape field code may change on a collider that stays put, with where the look ray meets it
// before and after the next step (the collider stands 4 m ahead on a layer of its own).
struct ShapeEdit {
    const char* name;
    std::function<Collider*(GameObject&)> build;
    // Receives the base type and casts it down, so a row's edit must match the collider type that
    // its build adds.
    std::function<void(Collider&)> edit;
    float before;  // metres from the ray's origin to the near face
    float after;
};

TEST_F(Queries, EveryShapeFieldChangedByCodeIsSeenAfterTheNextStep) {
    constexpr int kOwnLayer = 9;
    constexpr float kRoundedSlack = 0.01f;  // metres; the edits move the face by 0.5 m or more
    const ShapeEdit edits[] = {
        {"box centre", [](GameObject& go) -> Collider* { return go.AddComponent<BoxCollider>(); },
         [](Collider& c) {
             c.center = {0, 0, -1};
         },
         3.5f, 2.5f},
        {"box size", [](GameObject& go) -> Collider* { return go.AddComponent<BoxCollider>(); },
         [](Collider& c) {
             static_cast<BoxCollider&>(c).size = {1, 1, 2};
         },
         3.5f, 3.0f},
        {"sphere radius", [](GameObject& go) -> Collider* { return go.AddComponent<SphereCollider>(); },
         [](Collider& c) { static_cast<SphereCollider&>(c).radius = 1.0f; }, 3.5f, 3.0f},
        {"capsule radius", [](GameObject& go) -> Collider* { return go.AddComponent<CapsuleCollider>(); },
         [](Collider& c) { static_cast<CapsuleCollider&>(c).radius = 1.0f; }, 3.5f, 3.0f},
        {"capsule direction",
         [](GameObject& go) -> Collider* {
             auto* capsule = go.AddComponent<CapsuleCollider>();
             // Upright, the capsule shows the ray its radius: 4 - 0.5 = 3.5. Turned along Z it
             // shows half its height: 4 - 1.5 = 2.5. A height well above twice the radius is what
             // makes the turn measurable.
             capsule->height = 3.0f;
             return capsule;
         },
         [](Collider& c) { static_cast<CapsuleCollider&>(c).direction = CapsuleCollider::Z; }, 3.5f, 2.5f},
        {"capsule height",
         [](GameObject& go) -> Collider* {
             auto* capsule = go.AddComponent<CapsuleCollider>();
             // Lying along Z from the start, so that the height is what the ray measures: half of
             // the new 4 m gives 4 - 2 = 2.
             capsule->direction = CapsuleCollider::Z;
             return capsule;
         },
         [](Collider& c) { static_cast<CapsuleCollider&>(c).height = 4.0f; }, 3.0f, 2.0f},
    };
    for (const ShapeEdit& e : edits) {
        GameObject* go = CreateObject(e.name);
        // The near station fills the same spot and the shelf stands in front of it; a separate
        // layer keeps both out of the measurement.
        go->SetLayer(kOwnLayer);
        go->GetTransform().SetPosition({0, 1, 4});
        Collider* collider = e.build(*go);
        world->Step(kFrame);
        // An assertion that stops the test, because after a miss last would still hold the
        // distance of an earlier hit.
        ASSERT_EQ(Look(LayerBit(kOwnLayer)), collider) << e.name;
        // Rounded shapes are met by Bullet's convex ray test a few millimetres off.
        EXPECT_NEAR(last.distance, e.before, kRoundedSlack) << e.name << ", as built";
        e.edit(*collider);
        world->Step(kFrame);
        ASSERT_EQ(Look(LayerBit(kOwnLayer)), collider) << e.name;
        EXPECT_NEAR(last.distance, e.after, kRoundedSlack) << e.name << ", changed and stepped";
        // Each shape is removed and a frame run before the next is built, so that one collider at
        // a time stands on this layer.
        Destroy(go);
        world->Step(kFrame);
    }
}

TEST_F(Queries, TriggersAreHitUnlessTheQueryIgnoresThem) {
    // The trigger's near face is at 1 - 0.25 = 0.75, ahead of the shelf's at 1.5, so the two query
    // modes must give different colliders.
    BoxCollider* door = Trigger("Door", {0, 1, 1}, {2, 2, 0.5f});
    EXPECT_EQ(Look(kAllLayers), door);
    EXPECT_EQ(Look(kAllLayers, TriggerQuery::Ignore), shelf);
}

TEST_F(Queries, RaycastAllListsEveryHitNearestFirst) {
    std::vector<RaycastHit> hits;
    // The count is asserted before the indexing below, which needs three entries.
    ASSERT_EQ(Physics::RaycastAll(kLook, 20.0f, kAllLayers, hits), 3);
    EXPECT_EQ(hits[0].collider, shelf);
    EXPECT_EQ(hits[1].collider, near);
    EXPECT_EQ(hits[2].collider, far);
    EXPECT_EQ(Physics::RaycastAll(kLook, 20.0f, LayerBit(kStations), hits), 2);
}

TEST_F(Queries, ARayNamesTheColliderOfABodyItHits) {
    Rigidbody* crate = DynamicBox("Crate", {3, 1, 0});
    crate->useGravity = false;
    GameObject* lid = CreateObject("Lid", &crate->GetTransform());
    lid->GetTransform().SetLocalPosition({0, 0.5f, 0});
    // The lid has no body of its own; its collider belongs to the crate's. Its top is at 1 + 0.5 +
    // 0.05 = 1.55, above the crate's at 1.25, so the downward ray meets it first.
    auto* lidBox = lid->AddComponent<BoxCollider>();
    lidBox->size = {0.5f, 0.1f, 0.5f};
    world->Step(kFrame);
    RaycastHit hit;
    ASSERT_TRUE(Physics::Raycast({{3, 5, 0}, Vector3::Down()}, 10.0f, kAllLayers, hit));
    EXPECT_EQ(hit.collider, lidBox) << "the lid on top, not the crate's own box";
    EXPECT_EQ(lidBox->AttachedRigidbody(), crate);
    ASSERT_TRUE(Physics::Raycast({{0, 1, 0}, Vector3::Right()}, 10.0f, kAllLayers, hit));
    EXPECT_EQ(hit.collider, crate->GetComponent<BoxCollider>());
}

TEST_F(Queries, CheckSphereIgnoresTriggersAndOverlapSphereListsTouchedColliders) {
    Floor();
    Trigger("Zone", {5, 0.5f, 0}, {1, 1, 1});
    EXPECT_TRUE(Physics::CheckSphere({0, 0.3f, 0}, 0.5f, kAllLayers)) << "the ground check touches the floor";
    EXPECT_FALSE(Physics::CheckSphere({0, 0.6f, 0}, 0.5f, kAllLayers)) << "0.1 m above it does not";
    EXPECT_FALSE(Physics::CheckSphere({0, 0.3f, 0}, 0.5f, LayerBit(kStations)))
        << "the floor is not a station";
    EXPECT_FALSE(Physics::CheckSphere({5, 2.0f, 0}, 1.0f, kAllLayers)) << "only the trigger is near";
    std::vector<Collider*> found;
    // The sphere reaches down to y = 0.6, inside the zone but clear of the floor, so the one
    // collider counted is a trigger.
    EXPECT_EQ(Physics::OverlapSphere({5, 1.1f, 0}, 0.5f, kAllLayers, found), 1);
    // The sphere spans z = 2 to 4 and meets faces at 2.5 and 3.5. Its lowest point, y = 0.2,
    // misses the floor.
    EXPECT_EQ(Physics::OverlapSphere({0, 1.2f, 3}, 1.0f, kAllLayers, found), 2)
        << "the shelf and the near station";
}

TEST_F(Queries, IgnoredLayerPairsPassThroughEachOtherButRaysStillHitThem) {
    constexpr int kBoxes = 8, kGround = 9;
    Floor(kGround);
    Physics::IgnoreLayerCollision(kBoxes, kGround);
    EXPECT_TRUE(Physics::GetIgnoreLayerCollision(kGround, kBoxes)) << "the setting works both ways";
    Rigidbody* box = DynamicBox("Box", {0, 1, 10});
    // DynamicBox builds on layer 0, so the layer is changed before the first step can let the box
    // meet the floor.
    box->GetGameObject().SetLayer(kBoxes);
    Rigidbody* other = DynamicBox("Other", {2, 1, 10});
    Run(1.0f);
    EXPECT_LT(box->GetTransform().Position().y, -1.0f) << "layer 8 falls through a floor on layer 9";
    EXPECT_NEAR(other->GetTransform().Position().y, 0.25f, 0.02f) << "layer 0 still lands";
    RaycastHit hit;
    EXPECT_TRUE(Physics::Raycast({{0, 5, 12}, Vector3::Down()}, 10.0f, LayerBit(kGround), hit));
    Physics::IgnoreLayerCollision(kBoxes, kGround, false);
    box->GetTransform().SetPosition({0, 1, 10});
    // Moving the transform does not clear the speed gained in the fall, so it is zeroed to drop
    // the box from rest.
    box->SetVelocity({});
    Run(1.0f);
    EXPECT_NEAR(box->GetTransform().Position().y, 0.25f, 0.02f) << "colliding again";
}

}  // namespace
}  // namespace physics_test
