// Triggers: one enter and one exit per pass at the true boundary, exits when an occupant leaves the
// world, which pairs report at all, and listeners that switch colliders off while events are raised.
#include <map>

#include "physics_fixture.h"

namespace physics_test {
namespace {

using Kind = ContactLog::Entry::Kind;

constexpr float kRadius = 0.25f;   // the movers' size, metres
constexpr float kSpeed = 0.5f;     // m/s: about 0.01 m per fixed step
constexpr float kDoorHalf = 1.0f;  // the trigger is a 2 m cube at the origin

// Each side's events about each other collider must read enter, exit, enter, ... with no exit first.
void ExpectBalanced(const ContactLog& log, const char* who) {
    std::map<const void*, int> inside;
    for (const auto& e : log.entries) {
        if (e.kind == Kind::Collision) continue;
        int& n = inside[e.otherObject];
        n += e.kind == Kind::Enter ? 1 : -1;
        EXPECT_TRUE(n == 0 || n == 1) << who << " heard " << (e.kind == Kind::Enter ? "an enter" : "an exit")
                                      << " out of turn about " << e.otherName;
    }
}

enum class Mover { KinematicBody, DynamicBody, CharacterController };

class Walkers : public PhysicsTest, public ::testing::WithParamInterface<Mover> {
  protected:
    // Builds the mover at x = -3 and returns its collider.
    Collider* MakeMover() {
        GameObject* go = CreateObject("Walker");
        go->GetTransform().SetPosition({-3, 0, 0});
        if (GetParam() == Mover::CharacterController) {
            auto* cc = go->AddComponent<CharacterController>();
            cc->radius = kRadius;
            cc->height = 2 * kRadius;
            cc->skinWidth = 0.01f;
            controller = cc;
            return cc;
        }
        auto* sphere = go->AddComponent<SphereCollider>();
        sphere->radius = kRadius;
        body = go->AddComponent<Rigidbody>();
        body->useGravity = false;
        body->isKinematic = GetParam() == Mover::KinematicBody;
        return sphere;
    }
    void Advance() {
        const Vector3 step{kSpeed * kFrame, 0, 0};
        switch (GetParam()) {
            case Mover::KinematicBody:
                body->GetTransform().Translate(step);
                break;
            case Mover::DynamicBody:
                body->SetVelocity({kSpeed, 0, 0});
                break;
            case Mover::CharacterController:
                controller->Move(step);
                break;
        }
        world->Step(kFrame);
    }
    Rigidbody* body = nullptr;
    CharacterController* controller = nullptr;
};

TEST_P(Walkers, WalkingThroughATriggerGivesOneEnterAndOneExitAtTheTrueBoundary) {
    BoxCollider* door = Trigger("Door", {0, 0, 0}, {2 * kDoorHalf, 2, 2});
    auto* doorLog = door->GetGameObject().AddComponent<ContactLog>();
    Collider* walker = MakeMover();
    auto* walkerLog = walker->GetGameObject().AddComponent<ContactLog>();
    for (int i = 0; i < 12 * 60; ++i) Advance();  // 6 m at 0.5 m/s

    ASSERT_EQ(walkerLog->Count(Kind::Enter), 1);
    ASSERT_EQ(walkerLog->Count(Kind::Exit), 1);
    EXPECT_EQ(doorLog->Count(Kind::Enter, walker), 1) << "the trigger hears the same pass";
    EXPECT_EQ(doorLog->Count(Kind::Exit, walker), 1);
    EXPECT_EQ(walkerLog->entries[0].other, door);
    // The first step that overlaps, and the first that no longer does: at most one step (1/60 s at
    // most, 0.017 m) past the faces, never before them. Loose bounding boxes would fire centimetres early.
    const float enterX = walkerLog->entries[0].position.x;
    const float exitX = walkerLog->entries[1].position.x;
    EXPECT_GE(enterX, -kDoorHalf - kRadius - 0.002f);
    EXPECT_LE(enterX, -kDoorHalf - kRadius + 0.02f);
    EXPECT_GE(exitX, kDoorHalf + kRadius - 0.002f);
    EXPECT_LE(exitX, kDoorHalf + kRadius + 0.02f);
}

INSTANTIATE_TEST_SUITE_P(Triggers, Walkers,
                         ::testing::Values(Mover::KinematicBody, Mover::DynamicBody,
                                           Mover::CharacterController),
                         [](const auto& param) {
                             switch (param.param) {
                                 case Mover::KinematicBody:
                                     return std::string("KinematicBody");
                                 case Mover::DynamicBody:
                                     return std::string("DynamicBody");
                                 default:
                                     return std::string("CharacterController");
                             }
                         });

// The placer's contract: a kinematic trigger carried across static boxes hears each box once in
// and once out, in the order it meets them, and every exit at once when it is switched off.
TEST_F(PhysicsTest, AKinematicTriggerCarriedAcrossTwoStaticBoxesHearsEachInAndOutInOrder) {
    BoxCollider* west = StaticBox("West", {-1, 0.5f, 0}, {1, 1, 1});
    BoxCollider* east = StaticBox("East", {1.5f, 0.5f, 0}, {1, 1, 1});
    BoxCollider* ghost = Trigger("Ghost", {-3, 0.5f, 0}, {0.6f, 0.6f, 0.6f});
    auto* carrier = ghost->GetGameObject().AddComponent<Rigidbody>();
    carrier->isKinematic = true;
    carrier->useGravity = false;
    auto* log = ghost->GetGameObject().AddComponent<ContactLog>();
    auto* westLog = west->GetGameObject().AddComponent<ContactLog>();
    for (int i = 0; i < 6 * 60; ++i) {  // 6 m at 1 m/s: past both boxes
        ghost->GetTransform().Translate({1.0f / 60.0f, 0, 0});
        world->Step(kFrame);
    }
    ASSERT_EQ(log->entries.size(), 4u) << "one enter and one exit for each box";
    const struct {
        Kind kind;
        Collider* other;
        float edge;  // the ghost's centre x where its face meets the box's
    } expected[] = {{Kind::Enter, west, -1.8f},
                    {Kind::Exit, west, -0.2f},
                    {Kind::Enter, east, 0.7f},
                    {Kind::Exit, east, 2.3f}};
    for (size_t i = 0; i < 4; ++i) {
        EXPECT_EQ(log->entries[i].kind, expected[i].kind) << "event " << i;
        EXPECT_EQ(log->entries[i].other, expected[i].other) << "event " << i;
        // Heard at the first fixed step (0.02 s) past the faces: at most two frames' travel late.
        EXPECT_GE(log->entries[i].position.x, expected[i].edge - 0.002f) << "event " << i << " came early";
        EXPECT_LE(log->entries[i].position.x, expected[i].edge + 0.035f) << "event " << i << " came late";
    }
    EXPECT_EQ(westLog->Count(Kind::Enter), 1) << "the box hears the same pass";
    EXPECT_EQ(westLog->Count(Kind::Exit), 1);

    // Back over both boxes at once (they now touch the ghost's 2 m width), then switched off.
    ghost->GetTransform().SetPosition({0.25f, 0.5f, 0});
    ghost->size = {2.5f, 0.6f, 0.6f};
    OneFixedStepFrame();
    ASSERT_EQ(log->Count(Kind::Enter), 4) << "both boxes are inside again";
    ghost->SetEnabled(false);
    EXPECT_EQ(log->Count(Kind::Exit), 4) << "switching the ghost off sends both exits before the next step";
    EXPECT_EQ(westLog->Count(Kind::Exit), 2);
    ghost->SetEnabled(true);
    OneFixedStepFrame();
    ASSERT_EQ(log->Count(Kind::Enter), 6);
    carrier->GetGameObject().SetActive(false);
    EXPECT_EQ(log->Count(Kind::Exit), 6) << "and so does deactivating it";
    ExpectBalanced(*log, "the ghost");
}

TEST_F(PhysicsTest, ABoxThatFallsAsleepInsideAStaticTriggerStaysInside) {
    Floor();
    BoxCollider* zone = Trigger("Zone", {0, 1, 0}, {2, 2, 2});
    auto* log = zone->GetGameObject().AddComponent<ContactLog>();
    Rigidbody* box = DynamicBox("Box", {0, 1.5f, 0});
    Run(1.0f);
    ASSERT_EQ(log->Count(Kind::Enter), 1) << "the box dropped into the zone";
    Run(5.0f);  // long past the time a resting body takes to fall asleep
    EXPECT_TRUE(box->IsSleeping()) << "the box sleeps on the floor";
    EXPECT_EQ(log->Count(Kind::Exit), 0) << "a sleeping box is still inside";
    EXPECT_EQ(PhysicsWorld::Get(*world).TriggerPairCount(), 1u);
}

class Triggers : public PhysicsTest {
  protected:
    // A kinematic crate standing inside a 2 m trigger at the origin.
    void SetUp() override {
        PhysicsTest::SetUp();
        zone = Trigger("Zone", {0, 1, 0}, {2, 2, 2});
        zoneLog = zone->GetGameObject().AddComponent<ContactLog>();
        crate = DynamicBox("Crate", {0, 1, 0});
        crate->isKinematic = true;
        crateLog = crate->GetGameObject().AddComponent<ContactLog>();
        OneFixedStepFrame();
    }
    BoxCollider* zone = nullptr;
    ContactLog* zoneLog = nullptr;
    Rigidbody* crate = nullptr;
    ContactLog* crateLog = nullptr;
};

TEST_F(Triggers, AnOccupantThatIsDestroyedReportsItsExit) {
    ASSERT_EQ(zoneLog->Count(Kind::Enter), 1);
    Destroy(&crate->GetGameObject());
    OneFixedStepFrame();
    ASSERT_EQ(zoneLog->Count(Kind::Exit), 1) << "the crate left the world inside the zone";
    EXPECT_EQ(zoneLog->entries.back().otherName, "Crate");
    Run(0.5f);
    EXPECT_EQ(zoneLog->entries.size(), 2u) << "nothing more about it";
}

TEST_F(Triggers, LeavingTheWorldSendsTheExitsToBothSidesAtOnce) {
    ASSERT_EQ(crateLog->Count(Kind::Enter), 1);
    zone->GetGameObject().SetActive(false);
    EXPECT_EQ(crateLog->Count(Kind::Exit), 1) << "the zone's deactivation is heard by the crate at once";
    EXPECT_EQ(zoneLog->Count(Kind::Exit), 1) << "and by the zone itself";
    zone->GetGameObject().SetActive(true);
    OneFixedStepFrame();
    EXPECT_EQ(crateLog->Count(Kind::Enter), 2) << "back in the world, the crate is inside again";
    crate->GetComponent<BoxCollider>()->SetEnabled(false);
    EXPECT_EQ(zoneLog->Count(Kind::Exit), 2) << "a collider switched off leaves too";
    ExpectBalanced(*zoneLog, "the zone");
    ExpectBalanced(*crateLog, "the crate");
}

// A zone that switches off whatever it hears entering (a pick-up point taking boxes in), while the
// box itself has not yet heard its own enter.
class Bouncer : public Component {
  public:
    void OnTriggerEnter(Collider& other) override { other.SetEnabled(false); }
};

TEST_F(Triggers, AListenerSwitchingTheOtherSideOffMidDeliveryLeavesBothSidesBalanced) {
    crate->GetTransform().SetPosition({5, 5, 0});
    OneFixedStepFrame();
    zone->GetGameObject().AddComponent<Bouncer>();
    crate->GetTransform().SetPosition({0, 1, 0});
    OneFixedStepFrame();
    Collider* box = crate->GetComponent<BoxCollider>();
    EXPECT_FALSE(box->IsInWorld());
    ASSERT_EQ(crateLog->entries.size(), 4u) << "enter, exit on the way out; enter, exit on the way back in";
    EXPECT_EQ(crateLog->entries[2].kind, Kind::Enter)
        << "the crate hears its enter before the exit it caused";
    EXPECT_EQ(crateLog->entries[3].kind, Kind::Exit);
    ExpectBalanced(*zoneLog, "the zone");
    ExpectBalanced(*crateLog, "the crate");
}

TEST_F(Triggers, OnlyPairsWithABodyOrACharacterReport) {
    BoxCollider* shelf = StaticBox("Shelf", {0.5f, 1, 0.5f}, {0.5f, 0.5f, 0.5f});
    auto* shelfLog = shelf->GetGameObject().AddComponent<ContactLog>();
    Run(0.2f);
    EXPECT_TRUE(shelfLog->entries.empty()) << "a static shelf inside a static zone reports nothing";
    auto* carrier = zone->GetGameObject().AddComponent<Rigidbody>();
    carrier->isKinematic = true;
    Run(0.2f);
    EXPECT_EQ(shelfLog->Count(Kind::Enter), 1) << "once the zone rides on a body, the shelf is reported";
    EXPECT_EQ(zone->AttachedRigidbody(), carrier);
}

TEST_F(Triggers, IgnoredLayerPairsDoNotReport) {
    Physics::IgnoreLayerCollision(4, 5);
    zone->GetGameObject().SetLayer(4);
    crate->GetGameObject().SetLayer(5);
    OneFixedStepFrame();
    EXPECT_EQ(zoneLog->Count(Kind::Exit), 1) << "the pair ends when the layers stop colliding";
    Run(0.2f);
    EXPECT_EQ(zoneLog->Count(Kind::Enter), 1) << "and does not start again";
}

}  // namespace
}  // namespace physics_test
