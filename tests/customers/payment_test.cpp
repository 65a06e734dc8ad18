// The bill: what a customer may hand over, and card or cash at even odds.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "customers/payment_task.h"
#include "engine/core/random.h"
#include "engine/core/world.h"

namespace {

using game::PaymentTask_Customer;

struct BillCase {
    const char* name;
    float bill;
    std::vector<float> candidates;
};

class PaymentCandidates : public ::testing::TestWithParam<BillCase> {};

TEST_P(PaymentCandidates, AreTheBillTheNextRoundingsAndTheLargerNotes) {
    const BillCase& c = GetParam();
    const PaymentTask_Customer::Candidates got = PaymentTask_Customer::PaymentCandidates(c.bill);
    ASSERT_EQ(got.count, c.candidates.size());
    for (size_t i = 0; i < got.count; ++i)
        EXPECT_FLOAT_EQ(got.values[i], c.candidates[i]) << "candidate " << i;
}

INSTANTIATE_TEST_SUITE_P(
    Bills, PaymentCandidates,
    ::testing::Values(BillCase{"WithCents", 12.30f, {12.30f, 12.50f, 13.0f, 20.0f, 50.0f}},
                      BillCase{"WholeDollars", 7.0f, {7.0f, 10.0f, 20.0f, 50.0f}},
                      BillCase{"AboveEveryNote", 60.0f, {60.0f}},
                      BillCase{"RoundingsMeetANote", 49.99f, {49.99f, 50.0f}},
                      BillCase{"AQuarterAlready", 4.75f, {4.75f, 5.0f, 10.0f, 20.0f, 50.0f}},
                      BillCase{"Free", 0.0f, {0.0f}}),
    [](const ::testing::TestParamInfo<BillCase>& param) { return std::string(param.param.name); });

TEST(PaymentBill, HandsOverACandidateAndPaysByCardOrCashAtEvenOdds) {
    engine::World world;
    PaymentTask_Customer* task;
    {
        engine::CreationBatch batch;
        task = engine::CreateObject("Customer")->AddComponent<PaymentTask_Customer>();
    }
    engine::Random::Seed(11);
    int cards = 0;
    constexpr int kDraws = 2000;
    for (int i = 0; i < kDraws; ++i) {
        task->SetPaymentTypeAndMoney(12.3f);
        EXPECT_FLOAT_EQ(task->totalPrice, 12.3f);
        const auto c = PaymentTask_Customer::PaymentCandidates(12.3f);
        bool known = false;
        for (size_t k = 0; k < c.count; ++k) known = known || c.values[k] == task->gavedPrice;
        ASSERT_TRUE(known) << task->gavedPrice << " is not a payment for a bill of 12.30";
        cards += task->paymentType == PaymentTask_Customer::PaymentTypes::Card ? 1 : 0;
    }
    EXPECT_NEAR(cards, kDraws / 2, kDraws / 10) << "card and cash at even odds";
}

}  // namespace
