/*
 * Looks up each neighbour through the registries at the moment of the call and keeps nothing
 * between calls, so a neighbour that appears or goes is noticed at the next one. The lookup
 * helpers yield null when a link is missing; commands then do nothing, and queries answer false or
 * null. The dish functions start from the plate they are given and reach its model through
 * ModelOf, and the worker functions use the tray passed in.
 */
#include "kitchen/kitchen_links.h"

#include "engine/core/world.h"
#include "frame/registries.h"
#include "kitchen/final_food.h"
#include "kitchen/food_canvas_scroll_view.h"
#include "kitchen/kitchen_plate.h"
#include "kitchen/kitchen_raw_food_entry.h"
#include "kitchen/tray.h"
#include "kitchen/tray_manager.h"

namespace game::links {

namespace {
TrayManager* PlayersTray() {
    return FromScene(&SceneRegistry::playerComponents, &SimulationPlayerComponents::tray);
}

KitchenPlate* Plate() {
    return FromScene(&SceneRegistry::kitchenComponents, &KitchenComponents::kitchenPlate);
}

FoodCanvasScrollView* Board() {
    return FromScene(&SceneRegistry::foodComponents, &FoodComponents::foodCanvasScrollView);
}

// A finished plate's dish model is its first child.
FinalFood* ModelOf(const engine::GameObject& plate) {
    // A plate without children has no model, and a first child without a FinalFood counts as none
    // either.
    engine::Transform* first = plate.GetTransform().GetChild(0);
    return first ? first->GetGameObject().GetComponent<FinalFood>() : nullptr;
}
}  // namespace

bool PlayerHoldsBox() {
    const SimulationPlayerComponents* player = FromScene(&SceneRegistry::playerComponents);
    // Either source is enough: the registry's reference is tried first, and the hook is asked only
    // when that one is not live.
    return (player && player->playersCurrentBoxInHand.IsLive()) ||
           KitchenRawFoodEntry::BoxInHand() != nullptr;
}

void CloseTray() {
    if (TrayManager* tray = PlayersTray()) tray->CloseTray();
}

void OpenTray() {
    if (TrayManager* tray = PlayersTray()) tray->OpenTray();
}

void CheckTrayNotEmpty() {
    if (TrayManager* tray = PlayersTray()) tray->CheckTrayNotEmpty();
}

void CheckTrayEmpty() {
    if (TrayManager* tray = PlayersTray()) tray->CheckTrayEmpty();
}

bool TrayHasFreePlace() {
    const TrayManager* tray = PlayersTray();
    // A missing tray reads as full, so a caller that asks first will not try to add a plate.
    return tray && tray->IsFoodAddable();
}

engine::GameObject* TrayNextPlate() {
    const TrayManager* tray = PlayersTray();
    return tray ? tray->NextPlate() : nullptr;
}

void TakePlateToTray(engine::GameObject& plate) {
    if (TrayManager* tray = PlayersTray()) tray->TakePlateToTray(plate);
}

engine::GameObject* TrayDirtyPlate() {
    const TrayManager* manager = PlayersTray();
    // Two links can be missing here, the manager and its current tray, and both end in null.
    const Tray* tray = manager ? manager->CurrentTray() : nullptr;
    return tray ? tray->GetIfTrayHasDirtyPlate() : nullptr;
}

bool IsOnPlayersTray(const engine::GameObject& plate) {
    const TrayManager* manager = PlayersTray();
    const Tray* tray = manager ? manager->CurrentTray() : nullptr;
    return tray && plate.GetTransform().IsChildOf(tray->GetTransform());
}

bool TrayHasFreePlace(Tray& tray) {
    return tray.IsFoodAddable();
}

void WorkerGettingPlate(Tray& tray, engine::GameObject& plate) {
    tray.WorkerGettingPlate(plate);
}

bool KitchenPlateHasModel() {
    const KitchenPlate* plate = Plate();
    return plate && plate->GetCurrentFood() != nullptr;
}

const Food* RecogniseDish() {
    KitchenPlate* plate = Plate();
    const Food* dish = nullptr;
    // This is more than a query: a call can raise banners, so ask once and keep the answer.
    if (!plate || !plate->CheckIngredientsCorrectForAnyFood(dish)) return nullptr;
    return dish;
}

void SendPlateToPass(const Food& dish) {
    // A refused send is not reported here. KitchenPlateHasModel tells afterwards: false once the
    // plate has gone, still true when no pool or pass slot was found.
    if (KitchenPlate* plate = Plate()) plate->JumpPlateToFinalPlates(&dish);
}

void ClearKitchenPlate() {
    if (KitchenPlate* plate = Plate()) plate->ClearPlate();
}

FoodRecipe* ReadyTicketFor(const Food* dish) {
    const FoodCanvasScrollView* board = Board();
    FoodRecipe* ticket = nullptr;
    // The ticket comes back through the reference argument and is passed on only when the board
    // answers true.
    if (!dish || !board || !board->IsThisFoodReady(dish, ticket)) return nullptr;
    return ticket;
}

void RematchTickets() {
    if (FoodCanvasScrollView* board = Board()) board->CheckAllRecipesAndFinalFoodsOnScene(false);
}

const Food* PlateDish(const engine::GameObject& plate) {
    const FinalFood* model = ModelOf(plate);
    return model ? model->food : nullptr;
}

void SetPlateDish(engine::GameObject& plate, const Food* dish) {
    if (FinalFood* model = ModelOf(plate)) model->food = dish;
}

void ResetPlate(engine::GameObject& plate) {
    if (FinalFood* model = ModelOf(plate)) model->Initialize();
}

}  // namespace game::links
