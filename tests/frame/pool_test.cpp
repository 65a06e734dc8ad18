// Pools hand out copies first-in first-out and grow by their start count when empty.
#include <gtest/gtest.h>

#include "engine/core/world.h"
#include "frame/pool.h"

using namespace engine;
using namespace game;

namespace {
// Checks Pool and RemoveVFXPool with copies of a small marked prefab. MakePool configures a pool,
// and the tests take copies with SpawnAndGetObject or Spawn, return them with
// CloseObjectAndAddList, and compare Count, Front and the order of the copies. Count is the number
// of idle copies, not of copies made. A World is declared before each MakePool call, and it is
// stepped where a destruction or a timed hide has to happen.
constexpr float kFrame = 1.0f / 60.0f;

// Marks every copy, so a test can count the copies shown.
class PooledItem : public Component {};

Prefab PlatePrefab() {
    // Creates the copy under the parent it is handed, which is how a copy can end up below its
    // pool.
    return Prefab{"Plate", [](Transform* parent) {
                      GameObject* root = CreateObject("Plate", parent);
                      root->AddComponent<PooledItem>();
                      return root;
                  }};
}

template <typename P>
P* MakePool(bool spawnAtStart, int count = 5) {
    // Ends on return, after the prefab, flag and count are set. Start copies are expected right
    // then, without a step of the world.
    CreationBatch batch;
    auto* pool = CreateObject("Pool")->AddComponent<P>();
    pool->poolObject = PlatePrefab();
    pool->spawnAtStart = spawnAtStart;
    pool->spawnAtStartCount = count;
    return pool;
}
}  // namespace

TEST(Pool, WithoutStartCopiesHoldsNoneUntilTheFirstRequestAndFourAfterIt) {
    World world;
    Pool* pool = MakePool<Pool>(false);
    EXPECT_EQ(pool->Count(), 0);
    GameObject* copy = pool->SpawnAndGetObject({1, 2, 3});
    ASSERT_NE(copy, nullptr);
    // The empty pool made its start count of 5 and handed one out: 5 - 1 = 4.
    EXPECT_EQ(pool->Count(), 4);
    EXPECT_TRUE(copy->ActiveSelf());
    EXPECT_EQ(copy->GetTransform().Position(), Vector3(1, 2, 3));
    EXPECT_EQ(copy->GetTransform().Parent(), &pool->GetTransform()) << "a copy stays under the pool's parent";
}

TEST(Pool, TheSixthRequestOnAPoolOfFiveGrowsItByFive) {
    World world;
    Pool* pool = MakePool<Pool>(true);
    EXPECT_EQ(pool->Count(), 5);
    for (int i = 0; i < 5; ++i) pool->SpawnAndGetObject({});
    // Taking the last copy does not grow the pool; only the next request, made while it is empty,
    // does.
    EXPECT_EQ(pool->Count(), 0);
    pool->SpawnAndGetObject({});
    EXPECT_EQ(pool->Count(), 4);
}

TEST(Pool, GivenBackCopiesAreHandedOutInTheOrderTheyCameBack) {
    World world;
    Pool* pool = MakePool<Pool>(true, 2);
    GameObject* a = pool->SpawnAndGetObject({});
    GameObject* b = pool->SpawnAndGetObject({});
    pool->CloseObjectAndAddList(a);
    pool->CloseObjectAndAddList(b);
    pool->CloseObjectAndAddList(a);  // twice: still listed once
    EXPECT_EQ(pool->Count(), 2);
    EXPECT_FALSE(a->ActiveSelf());
    EXPECT_EQ(pool->SpawnAndGetObject({}), a);
    EXPECT_EQ(pool->SpawnAndGetObject({}), b);
}

TEST(Pool, KeepsFirstInFirstOutAcrossTheRingsWrapAndGrowthAndAdoption) {
    World world;
    Pool* pool = MakePool<Pool>(true, 3);
    Pool* other = MakePool<Pool>(true, 1);
    // Take and give back more times than the ring is long: the order stays the hand-back order.
    GameObject* a = pool->SpawnAndGetObject({});
    // With x as the third copy, the idle list runs [x], [x, a], [a] once c takes x, then [a, b,
    // c].
    GameObject* b = pool->SpawnAndGetObject({});
    pool->CloseObjectAndAddList(a);
    GameObject* c = pool->SpawnAndGetObject({});
    pool->CloseObjectAndAddList(b);
    pool->CloseObjectAndAddList(c);
    EXPECT_EQ(pool->Count(), 3);
    EXPECT_EQ(pool->Front(), a) << "the copy given back longest ago comes first";
    // A full ring adopting another pool's copy grows and keeps its order.
    GameObject* stranger = other->SpawnAndGetObject({});
    // The pool already holds its 3 start copies, so this fourth one needs room beyond them.
    pool->CloseObjectAndAddList(stranger);
    EXPECT_EQ(pool->Count(), 4);
    EXPECT_EQ(stranger->GetTransform().Parent(), &pool->GetTransform());
    const GameObject* expected[] = {a, b, c, stranger};
    for (const GameObject* e : expected) EXPECT_EQ(pool->SpawnAndGetObject({}), e);
    EXPECT_EQ(pool->Count(), 0);
}

TEST(Pool, SkipsACopyDestroyedWhileIdle) {
    World world;
    Pool* pool = MakePool<Pool>(true, 2);
    // Front only looks, so this copy is still listed as idle when it is destroyed.
    GameObject* doomed = pool->Front();
    ASSERT_NE(doomed, nullptr);
    Destroy(doomed);
    world.Step(kFrame);
    GameObject* served = pool->SpawnAndGetObject({});
    ASSERT_NE(served, nullptr) << "the live copy behind the destroyed one is handed out";
    EXPECT_TRUE(served->ActiveSelf());
    // One copy was destroyed and one served. Growing instead of skipping would have left idle
    // copies here.
    EXPECT_EQ(pool->Count(), 0);
}

TEST(RemoveVFXPool, TwoEffectsOneSecondApartEachHideTwoSecondsAfterTheirOwnStart) {
    World world;
    RemoveVFXPool* pool = MakePool<RemoveVFXPool>(true, 2);
    pool->Spawn({});
    GameObject* first = nullptr;
    // Only one effect is showing, so the loop ends on it; idle copies are not found.
    for (auto& r : world.FindComponents<PooledItem>()) first = &r->GetGameObject();
    ASSERT_NE(first, nullptr);
    for (int i = 0; i < 60; ++i) world.Step(kFrame);
    pool->Spawn({});
    EXPECT_EQ(world.FindComponents<PooledItem>().size(), 2u) << "both effects show at once";
    // Frame 119 of the first effect, one short of its 2 s.
    for (int i = 0; i < 59; ++i) world.Step(kFrame);
    EXPECT_TRUE(first->ActiveSelf());
    world.Step(kFrame);  // 2 s after the first start
    EXPECT_FALSE(first->ActiveSelf());
    EXPECT_EQ(world.FindComponents<PooledItem>().size(), 1u);
    for (int i = 0; i < 60; ++i) world.Step(kFrame);
    EXPECT_EQ(world.FindComponents<PooledItem>().size(), 0u);
    // Hidden effects are back in the pool, ready for reuse.
    EXPECT_EQ(pool->Count(), 2);
}
