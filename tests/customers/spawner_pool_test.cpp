// The spawner's pool on its own: which bodies a spawn can pick, and bodies coming back.
#include <gtest/gtest.h>

#include <set>
#include <string>

#include "customers/customer_spawner.h"
#include "engine/core/log.h"
#include "engine/core/random.h"
#include "engine/core/world.h"

namespace {

class SpawnerPool : public ::testing::Test {
  protected:
    void SetUp() override { engine::Log::SetEcho(false); }

    // A spawner whose pool holds `count` plain bodies, switched off, and one spawn point.
    game::CustomerSpawner* MakeSpawner(int count) {
        engine::CreationBatch batch;
        game::CustomerSpawner* spawner =
            engine::CreateObject("Spawner")->AddComponent<game::CustomerSpawner>();
        engine::GameObject* point = engine::CreateObject("Spawn");
        point->GetTransform().SetPosition({3, 0, -2});
        spawner->spawnPoints.emplace_back(point);
        for (int i = 0; i < count; ++i) {
            engine::GameObject* body = engine::CreateObject("Body" + std::to_string(i));
            body->SetActive(false);
            spawner->allCustomers.emplace_back(body);
        }
        return spawner;
    }

    engine::World world;
};

TEST_F(SpawnerPool, APoolOfThreeOnlyEverPicksItsFirstTwoEntries) {
    std::set<std::string> picked;
    for (uint64_t seed = 0; seed < 64; ++seed) {
        engine::Random::Seed(seed);
        game::CustomerSpawner* spawner = MakeSpawner(3);
        spawner->SpawnCustomer();
        ASSERT_EQ(spawner->customers.size(), 2u) << "one body leaves the pool";
        for (const auto& body : spawner->allCustomers) {
            if (body->ActiveSelf()) picked.insert(body->Name());
        }
        world.Clear();
    }
    EXPECT_EQ(picked, (std::set<std::string>{"Body0", "Body1"}));
}

TEST_F(SpawnerPool, APoolOfOneGivesItsBodyAndAnEmptyPoolGivesNothing) {
    game::CustomerSpawner* spawner = MakeSpawner(1);
    engine::GameObject* body = spawner->allCustomers[0].Get();
    spawner->SpawnCustomer();
    EXPECT_TRUE(body->ActiveSelf());
    EXPECT_NEAR(body->GetTransform().Position().x, 3.0f, 1e-5f) << "placed at the spawn point";
    EXPECT_TRUE(spawner->customers.empty());
    spawner->SpawnCustomer();  // nothing left: nothing happens
    EXPECT_TRUE(spawner->customers.empty());

    // Coming back twice leaves one entry, switched off.
    spawner->CloseCustomer(*body);
    spawner->CloseCustomer(*body);
    EXPECT_EQ(spawner->customers.size(), 1u);
    EXPECT_FALSE(body->ActiveSelf());
    EXPECT_EQ(spawner->GetCustomerIndexInList(*body), 0);
    spawner->NewCustomerLoaded(*body);
    EXPECT_TRUE(spawner->customers.empty()) << "a restored customer is taken out of the pool";
}

}  // namespace
