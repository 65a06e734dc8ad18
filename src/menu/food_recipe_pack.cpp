/*
 * Keeps one shop entry in one of three states: bought, locked by star level, or for sale with a
 * button that money enables. Refresh works the state out afresh from the dish, the level and the
 * money, so it can run at any time and in any number. A click takes the short way to the bought
 * state without going through Refresh. The dish has to be set before OnCreate, because the
 * picture, name and price are filled in only there.
 */
#include "menu/food_recipe_pack.h"

#include "economy/simulation_money_manager.h"
#include "economy/star_manager.h"
#include "engine/storage/format.h"
#include "frame/registries.h"
#include "menu/food.h"

namespace game {

namespace {

SimulationMoneyManager* Money() {
    SimulationGameComponents* game = SimulationGameComponents::Instance();
    return game ? game->moneyManager.Get() : nullptr;
}

void Show(engine::Ref<engine::GameObject>& object, bool shown) {
    if (engine::GameObject* o = object.Get()) o->SetActive(shown);
}

}  // namespace

int FoodRecipePack::CurrentStarLevel() {
    // Without a star manager (a pack tested on its own) the restaurant stands at the first level.
    const StarManager* stars = FromGame(&GameRegistry::starManager);
    return stars ? stars->level : StarManager::kStartingLevel;
}

void FoodRecipePack::OnCreate() {
    if (engine::Button* b = button.Get()) clicked = b->onClick.Subscribe([this] { OnClickButton(); });
    if (!food) return;
    if (engine::Image* picture = image.Get()) picture->sprite.name = food->itemImage.name;
    if (engine::Label* label = nameLabel.Get()) label->text = food->itemName;
    if (engine::Label* label = buttonLabel.Get()) label->text = kPricePrefix + engine::FormatGeneral(price);
}

void FoodRecipePack::OnStart() {
    moneyChanged = SimulationMoneyManager::moneyChanged.Subscribe([this] { Refresh(); });
}

void FoodRecipePack::OnEnable() {
    Refresh();
}

void FoodRecipePack::Refresh() {
    if (!food) return;
    engine::Button* buy = button.Get();
    // This test comes before the level, so an available dish shows the bought mark even when its
    // level is above the current one. The pans are announced again on each pass, so listeners must
    // accept repeats.
    if (food->IsFoodCookable()) {
        ActivateBelongingPans();
        Show(purchased, true);
        if (buy) buy->GetGameObject().SetActive(false);
        return;
    }
    Show(purchased, false);
    if (buy) buy->GetGameObject().SetActive(true);
    if (CurrentStarLevel() < level) {
        Show(lockObject, true);
        if (engine::Label* label = lockLabel.Get()) label->text = kLockedText + std::to_string(level);
        if (buy) buy->interactable = false;
        return;
    }
    Show(lockObject, false);
    const SimulationMoneyManager* money = Money();
    // Money equal to the price is enough: at 50 a balance of 49.5 leaves the button off and 50
    // turns it on. A change of buttonActive shows only at the next Refresh.
    if (buy) buy->interactable = money && money->money >= price && buttonActive;
}

void FoodRecipePack::OnClickButton() {
    // A second click in the same frame as the purchase must not pay twice.
    if (!food || food->IsFoodCookable()) return;
    food->FoodBought();
    if (SimulationMoneyManager* money = Money())
        money->IncreaseMoneyAndWrite(-price, GetGameObject().GetTransform().Position(), true, true);
    ActivateBelongingPans();
    Show(purchased, true);
    if (engine::Button* buy = button.Get()) buy->GetGameObject().SetActive(false);
}

void FoodRecipePack::ActivateBelongingPans() {
    for (const std::string& pan : belongingPans) panBroughtIntoUse.Raise(pan);
}

}  // namespace game
