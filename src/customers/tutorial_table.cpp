/*
 * Ties a starter table's existence to one saved integer. Creation reads that value and either
 * destroys the object or lets it live, start-up then restores the customers saved under the
 * table's id, and Removed() stores the value that the next creation acts on. While the table
 * stands, CheckIfTableEmpty() keeps the object's layer in step with whether it may be taken back.
 */
#include "customers/tutorial_table.h"

#include <algorithm>

#include "customers/restaurant_manager.h"
#include "customers/table.h"
#include "customers/table_save_load.h"
#include "engine/storage/prefs.h"
#include "frame/interactable_layer.h"
#include "frame/registries.h"

namespace game {

void TutorialTable::OnCreate() {
    if (!engine::Prefs::HasKey(saveKey)) engine::Prefs::SetInt(saveKey, kActive);
    if (engine::Prefs::GetInt(saveKey, kActive) != kRemoved) return;
    // Gone for good: out of the table list at once, so the tables restored in this same frame take
    // the places they were saved at.
    if (RestaurantManager* manager = FromScene(&SceneRegistry::restaurantManager)) {
        auto& list = manager->tables;
        list.erase(std::remove(list.begin(), list.end(), table), list.end());
    }
    engine::Destroy(&GetGameObject());
}

void TutorialTable::OnStart() {
    const Table* t = table.Get();
    if (!t) return;
    const RestaurantManager* manager = FromScene(&SceneRegistry::restaurantManager);
    if (TableSaveLoad* saves = manager ? manager->tableSaveLoad.Get() : nullptr) saves->Load(t->id);
}

void TutorialTable::CheckIfTableEmpty() {
    const Table* t = table.Get();
    if (!t) return;
    // An unset callback holds nothing back; it is tested first because calling an empty
    // std::function throws.
    const bool held = lastOnboardingBeforeThisTableRemoveable && !lastOnboardingBeforeThisTableRemoveable();
    const bool free = !held && t->AllSeatsEmpty();
    GetGameObject().SetLayer(free ? InteractableLayer() : kUntargetableLayer);
}

void TutorialTable::Removed() {
    engine::Prefs::SetInt(saveKey, kRemoved);
    engine::Prefs::Flush();
}

}  // namespace game
