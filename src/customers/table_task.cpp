// [SECTION] Entering and leaving   [SECTION] Per-frame steps   [SECTION] Serving and eating
// [SECTION] Restoring   [SECTION] Pop-ups
#include "customers/table_task.h"

#include <array>
#include <cassert>

#include "customers/ai_movement.h"
#include "customers/customer_ai.h"
#include "customers/customer_ai_animation.h"
#include "customers/customer_ai_ui.h"
#include "customers/customer_components.h"
#include "customers/customer_spawner.h"
#include "customers/dish.h"
#include "customers/restaurant_manager.h"
#include "customers/table.h"
#include "customers/take_dirty_food_plate.h"
#include "engine/core/log.h"
#include "engine/core/time.h"
#include "engine/core/tween.h"
#include "frame/interactable_layer.h"
#include "frame/pool.h"
#include "frame/registries.h"
#include "kitchen/take_final_food_plate.h"

namespace game {

namespace {

// Null while no scene components exist, so callers test the result before following it.
const SimulationSceneComponents* Scene() {
    return SimulationSceneComponents::Instance();
}

// Null without a scene or without its customer components; callers then fall back to an empty
// sprite or an empty line of text.
const CustomerComponents* Components() {
    const SimulationSceneComponents* scene = Scene();
    return scene ? scene->customerComponents.Get() : nullptr;
}

// Has the manager look at the customer count for the ambient again. It removes nothing from a list
// itself, so it belongs after a customer has been added to or taken off a table.
void CleanTableList() {
    const SimulationSceneComponents* scene = Scene();
    if (RestaurantManager* manager = scene ? scene->restaurantManager.Get() : nullptr)
        manager->CheckCustomerCountForAmbient();
}

// The fallback covers a seat whose point object is unset or gone, so the caller still gets a
// usable position.
engine::Vector3 PointOf(const engine::Ref<engine::GameObject>& point, engine::Vector3 fallback) {
    const engine::GameObject* p = point.Get();
    return p ? p->GetTransform().Position() : fallback;
}

}  // namespace

// ---------------------------------------------------------------- [SECTION] Entering and leaving
void TableTask_Customer::Prepare(CustomerAI& owner) {
    // Both ways into the task run this first, so nothing carries over from an earlier visit. It
    // also puts the eating time back to kEatingSeconds, which means EatingForTutorial only has an
    // effect when called after Enter or EnterLoaded.
    customer = &owner;
    givingOrderTimeInSeconds = 0.0f;
    eatingTimeInSeconds = 0.0f;
    eatingTotalTimeInSeconds = kEatingSeconds;
    waitingToGivingOrderTimeInSeconds = kPatienceSeconds;
    ordered = false;
    foodPlate = nullptr;
    // Patience is off during the onboarding until its second-customer step; that check joins here
    // with the onboarding.
    leaveIfPlayerDoesntTakeOrder = true;
    CleanTableList();
}

void TableTask_Customer::Enter(CustomerAI& owner) {
    Prepare(owner);
    if (CustomerAIAnimation* a = owner.animation.Get()) a->Walk();
    machine.SetState(States::GoToTable);
}

// No walk and no per-frame step follow: the customer stays as it is until LoadedCustomer picks the
// real state. Prepare has to run before that, because LoadedCustomer returns at once while
// `customer` is unset.
void TableTask_Customer::EnterLoaded(CustomerAI& owner) {
    Prepare(owner);
    machine.SetState(States::LoadedInTable);
}

// Stops the tweens of the customer's object and lets go of the plate without pooling or hiding it.
// The seat and the table are not released here.
void TableTask_Customer::Abandon() {
    engine::tween::KillAll(GetGameObject());
    foodPlate = nullptr;
}

// With 12 s of the 30 s used the result is 18. A frame that steps past the limit gives 0 rather
// than a small negative number, because a negative result means that no patience applies.
float TableTask_Customer::PatienceLeft() const {
    if (!leaveIfPlayerDoesntTakeOrder || ordered) return -1.0f;
    if (!machine.Is(States::WaitPlayerToGiveOrder) && !machine.Is(States::DecideOrder)) return -1.0f;
    const float left = waitingToGivingOrderTimeInSeconds - givingOrderTimeInSeconds;
    return left > 0.0f ? left : 0.0f;
}

// ---------------------------------------------------------------- [SECTION] Per-frame steps
void TableTask_Customer::Do() {
    CustomerAI* c = customer.Get();
    if (!c) return;
    machine.Tick(engine::Time::DeltaTime());
    switch (machine.Current()) {
        case States::GoToTable:
            StepGoToTable(*c);
            break;
        case States::DecideOrder:
            StepDecideOrder(*c);
            break;
        case States::WaitPlayerToGiveOrder:
            StepWaitPlayerToGiveOrder(*c);
            break;
        case States::WaitFood:
            TurnToPlate(*c);
            break;
        case States::GettingFood:  // the plate's tween runs
        case States::AteFood:      // the payment task takes over at once
        case States::LoadedInTable:
            break;
        case States::EatFood:
            StepEatFood(*c);
            break;
        case States::Angry:
            // The customer stands for 2 s before walking out, while the bubble lasts 4 s, so the
            // reaction is still up for the start of the walk. The agent was switched off by
            // SitDown and has to be on again before LeaveScene.
            if (machine.TimeInState() >= kAngryLeaveSeconds) {
                if (AIMovement* m = c->movement.Get()) m->SetAgentEnabled(true);
                c->LeaveScene();
            }
            break;
        default:
            // Every state has a case above; a state added to the enum without one stops here in
            // builds with asserts on.
            assert(false && "a table task state without a step");
    }
}

// Called each frame until WalkTo reports arrival. The seat records its customer only now, and
// before the table is asked to check itself, so that check sees the seat with its occupant.
void TableTask_Customer::StepGoToTable(CustomerAI& c) {
    if (!c.WalkTo(c.targetPosition, kSeatArrivalDistance)) return;
    SitDown(c, false);
    if (Seat* seat = c.seat.Get()) seat->currentCustomer = &c.GetGameObject();
    if (Table* table = c.table.Get()) table->CheckIfTableEmpty();
    machine.SetState(States::DecideOrder);
}

void TableTask_Customer::SitDown(CustomerAI& c, bool turnAtOnce) {
    // With the agent still on, navigation and the tween below would both be moving the body.
    if (AIMovement* m = c.movement.Get()) m->SetAgentEnabled(false);
    const Seat* seat = c.seat.Get();
    engine::Transform& body = c.GetTransform();
    // Each point falls back to the one before it: without a seat the body stays where it is, and
    // without a plate point the facing comes out as zero and the turn is skipped.
    const engine::Vector3 onSeat = seat ? PointOf(seat->seatPoint, body.Position()) : body.Position();
    const engine::Vector3 plate = seat ? PointOf(seat->platePoint, onSeat) : onSeat;
    engine::tween::Move(body, onSeat, kSitDownSeconds);
    const engine::Vector3 facing = (plate - onSeat).Horizontal();
    // Only the horizontal part counts, so the body does not tilt towards the plate. With the seat
    // at (2,0,3) and the plate at (2,1,4) it faces (0,0,1). A zero vector has no direction to
    // normalize.
    if (facing.SqrLength() > engine::math::kEpsilon) {
        const engine::Vector3 euler = engine::Quaternion::LookRotation(facing.Normalized()).EulerAngles();
        // A restored customer faces its plate immediately; one that walked in turns during the
        // same second in which it slides onto the seat.
        if (turnAtOnce) {
            body.SetEulerAngles(euler);
        } else {
            engine::tween::Rotate(body, euler, kSitDownSeconds);
        }
    }
    if (CustomerAIAnimation* a = c.animation.Get()) a->Sit();
}

void TableTask_Customer::StepDecideOrder(CustomerAI& c) {
    // The dish is picked on the first frame that has one available, and a failed pick is tried
    // again on the next frame. Time spent here counts against the same patience as the wait for
    // the order: 10 s without a dish leaves 20 s for the player.
    if (!c.orderedFood) {
        c.orderedFood = PickActiveDish();
        if (c.orderedFood) {
            const CustomerComponents* cc = Components();
            OpenPopUp(cc ? cc->orderSprite : engine::Sprite());
            machine.SetState(States::WaitPlayerToGiveOrder);
        } else {
            // Nothing on the menu can be had: the customer waits as for an order, and leaves when
            // its patience runs out rather than holding the seat for ever.
            givingOrderTimeInSeconds += engine::Time::DeltaTime();
            if (leaveIfPlayerDoesntTakeOrder &&
                givingOrderTimeInSeconds >= waitingToGivingOrderTimeInSeconds) {
                LeftTable(c);
                GetAngry(c);
                return;
            }
        }
    }
    if (Table* table = c.table.Get()) table->CheckCustomerCountForTalkingAudio();
}

void TableTask_Customer::StepWaitPlayerToGiveOrder(CustomerAI& c) {
    givingOrderTimeInSeconds += engine::Time::DeltaTime();
    TurnToPlate(c);
    // Tested before the patience, so an order taken on the very frame the time runs out still
    // counts. The pop-up changes from the order sprite to the picture of the dish.
    if (ordered) {
        OpenPopUp(c.orderedFood ? DishImage(*c.orderedFood) : engine::Sprite());
        machine.SetState(States::WaitFood);
        return;
    }
    if (leaveIfPlayerDoesntTakeOrder && givingOrderTimeInSeconds >= waitingToGivingOrderTimeInSeconds) {
        LeftTable(c);
        GetAngry(c);
    }
}

// Counts from the moment EatFood begins. Saved seats hold no eating time, so a restored customer
// eats for the full duration again.
void TableTask_Customer::StepEatFood(CustomerAI& c) {
    TurnToPlate(c);
    eatingTimeInSeconds += engine::Time::DeltaTime();
    if (eatingTimeInSeconds >= eatingTotalTimeInSeconds) FinishEating(c, true);
}

void TableTask_Customer::TurnToPlate(CustomerAI& c) {
    if (const Seat* seat = c.seat.Get()) {
        if (const engine::GameObject* plate = seat->platePoint.Get())
            c.TurnTowards(plate->GetTransform().Position());
    }
}

// Gives the seat up at once, unlike FinishEating, where the dirty plate keeps it taken. The pop-up
// must be closed while the customer still refers to its seat and table, since ClosePopUp reaches
// both through it; that is why the references are cleared last.
void TableTask_Customer::LeftTable(CustomerAI& c) {
    Table* table = c.table.Get();
    if (table) table->CheckCustomerCountForTalkingAudio();
    ClosePopUp();
    if (Seat* seat = c.seat.Get()) {
        seat->empty = true;
        if (table) table->CheckIfTableEmpty();
        seat->currentCustomer = nullptr;
    }
    if (table) {
        // Removal comes before the audio check and the ambient check, so both count the table
        // without this customer.
        table->RemoveCharacter(c);
        table->CheckCustomerCountForTalkingAudio();
    }
    CleanTableList();
    // The seat is someone else's from now on.
    c.seat = nullptr;
    c.table = nullptr;
}

// Both callers run LeftTable first, so the seat is already free while the customer stands and
// complains. The step for Angry then times the walk out.
void TableTask_Customer::GetAngry(CustomerAI& c) {
    const CustomerComponents* cc = Components();
    // A view and a line on the stack: an angry customer allocates nothing.
    const std::string_view reaction =
        cc ? std::string_view(cc->GetARandomAngryReaction()) : std::string_view();
    if (CustomerAIUI* ui = c.ui.Get()) ui->OpenBubbleWithText(reaction, kAngryBubbleSeconds);
    std::array<char, kLogLineBytes> line;
    engine::Log::Info(
        engine::FormatInto(line, "{0} leaves angry: {1}", {c.GetGameObject().Name(), reaction}));
    // Out of the chair: standing, ready to walk once the agent is back.
    if (CustomerAIAnimation* a = c.animation.Get()) a->ResetAnimator();
    machine.SetState(States::Angry);
}

// ---------------------------------------------------------------- [SECTION] Serving and eating
void TableTask_Customer::TakePlateToTable(engine::GameObject& plate) {
    foodPlate = &plate;
    // Set before the tweens start, because the landing callback does nothing unless it finds this
    // state.
    machine.SetState(States::GettingFood);
    PlacePlate(plate);
}

// Also used for restored plates. As a child of the plate point, the plate lands exactly on it when
// its local position and rotation reach zero.
void TableTask_Customer::PlacePlate(engine::GameObject& plate) {
    CustomerAI* c = customer.Get();
    const Seat* seat = c ? c->seat.Get() : nullptr;
    engine::GameObject* point = seat ? seat->platePoint.Get() : nullptr;
    if (point) plate.GetTransform().SetParent(&point->GetTransform());
    engine::tween::LocalJump(plate.GetTransform(), engine::Vector3::Zero(), kPlateJumpHeight, 1,
                             kPlateJumpSeconds);
    // The tween can outlive this component, so the callback holds a reference it can test instead
    // of a bare `this`.
    engine::Ref<TableTask_Customer> self = this;
    engine::tween::LocalRotate(plate.GetTransform(), engine::Vector3::Zero(), kPlateJumpSeconds)
        .OnComplete([self] {
            TableTask_Customer* task = self.Get();
            // A plate that lands after the task has moved on must not restart the meal. This is
            // also the path of a restored customer, which is already in EatFood when its plate
            // lands.
            if (!task || !task->machine.Is(States::GettingFood)) return;
            task->ClosePopUp();
            if (const CustomerAI* owner = task->customer.Get()) {
                if (CustomerAIAnimation* a = owner->animation.Get()) a->Eat();
            }
            task->eatingTimeInSeconds = 0.0f;
            task->machine.SetState(States::EatFood);
        });
}

void TableTask_Customer::FinishEating(CustomerAI& c, bool returnDishPlate) {
    // Kept in locals because the customer's own references are cleared before the end, while the
    // seat is still needed.
    Seat* seat = c.seat.Get();
    Table* table = c.table.Get();
    const SimulationSceneComponents* scene = Scene();
    Pools* pools = scene ? scene->pools.Get() : nullptr;
    if (DirtyPlatePool* dirty = pools ? pools->dirtyPlatePool.Get() : nullptr; dirty && seat) {
        const engine::Vector3 at = PointOf(seat->platePoint, c.GetTransform().Position());
        if (engine::GameObject* plate = dirty->SpawnAndGetObject(at, engine::Vector3::Zero())) {
            plate->SetLayer(InteractableLayer());
            if (TakeDirtyFoodPlate* station = plate->GetComponent<TakeDirtyFoodPlate>()) {
                // The plate needs both links to release the place later: taking it onto the tray
                // sets `seat->empty` and has the table check itself. This method leaves `empty`
                // alone, so the seat stays reserved until then.
                station->seat = seat;
                station->table = table;
            }
            seat->dirtyPlate = plate;
        }
    }
    if (table) {
        table->RemoveCharacter(c);
        table->CheckCustomerCountForTalkingAudio();
    }
    CleanTableList();
    // False for a customer restored after its meal, for whom no dish was created. A dish without a
    // pool station is only hidden.
    if (returnDishPlate) {
        if (engine::GameObject* dish = foodPlate.Get()) {
            if (TakeFinalFoodPlate* back = dish->GetComponent<TakeFinalFoodPlate>()) {
                back->BackToPool();
            } else {
                dish->SetActive(false);
            }
        }
    }
    foodPlate = nullptr;
    if (AIMovement* m = c.movement.Get()) m->SetAgentEnabled(true);
    machine.SetState(States::AteFood);
    if (CustomerAIAnimation* a = c.animation.Get()) a->ResetAnimator();
    if (seat) seat->currentCustomer = nullptr;
    c.seat = nullptr;
    c.table = nullptr;
    // Comes last, since the payment task takes over here: the agent is on, the animator reset and
    // the seat and table references cleared by then.
    c.Payment();
}

// ---------------------------------------------------------------- [SECTION] Restoring
void TableTask_Customer::LoadedCustomer(States loadedState) {
    // Expects the seat, the table and the ordered dish to be on the customer already, as the cases
    // below read them.
    CustomerAI* c = customer.Get();
    if (!c) return;
    Table* table = c->table.Get();
    if (table) {
        // Done for every state, even AteFood, where FinishEating takes the customer off the table
        // again.
        table->AddCharacter(*c);
        table->CheckCustomerCountForTalkingAudio();
        // The seat is held again, so the table cannot be taken back while the customer is there.
        table->CheckIfTableEmpty();
    }
    if (AIMovement* m = c->movement.Get()) m->SetAgentEnabled(false);
    const CustomerComponents* cc = Components();
    switch (loadedState) {
        case States::WaitPlayerToGiveOrder:
            SitDown(*c, true);
            OpenPopUp(cc ? cc->orderSprite : engine::Sprite());
            machine.SetState(States::WaitPlayerToGiveOrder);
            break;
        case States::WaitFood:
            SitDown(*c, true);
            OpenPopUp(c->orderedFood ? DishImage(*c->orderedFood) : engine::Sprite());
            // The order was taken before the save, so no patience applies any more.
            ordered = true;
            machine.SetState(States::WaitFood);
            break;
        case States::GettingFood:
        case States::EatFood: {
            SitDown(*c, true);
            const SimulationSceneComponents* scene = Scene();
            RestaurantManager* manager = scene ? scene->restaurantManager.Get() : nullptr;
            // The plate itself is not saved, so a new one is made from the dish. Without one the
            // customer still eats, and FinishEating finds nothing to return.
            engine::GameObject* plate = manager && c->orderedFood
                                            ? manager->CreateFoodPlateForLoadedCustomer(*c->orderedFood)
                                            : nullptr;
            ordered = true;
            machine.SetState(States::GettingFood);
            if (plate) {
                foodPlate = plate;
                // Off the interactable layer, so the player cannot target the dish during the
                // meal.
                plate->SetLayer(Table::kUntargetableLayer);
                PlacePlate(*plate);
            }
            // Eating starts at once for a customer saved while the plate was on its way.
            machine.SetState(States::EatFood);
            // Started here because the landing callback, which does this for a served plate,
            // returns early in EatFood.
            if (CustomerAIAnimation* a = c->animation.Get()) a->Eat();
            break;
        }
        case States::AteFood:
            FinishEating(*c, false);
            break;
        default:
            // DecideOrder and LoadedInTable: seated, choosing on the next frames.
            SitDown(*c, true);
            machine.SetState(States::DecideOrder);
            break;
    }
    const CustomerComponents* components = Components();
    if (CustomerSpawner* spawner = components ? components->customerSpawner.Get() : nullptr)
        spawner->NewCustomerLoaded(c->GetGameObject());
}

// ---------------------------------------------------------------- [SECTION] Pop-ups
void TableTask_Customer::OpenPopUp(const engine::Sprite& sprite) {
    const CustomerAI* c = customer.Get();
    if (Seat* seat = c ? c->seat.Get() : nullptr) seat->OpenPopUp(sprite);
    if (Table* table = c ? c->table.Get() : nullptr) table->OpenPopUp();
}

// The seat's pop-up is hidden outright, but the table decides about its own, as others seated
// there may still be waiting.
void TableTask_Customer::ClosePopUp() {
    const CustomerAI* c = customer.Get();
    if (Seat* seat = c ? c->seat.Get() : nullptr) seat->HidePopUp();
    if (Table* table = c ? c->table.Get() : nullptr) table->ClosePopUpIfCharactersWantsNothing();
}

}  // namespace game
