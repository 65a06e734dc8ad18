// Seating: the first free seat, table by table, and who counts as inside at the day's end.
#include <gtest/gtest.h>

#include "customers/customer_ai.h"
#include "customers/line.h"
#include "customers/restaurant_manager.h"
#include "customers/table.h"
#include "engine/core/log.h"
#include "engine/core/world.h"

namespace {

class Seating : public ::testing::Test {
  protected:
    void SetUp() override {
        engine::Log::SetEcho(false);
        engine::CreationBatch batch;
        manager = engine::CreateObject("RestaurantManager")->AddComponent<game::RestaurantManager>();
    }
    game::Table* MakeTable(int seats) {
        engine::CreationBatch batch;
        engine::GameObject* object = engine::CreateObject("Table");
        game::Table* table = object->AddComponent<game::Table>();
        for (int i = 0; i < seats; ++i)
            table->seats.emplace_back(
                engine::CreateObject("Seat", &object->GetTransform())->AddComponent<game::Seat>());
        manager->AddTable(*table);
        return table;
    }

    engine::World world;
    game::RestaurantManager* manager = nullptr;
};

TEST_F(Seating, TheNextCustomerGetsTheFirstFreeSeatOfTheFirstTableWithOne) {
    game::Table* first = MakeTable(2);
    game::Table* second = MakeTable(3);
    for (const auto& s : first->seats) s->empty = false;
    second->seats[2]->empty = false;
    game::Seat* seat = nullptr;
    game::Table* table = nullptr;
    ASSERT_TRUE(manager->LookForEmptySeat(seat, table));
    EXPECT_EQ(table, second);
    EXPECT_EQ(seat, second->seats[0].Get());
    EXPECT_FALSE(seat->empty) << "the seat is reserved at once";
    ASSERT_TRUE(manager->LookForEmptySeat(seat, table));
    EXPECT_EQ(seat, second->seats[1].Get());
    EXPECT_FALSE(manager->LookForEmptySeat(seat, table)) << "every seat is taken";
}

TEST_F(Seating, ADestroyedTableLeavesTheListAtTheNextCleanUp) {
    game::Table* first = MakeTable(2);
    game::Table* second = MakeTable(2);
    engine::Destroy(&first->GetGameObject());
    world.Step(1.0f / 60.0f);
    manager->CheckTableListToClean();
    ASSERT_EQ(manager->TableCount(), 1);
    EXPECT_EQ(manager->Tables()[0].Get(), second);
}

TEST_F(Seating, CustomersAtTablesAndInThePaymentLineCountAsInside) {
    game::Table* table = MakeTable(2);
    game::PaymentLine* line;
    game::CustomerAI *seated, *paying;
    {
        engine::CreationBatch batch;
        line = engine::CreateObject("PaymentLine")->AddComponent<game::PaymentLine>();
        seated = engine::CreateObject("Seated")->AddComponent<game::CustomerAI>();
        paying = engine::CreateObject("Paying")->AddComponent<game::CustomerAI>();
    }
    manager->paymentLine = line;
    EXPECT_EQ(manager->TotalCustomerCount(), 0);
    table->AddCharacter(*seated);
    table->AddCharacter(*seated);
    line->AddCustomerToLineAndGetTargetPosition(*paying);
    EXPECT_EQ(manager->TotalCustomerCount(), 2);
    table->RemoveCharacter(*seated);
    EXPECT_EQ(manager->TotalCustomerCount(), 1);
}

TEST_F(Seating, ATableInUseCannotBeTargeted) {
    game::Table* table = MakeTable(2);
    table->CheckIfTableEmpty();
    EXPECT_EQ(table->GetGameObject().Layer(), 15);
    table->seats[1]->empty = false;
    table->CheckIfTableEmpty();
    EXPECT_EQ(table->GetGameObject().Layer(), game::Table::kUntargetableLayer);
}

}  // namespace
