/*
 * Shows and hides seat icons, takes a table through being placed, loaded and destroyed, and keeps
 * the list of customers using it. Placed and Loaded both have RestaurantManager clean its list
 * before they register the table, so its id equals its position in that list at that moment. The
 * customer list decides when the pop-ups may close and when chatter plays, while the seats' own
 * empty flags decide whether the table can be targeted. Scene references are checked before use,
 * so an unassigned one just skips its step.
 */
#include "customers/table.h"

#include <algorithm>

#include "customers/customer_ai.h"
#include "customers/restaurant_manager.h"
#include "customers/table_entry.h"
#include "customers/table_save_load.h"
#include "customers/table_task.h"
#include "frame/interactable_layer.h"
#include "frame/registries.h"
#include "frame/settings.h"

namespace game {

// ---------------------------------------------------------------- Seat
void Seat::OpenPopUp(const engine::Sprite& sprite) {
    engine::Image* image = popUpImage.Get();
    if (!image) return;
    image->sprite = sprite;
    // The parent is switched on, not the image, so whatever else hangs under it appears too. An
    // image without a parent gets its sprite but no activation.
    if (engine::Transform* parent = image->GetTransform().Parent()) parent->GetGameObject().SetActive(true);
}

void Seat::HidePopUp() {
    engine::Image* image = popUpImage.Get();
    if (!image) return;
    image->sprite = engine::Sprite();
    if (engine::Transform* parent = image->GetTransform().Parent()) parent->GetGameObject().SetActive(false);
}

// ---------------------------------------------------------------- Table
void Table::OnCreate() {
    charactersUsingFurniture.reserve(seats.size());
}

namespace {

void Show(const engine::Ref<engine::GameObject>& object, bool shown) {
    if (engine::GameObject* o = object.Get()) o->SetActive(shown);
}

}  // namespace

// ---------------------------------------------------------------- furniture hooks
void Table::EnteredPlacing() {
    Show(floorPlacingImageGreen, true);
    Show(floorPlacingImageRed, false);
}

void Table::ExitedPlacing() {
    Show(floorPlacingImageGreen, false);
    Show(floorPlacingImageRed, true);
}

void Table::Placed() {
    ExitedPlacing();
    Show(tableBigCollider, true);
    if (RestaurantManager* manager = FromScene(&SceneRegistry::restaurantManager)) {
        // A table taken back earlier no longer counts: ids are places in the list as saved.
        manager->CheckTableListToClean();
        // Read before the table is added, so it is the index about to be filled: with three tables
        // listed, the id is 3. Loaded adds first and therefore subtracts 1.
        id = manager->TableCount();
        manager->AddTable(*this);
    }
    if (furnitureRecords.save) furnitureRecords.save(*this);
}

void Table::Loaded() {
    ExitedPlacing();
    Show(tableBigCollider, true);
    RestaurantManager* manager = FromScene(&SceneRegistry::restaurantManager);
    if (!manager) return;
    manager->CheckTableListToClean();
    manager->AddTable(*this);
    id = manager->TableCount() - 1;
    // Load searches the manager's list for this id, so both the adding and the id must come first.
    if (TableSaveLoad* saves = manager->tableSaveLoad.Get()) saves->Load(id);
}

void Table::Destroyed() {
    if (TutorialTable* tutorial = GetComponent<TutorialTable>()) {
        tutorial->Removed();
    } else if (furnitureRecords.remove) {
        furnitureRecords.remove(*this);
    }
    // Comes last because the record steps above still read the table and its components.
    RemoveObject();
}

TableEntry* Table::GetTableEntry() const {
    const engine::GameObject* entry = tableEntry.Get();
    return entry ? entry->GetComponent<TableEntry>() : nullptr;
}

// ---------------------------------------------------------------- customers
void Table::AddCharacter(CustomerAI& customer) {
    // Compared by object, so adding a customer twice keeps one entry and the list size stays a
    // count of customers.
    const bool known = std::any_of(charactersUsingFurniture.begin(), charactersUsingFurniture.end(),
                                   [&](const engine::Ref<CustomerAI>& c) { return c.Get() == &customer; });
    if (!known) charactersUsingFurniture.emplace_back(&customer);
}

void Table::RemoveCharacter(const CustomerAI& customer) {
    auto& list = charactersUsingFurniture;
    // References to destroyed customers go as well, so they do not count towards the chatter.
    // Erasing shifts the entries, so this must not run inside a loop over the same list.
    list.erase(std::remove_if(list.begin(), list.end(),
                              [&](const engine::Ref<CustomerAI>& c) { return !c || c.Get() == &customer; }),
               list.end());
}

bool Table::AllSeatsEmpty() const {
    // A missing seat counts as empty, and a table without seats is empty too.
    return std::all_of(seats.begin(), seats.end(), [](const engine::Ref<Seat>& s) { return !s || s->empty; });
}

void Table::CheckIfTableEmpty() {
    if (TutorialTable* tutorial = GetComponent<TutorialTable>()) {
        tutorial->CheckIfTableEmpty();
        return;
    }
    const int interactable = InteractableLayer();
    GetGameObject().SetLayer(AllSeatsEmpty() ? interactable : kUntargetableLayer);
}

void Table::OpenPopUp() {
    if (engine::GameObject* entry = tableEntry.Get()) entry->SetActive(true);
    if (engine::GameObject* group = popUpUI.Get()) group->SetActive(true);
}

void Table::ClosePopUp() {
    if (engine::GameObject* entry = tableEntry.Get()) entry->SetActive(false);
    if (engine::GameObject* group = popUpUI.Get()) group->SetActive(false);
}

void Table::ClosePopUpIfCharactersWantsNothing() {
    for (const engine::Ref<CustomerAI>& c : charactersUsingFurniture) {
        const CustomerAI* customer = c.Get();
        const TableTask_Customer* t = customer ? customer->tableTask.Get() : nullptr;
        if (!t || customer->task != t) continue;
        // One unfinished customer is enough: with one eating and one who has not ordered, the
        // pop-ups stay open for both.
        if (!t->ordered || t->CustomerWaitingForFood()) return;
    }
    ClosePopUp();
}

void Table::CheckCustomerCountForTalkingAudio() {
    engine::AudioSource* chatter = talkingAudio.Get();
    if (!chatter) return;
    const bool talk = charactersUsingFurniture.size() > 1 && Settings::IsSoundEffectsOpen();
    if (chatter->Enabled() != talk) chatter->SetEnabled(talk);
}

}  // namespace game
