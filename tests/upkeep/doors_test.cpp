// The automatic doors: bodies walking through their contact volumes (kinematic spheres moved by
// code), the one-sided door shutting at once, the two-sided door swinging away from each body and
// shutting 2 s after the last one, and the worker room door locked below star level 4.
#include <gtest/gtest.h>

#include <functional>

#include "scene/restaurant_fixture.h"
#include "upkeep/door_one_sided.h"
#include "upkeep/door_two_sided.h"
#include "upkeep/worker_room_door.h"

namespace upkeep_test {
using namespace restaurant_test;
namespace {

constexpr Vector3 kDoorPosition{10.0f, 1.0f, 10.0f};
constexpr float kOutside = 4.0f;  // metres from the door: out of its 2 m volume

class DoorTest : public RestaurantTest {
  protected:
    void SetUp() override {
        RestaurantTest::SetUp();
        Launch();
    }

    // A door of type T with a 2 m trigger cube at kDoorPosition; `configure` sets its scene fields
    // before it wakes.
    template <typename T>
    T* MakeDoor(Animator** animatorOut, const std::function<void(T&)>& configure = {}) {
        CreationBatch batch;
        GameObject* object = CreateObject("Door");
        object->GetTransform().SetPosition(kDoorPosition);
        auto* volume = object->AddComponent<BoxCollider>();
        volume->isTrigger = true;
        volume->size = {2, 2, 2};
        T* doorway = object->AddComponent<T>();
        *animatorOut = object->AddComponent<Animator>();
        doorway->animator = *animatorOut;
        if (configure) configure(*doorway);
        return doorway;
    }
    // A body waiting `offset` away from the door.
    GameObject* MakeBody(const char* name, Vector3 offset) {
        CreationBatch batch;
        GameObject* body = CreateObject(name);
        body->GetTransform().SetPosition(kDoorPosition + offset);
        body->AddComponent<SphereCollider>()->radius = 0.3f;
        auto* rigidbody = body->AddComponent<Rigidbody>();
        rigidbody->isKinematic = true;
        rigidbody->useGravity = false;
        return body;
    }
    void Put(GameObject* body, Vector3 offset) {
        body->GetTransform().SetPosition(kDoorPosition + offset);
        Frames(2);  // the next fixed steps report the enter or the exit
    }
};

TEST_F(DoorTest, AOneSidedDoorClosesTheMomentTheLastBodyLeaves) {
    Animator* animator = nullptr;
    auto* doorway = MakeDoor<DoorOneSided>(&animator);
    GameObject* a = MakeBody("A", {-kOutside, 0, 0});
    GameObject* b = MakeBody("B", {kOutside, 0, 0});
    Frames(1);

    Put(a, {-0.5f, 0, 0});
    EXPECT_TRUE(doorway->doorIsOpen);
    EXPECT_TRUE(animator->IsTriggerSet(DoorOneSided::kOpenTrigger));
    Put(b, {0.5f, 0, 0});
    Put(a, {-kOutside, 0, 0});
    EXPECT_TRUE(doorway->doorIsOpen) << "one body is still in the doorway";
    Put(b, {kOutside, 0, 0});
    EXPECT_FALSE(doorway->doorIsOpen);
    EXPECT_TRUE(animator->IsTriggerSet(DoorOneSided::kCloseTrigger));
    EXPECT_FALSE(animator->IsTriggerSet(DoorOneSided::kOpenTrigger));
    EXPECT_TRUE(doorway->charactersAround.empty());

    // A new day starts with it shut.
    Put(a, {0, 0, 0});
    ASSERT_TRUE(doorway->doorIsOpen);
    DayNightCycle::dayStarted.Raise();
    EXPECT_FALSE(doorway->doorIsOpen);
}

TEST_F(DoorTest, ATwoSidedDoorClosesTwoSecondsAfterTheLastBodyLeftNotBefore) {
    Animator* animator = nullptr;
    auto* doorway = MakeDoor<DoorTwoSided>(&animator);
    GameObject* a = MakeBody("A", {-kOutside, 0, 0});
    GameObject* b = MakeBody("B", {kOutside, 0, 0});
    Frames(1);

    Put(a, {-0.5f, 0, 0});
    Put(b, {0.5f, 0, 0});
    ASSERT_TRUE(doorway->doorIsOpen);
    Put(a, {-kOutside, 0, 0});
    Run(1.0f);
    Put(b, {kOutside, 0, 0});
    Run(1.5f);  // 2.5 s after the first left, 1.5 s after the last
    EXPECT_TRUE(doorway->doorIsOpen) << "the wait restarts with the last body to leave";
    Run(0.6f);
    EXPECT_FALSE(doorway->doorIsOpen);
    EXPECT_TRUE(animator->IsTriggerSet(DoorTwoSided::kCloseTrigger));

    // Somebody back inside when the wait ends keeps it open.
    Put(a, {0, 0, 0});
    Put(a, {-kOutside, 0, 0});
    Run(1.0f);
    Put(b, {0.5f, 0, 0});
    Run(1.5f);
    EXPECT_TRUE(doorway->doorIsOpen);
}

TEST_F(DoorTest, ATwoSidedDoorOpensAwayFromTheBodyOnEachSide) {
    Animator* animator = nullptr;
    auto* doorway = MakeDoor<DoorTwoSided>(&animator);
    struct Case {
        DoorTwoSided::DoorTypes type;
        DoorTwoSided::DoorDirections direction;
        Vector3 body;  // offset from the doorway
        int trigger;
    };
    using T = DoorTwoSided::DoorTypes;
    using D = DoorTwoSided::DoorDirections;
    const int inside = DoorTwoSided::kOpenInsideTrigger;
    const int outside = DoorTwoSided::kOpenOutsideTrigger;
    const Case cases[] = {
        {T::X, D::Plus, {-1, 0, 5}, outside}, {T::X, D::Plus, {0, 0, 0}, outside},
        {T::X, D::Plus, {1, 0, -5}, inside},  {T::X, D::Minus, {-1, 0, 0}, inside},
        {T::X, D::Minus, {1, 0, 0}, outside}, {T::Z, D::Plus, {5, 0, -1}, outside},
        {T::Z, D::Plus, {-5, 0, 1}, inside},  {T::Z, D::Minus, {0, 0, 1}, outside},
    };
    for (const Case& c : cases) {
        doorway->doorType = c.type;
        doorway->doorDirections = c.direction;
        EXPECT_EQ(doorway->OpeningTrigger(kDoorPosition + c.body), c.trigger)
            << "type " << static_cast<int>(c.type) << ", direction " << static_cast<int>(c.direction)
            << ", body " << c.body.x << "," << c.body.z;
    }

    // Walking in from each side.
    doorway->doorType = T::X;
    doorway->doorDirections = D::Plus;
    GameObject* body = MakeBody("Walker", {-kOutside, 0, 0});
    Frames(1);
    Put(body, {-0.9f, 0, 0});
    EXPECT_TRUE(animator->IsTriggerSet(outside));
    Put(body, {-kOutside, 0, 0});
    Run(2.1f);
    ASSERT_FALSE(doorway->doorIsOpen);
    Put(body, {kOutside, 0, 0});
    Put(body, {0.9f, 0, 0});
    EXPECT_TRUE(animator->IsTriggerSet(inside));
    EXPECT_FALSE(animator->IsTriggerSet(outside)) << "the earlier opening is not left pending";
}

TEST_F(DoorTest, TheWorkerRoomDoorStaysShutBelowLevelFour) {
    Animator* animator = nullptr;
    GameObject* levelSign = nullptr;
    WorkerRoomDoor* doorway = MakeDoor<WorkerRoomDoor>(&animator, [&levelSign](WorkerRoomDoor& d) {
        d.collider = d.GetComponent<BoxCollider>();
        levelSign = CreateObject("LevelRequired");
        d.levelCanvas = levelSign;
    });
    Frames(1);
    EXPECT_FALSE(doorway->collider->Enabled()) << "level 1 until star levels exist";
    EXPECT_TRUE(levelSign->ActiveSelf());
    GameObject* body = MakeBody("Worker", {-kOutside, 0, 0});
    Put(body, {0, 0, 0});
    EXPECT_FALSE(doorway->doorIsOpen);

    doorway->ApplyLevel(3);
    EXPECT_FALSE(doorway->collider->Enabled());
    doorway->ApplyLevel(4);
    EXPECT_TRUE(doorway->collider->Enabled());
    EXPECT_FALSE(levelSign->ActiveSelf());
    Frames(2);
    EXPECT_TRUE(doorway->doorIsOpen) << "the body already in the doorway opens it once the doorway works";
}

}  // namespace
}  // namespace upkeep_test
