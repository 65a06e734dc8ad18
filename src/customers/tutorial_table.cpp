#include "customers/tutorial_table.h"

#include "customers/restaurant_manager.h"
#include "customers/table.h"
#include "customers/table_save_load.h"
#include "engine/storage/prefs.h"
#include "frame/interactable_layer.h"
#include "frame/registries.h"

namespace game {

void TutorialTable::OnCreate() {
    if (!engine::Prefs::HasKey(saveKey)) engine::Prefs::SetInt(saveKey, kActive);
    if (engine::Prefs::GetInt(saveKey, kActive) == kRemoved) engine::Destroy(&GetGameObject());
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
    const bool held = lastOnboardingBeforeThisTableRemoveable && !lastOnboardingBeforeThisTableRemoveable();
    const bool free = !held && t->AllSeatsEmpty();
    GetGameObject().SetLayer(free ? InteractableLayer() : kUntargetableLayer);
}

void TutorialTable::Removed() {
    engine::Prefs::SetInt(saveKey, kRemoved);
    engine::Prefs::Flush();
}

}  // namespace game
