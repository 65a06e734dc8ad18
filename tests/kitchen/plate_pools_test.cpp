// The finished-plate pools: each copy's plate station knows the pool that made it.
#include <gtest/gtest.h>

#include "engine/core/world.h"
#include "kitchen/plate_pools.h"
#include "kitchen/take_final_food_plate.h"

using namespace engine;
using namespace game;

namespace {
// Builds pools whose plates carry a TakeFinalFoodPlate, then checks that a spawned plate points at
// the pool it came from and goes back there. Two pools of different types start with equal counts,
// so a plate returned to the wrong one would show in both.
template <typename P>
P* MakePlatePool(int count) {
    // The batch holds back the creation steps until the function returns, so the prefab and start
    // count are set before the pool fills itself.
    CreationBatch batch;
    auto* pool = CreateObject("PlatePool")->AddComponent<P>();
    pool->poolObject = Prefab{"Plate", [](Transform* parent) {
                                  GameObject* root = CreateObject("Plate", parent);
                                  root->AddComponent<TakeFinalFoodPlate>();
                                  return root;
                              }};
    pool->spawnAtStart = true;
    pool->spawnAtStartCount = count;
    return pool;
}
}  // namespace

TEST(PlatePools, ASteakPlateKnowsItsPoolAndGoesBackToIt) {
    World world;
    SteakPool* steaks = MakePlatePool<SteakPool>(3);
    SpagettiPool* pasta = MakePlatePool<SpagettiPool>(3);
    GameObject* plate = steaks->SpawnAndGetObject({});
    auto* station = plate->GetComponent<TakeFinalFoodPlate>();
    ASSERT_NE(station, nullptr);
    EXPECT_EQ(station->pool.Get(), steaks);
    EXPECT_EQ(steaks->Count(), 2);
    station->BackToPool();
    EXPECT_EQ(steaks->Count(), 3);
    EXPECT_EQ(pasta->Count(), 3) << "a steak plate never lands in the spaghetti pool";
    EXPECT_FALSE(plate->ActiveSelf());
}
