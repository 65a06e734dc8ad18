/*
 * Takes a customer from joining the payment line to walking out paid. Enter reserves a place and
 * draws the bill, the amount handed over and the payment type; Do walks the customer up until it
 * is head and reports to the counter. From then on the counter drives the task: AskPayment holds
 * out the card or note, and LeaveScene ends the visit. The card and note are single scene objects
 * shared by all customers, so both ways out of the task put them back.
 */
#include "customers/payment_task.h"

#include <cassert>
#include <cmath>

#include "customers/customer_ai.h"
#include "customers/customer_ai_animation.h"
#include "customers/customer_components.h"
#include "customers/dish.h"
#include "customers/line.h"
#include "economy/day_statistics.h"
#include "engine/core/random.h"
#include "frame/registries.h"

namespace game {

namespace {

const CustomerComponents* Components() {
    const SimulationSceneComponents* scene = SimulationSceneComponents::Instance();
    return scene ? scene->customerComponents.Get() : nullptr;
}

int ToCents(float dollars) {
    // Rounds rather than truncates: 0.29 as a float lies just under 0.29, and truncating its
    // 28.99... cents would lose one.
    return static_cast<int>(std::lrint(static_cast<double>(engine::RoundToCents(dollars)) * 100.0));
}

}  // namespace

// ---------------------------------------------------------------- The bill
PaymentTask_Customer::Candidates PaymentTask_Customer::PaymentCandidates(float bill) {
    // Works in whole cents so that duplicates compare exactly. For 12.30: the bill is 1230, the
    // steps give 1250, 1250 again and 1300, and the larger notes are 2000 and 5000, so the result
    // is 12.30, 12.50, 13, 20 and 50.
    Candidates out;
    const int cents = ToCents(bill);
    if (cents <= 0) {
        // A bill of zero or less still yields one candidate, so the random pick has something to
        // choose from.
        out.values[out.count++] = 0.0f;
        return out;
    }
    std::array<int, kMaxCandidates> found{};
    size_t n = 0;
    auto add = [&](int value) {
        for (size_t i = 0; i < n; ++i) {
            if (found[i] == value) return;
        }
        // The array has room for the bill, three steps and five notes, so even without duplicates
        // nothing overflows.
        found[n++] = value;
    };
    add(cents);
    if (cents % 100 != 0) {
        // The result lies strictly above the bill even when it is already a multiple: 1225 with
        // step 25 gives (49 + 1) x 25 = 1250.
        for (int step : kRoundingStepsCents) add((cents / step + 1) * step);
    }
    for (int note : kBanknoteCents) {
        if (note > cents) add(note);
    }
    // Increasing order (a few entries: insertion sort).
    for (size_t i = 1; i < n; ++i) {
        for (size_t j = i; j > 0 && found[j - 1] > found[j]; --j) std::swap(found[j - 1], found[j]);
    }
    for (size_t i = 0; i < n; ++i) out.values[i] = static_cast<float>(found[i]) / 100.0f;
    out.count = n;
    return out;
}

void PaymentTask_Customer::SetPaymentTypeAndMoney(float salePrice) {
    totalPrice = engine::RoundToCents(salePrice);
    const Candidates candidates = PaymentCandidates(totalPrice);
    // The upper bound is excluded, which keeps the pick a valid index below count.
    const int pick = engine::Random::Range(0, static_cast<int>(candidates.count));
    gavedPrice = engine::RoundToCents(candidates.values[static_cast<size_t>(pick)]);
    paymentType =
        engine::Random::Range(0, 100) < kCardChancePercent ? PaymentTypes::Card : PaymentTypes::Cash;
}

// ---------------------------------------------------------------- The task
void PaymentTask_Customer::Enter(CustomerAI& owner) {
    customer = &owner;
    amIWaitingInLine = false;
    paymentSystemSelected = false;
    const CustomerComponents* cc = Components();
    paymentLine = cc ? cc->paymentLine : nullptr;
    // The place is taken before the walk begins, so the order of the line follows who entered the
    // task first, not who arrives first.
    if (PaymentLine* line = paymentLine.Get())
        owner.targetPosition = line->AddCustomerToLineAndGetTargetPosition(owner);
    SetPaymentTypeAndMoney(owner.orderedFood ? DishSalePrice(*owner.orderedFood) : 0.0f);
    if (CustomerAIAnimation* a = owner.animation.Get()) a->Walk();
    machine.SetState(States::GetInLine);
}

void PaymentTask_Customer::Abandon() {
    // The shared card or note has to leave the hand before the body goes; RemoveCustomer then
    // works from any place in the line.
    HideHeldItem();
    if (PaymentLine* line = paymentLine.Get()) {
        if (const CustomerAI* c = customer.Get()) line->RemoveCustomer(*c);
    }
}

void PaymentTask_Customer::Do() {
    CustomerAI* c = customer.Get();
    if (!c) return;
    switch (machine.Current()) {
        case States::GetInLine:
            StepGetInLine(*c);
            break;
        case States::Payment:
            c->TurnTowardsLookPoint();
            break;
        default:
            assert(false && "a payment task state without a step");
    }
}

void PaymentTask_Customer::StepGetInLine(CustomerAI& c) {
    // Rearrange can move the target while the customer waits, so this check also sends it walking
    // again when the line moves up.
    if (!c.WalkTo(c.targetPosition, kArrivalDistance)) {
        if (CustomerAIAnimation* a = c.animation.Get()) a->Walk();
        return;
    }
    if (CustomerAIAnimation* a = c.animation.Get()) a->Idle();
    PaymentLine* line = paymentLine.Get();
    if (!amIWaitingInLine && line) {
        amIWaitingInLine = true;
        line->CustomerReachedTheLine(c);
        c.lookPoint = line->GetLookPoint(c);
    }
    c.TurnTowardsLookPoint();
    // Tested on each step after arrival, because a customer that arrived further back becomes head
    // later.
    if (line && line->FirstCustomer() == &c) {
        // The state changes first: a counter that is staffed may take the customer at once (a bill
        // of 0 leaves straight away), and the task must not step back into the line after that.
        machine.SetState(States::Payment);
        if (PaymentCounter* counter = line->Counter())
            counter->CustomerCame(c, gavedPrice, totalPrice, paymentType);
    }
}

void PaymentTask_Customer::AskPayment() {
    // Repeated requests from the counter do nothing once the card or note is out.
    if (paymentSystemSelected) return;
    // A bill of 0 is accepted by the counter at once, without a card or a note.
    if (totalPrice <= 0.0f) {
        PaymentLine* line = paymentLine.Get();
        if (PaymentCounter* counter = line ? line->Counter() : nullptr) counter->AcceptCustomer();
        return;
    }
    CreditCardOrCash();
    if (const CustomerAI* c = customer.Get()) {
        if (CustomerAIAnimation* a = c->animation.Get()) a->Payment();
    }
    paymentSystemSelected = true;
}

void PaymentTask_Customer::CreditCardOrCash() {
    const CustomerComponents* cc = Components();
    const CustomerAI* c = customer.Get();
    if (!cc || !c) return;
    const bool card = paymentType == PaymentTypes::Card;
    engine::GameObject* item = card ? cc->card.Get() : cc->cash.Get();
    engine::GameObject* hand = card ? c->cardPoint.Get() : c->cashPoint.Get();
    if (!item || !hand) return;
    engine::Transform& t = item->GetTransform();
    t.SetParent(&hand->GetTransform(), false);
    t.SetLocalPosition(engine::Vector3::Zero());
    t.SetLocalRotation(engine::Quaternion::Identity());
    item->SetActive(true);
}

void PaymentTask_Customer::HideHeldItem() {
    const CustomerComponents* cc = Components();
    const CustomerAI* c = customer.Get();
    if (!cc || !c || !paymentSystemSelected) return;
    // The scene's one card and one note stay in the scene when the hand that held them goes.
    for (engine::GameObject* item : {cc->card.Get(), cc->cash.Get()}) {
        // Another customer may be holding the shared item, so it is taken back only when it hangs
        // under this customer's body.
        if (!item || !item->GetTransform().IsChildOf(c->GetTransform())) continue;
        item->SetActive(false);
        item->GetTransform().SetParent(&cc->GetTransform());
    }
    paymentSystemSelected = false;
}

void PaymentTask_Customer::LeaveScene() {
    const SimulationSceneComponents* scene = SimulationSceneComponents::Instance();
    if (DayStatistics* stats = scene ? scene->dayStatistics.Get() : nullptr) stats->IncreaseCustomerCount();
    HideHeldItem();
    // This drops whoever is at the head, so the method must run only for the head customer.
    // Leaving the line first also means a later RemoveCustomer for this customer finds nothing.
    if (PaymentLine* line = paymentLine.Get()) line->RemoveCustomerFromLine();
    if (CustomerAI* c = customer.Get()) c->LeaveScene();
}

}  // namespace game
