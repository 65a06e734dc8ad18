// Steady physics allocates nothing: triggers confirmed over moving bodies and a character, and
// colliders switched on and off as a table's pop-up is, counted at the allocator once warm.
#include "bench/alloc_count.h"
#include "physics_fixture.h"

namespace physics_test {
namespace {

class Allocations : public PhysicsTest {
  protected:
    // A door trigger with a kinematic carrier crossing static shelves, a falling box and a
    // character walking through it, and a pop-up collider that comes and goes.
    void SetUp() override {
        PhysicsTest::SetUp();
        if (!bench::kAllocationsCounted) GTEST_SKIP() << "the sanitizer owns malloc: nothing is counted";
        Floor();
        for (int i = 0; i < 4; ++i) StaticBox("Shelf", {-3.0f + 2.0f * i, 0.5f, 2}, {1, 1, 1});
        door = Trigger("Door", {0, 1, 0}, {2, 2, 2});
        carried = Trigger("Carried", {-4, 0.5f, 2}, {0.6f, 0.6f, 0.6f});
        auto* carrier = carried->GetGameObject().AddComponent<Rigidbody>();
        carrier->isKinematic = true;
        carrier->useGravity = false;
        carried->GetGameObject().AddComponent<ContactLog>()->entries.reserve(4096);
        DynamicBox("Crate", {0.3f, 3, 0});
        GameObject* walker = CreateObject("Walker");
        walker->GetTransform().SetPosition({-3, 0, 0});
        character = walker->AddComponent<CharacterController>();
        character->radius = 0.3f;
        character->height = 1.8f;
        popUp = StaticBox("PopUp", {3, 1, -2}, {0.5f, 0.5f, 0.1f});
    }

    // One lap: the carrier across the shelves and back, the walker through the door and back,
    // the pop-up on and off every half second.
    void Lap() {
        for (int frame = 0; frame < 480; ++frame) {
            const float direction = frame < 240 ? 1.0f : -1.0f;
            carried->GetTransform().Translate({direction * 2.0f / 60.0f, 0, 0});
            character->Move({direction * 1.5f / 60.0f, -0.1f, 0});
            if (frame % 30 == 0) popUp->SetEnabled(!popUp->Enabled());
            world->Step(kFrame);
        }
    }

    BoxCollider* door = nullptr;
    BoxCollider* carried = nullptr;
    BoxCollider* popUp = nullptr;
    CharacterController* character = nullptr;
};

TEST_F(Allocations, ASecondLapOfTriggersBodiesAndColliderTogglesAllocatesNothing) {
    Lap();  // warm: pools, pair lists and spare proxies at their sizes
    const uint64_t before = bench::Allocations();
    Lap();
    EXPECT_EQ(bench::Allocations() - before, 0u) << "a warm physics frame reached the allocator";
    EXPECT_GT(carried->GetGameObject().GetComponent<ContactLog>()->Count(ContactLog::Entry::Kind::Enter), 4)
        << "the carrier met the shelves on both laps";
}

}  // namespace
}  // namespace physics_test
