// Snapshot section "counter": who stands at the checkout counter, the customer reporting to it,
// the card or note held out, the payment screen on the counter computer and its sums.
#include "checkout/cash_payment.h"
#include "checkout/credit_card_payment.h"
#include "checkout/service_point_manager.h"
#include "customers/customer_ai.h"
#include "customers/customer_components.h"
#include "engine/physics/collider.h"
#include "engine/ui/selectable.h"
#include "frame/registries.h"
#include "snapshot_sections.h"

namespace app {

using engine::Json;

namespace {

// An empty reference counts as not shown. Only activity in the hierarchy is tested here; unlike
// Visible in the box sections, faded canvas groups are not considered.
bool Shown(const engine::Ref<engine::GameObject>& object) {
    const engine::GameObject* o = object.Get();
    return o && o->ActiveInHierarchy();
}

const char* UsageName(game::ServicePointManager::UsageTypes usage) {
    switch (usage) {
        case game::ServicePointManager::UsageTypes::Empty:
            return "Empty";
        case game::ServicePointManager::UsageTypes::Player:
            return "Player";
        case game::ServicePointManager::UsageTypes::Worker:
            return "Worker";
    }
    // Reached only by a value outside the enum; the mark differs from all three names, so such a
    // value stands out in the snapshot.
    return "?";
}

}  // namespace

void AddCounterSection(engine::World& /*world*/, Json& out) {
    const game::SimulationSceneComponents* scene = game::SimulationSceneComponents::Instance();
    const game::ServicePointManager* counter = scene ? scene->servicePoint.Get() : nullptr;
    // Past this point every key of the section is written, with null, false or zero for what is
    // missing, so a script can rely on its shape once "counter" is there.
    if (!counter) return;
    const game::CashPayment* cash = counter->cashPayment.Get();
    const game::CreditCardPayment* card = counter->creditCardPayment.Get();

    Json c = Json::Object();
    const engine::Collider* volume = counter->collider.Get();
    c["entry"] = volume ? Json(volume->GetGameObject().Path()) : Json(nullptr);
    c["usage"] = UsageName(counter->usageType);
    const game::CustomerAI* current = counter->currentAI.Get();
    c["currentCustomer"] = current ? Json(current->GetGameObject().Path()) : Json(nullptr);
    Json offered = nullptr;
    if (const game::CustomerComponents* customers = scene->customerComponents.Get()) {
        // The card is looked at first and the cash second, and a later hit replaces an earlier
        // one: if both are active, "offered" is the path of the cash.
        for (const engine::Ref<engine::GameObject>* item : {&customers->card, &customers->cash}) {
            if (Shown(*item)) offered = item->Get()->Path();
        }
    }
    c["offered"] = std::move(offered);
    Json screen = nullptr;
    if (cash && Shown(cash->cashPaymentComputerScreen)) screen = "cash";
    // Here the card is tested last and wins if both computer screens are active, the reverse of
    // the order used for "offered". With neither active the field stays null.
    if (card && Shown(card->cardPaymentComputerScreen)) screen = "card";
    c["screen"] = std::move(screen);
    // The drawer or keypad is on the player's screen (not only the amounts on the computer).
    c["screenOpen"] = Shown(counter->ui);
    const engine::Button* exit = counter->exitButton.Get();
    c["exitButton"] = exit && exit->GetGameObject().ActiveInHierarchy();
    // Any type other than Card reads "Cash", and the field is filled even when nobody is paying,
    // so read it together with "screen".
    c["paymentType"] = counter->paymentType == game::PaymentTypes::Card ? "Card" : "Cash";
    c["received"] = counter->receivedMoney;
    c["total"] = counter->totalMoney;
    // With no cash component this and "giving" are 0, which looks the same as a real amount of
    // zero.
    c["change"] = cash ? cash->moneyChange : 0.0f;
    c["giving"] = cash ? cash->moneyGiving : 0.0f;
    c["cardText"] = card ? Json(card->Text()) : Json(nullptr);
    out["counter"] = std::move(c);
}

}  // namespace app
