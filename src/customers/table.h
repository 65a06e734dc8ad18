// Table and Seat: where customers sit. A seat is free (empty), reserved by
// RestaurantManager::LookForEmptySeat, occupied once its customer sits, then holds a dirty plate
// (still not empty, no customer) until the plate is taken. An angry customer frees its seat at once.
//
// A table is untargetable (layer 0) while any seat is not empty, so a table in use cannot be taken
// back to the inventory. TutorialTable (tutorial_table.h) is the table the scene places from the
// start; removing it for good writes "TutorialTableActive" = 0.
//
// Furniture hooks: a table taken from the inventory is placed with the placer (EnteredPlacing,
// ExitedPlacing, Placed), a table restored from the furniture file is Loaded, and a table taken
// back is Destroyed. The furniture file itself belongs to the furnishing folder, above this one:
// it sets furnitureRecords, and until it does a placed or removed table writes no record.
#pragma once

#include <functional>
#include <vector>

#include "customers/furniture_effects.h"
#include "engine/audio/audio_source.h"
#include "engine/core/world.h"
#include "engine/ui/graphics.h"
#include "engine/ui/sprite.h"
#include "frame/interactable_layer.h"

namespace game {

class CustomerAI;
class TableEntry;

class Seat : public engine::Component {
  public:
    engine::Ref<engine::GameObject> seatPoint;          // where a seated customer is
    engine::Ref<engine::GameObject> platePoint;         // where its plate stands
    engine::Ref<engine::GameObject> customerStopPoint;  // where it walks to before it sits down
    engine::Ref<engine::Image> popUpImage;              // the pop-up icon; its parent is shown with it
    engine::Ref<engine::Image> popUpFillingImage;       // the fill ring while orders are taken
    bool empty = true;
    engine::Ref<engine::GameObject> currentCustomer;  // the body seated here
    engine::Ref<engine::GameObject> dirtyPlate;       // a dirty plate left here, until it is taken

    // The pop-up above the seat shows `sprite`; the table's pop-up group opens with it.
    void OpenPopUp(const engine::Sprite& sprite);
    // The icon cleared and hidden.
    void HidePopUp();
};

class Table : public FurnitureEffects {
  public:
    static constexpr int kUntargetableLayer = game::kUntargetableLayer;

    engine::Ref<engine::GameObject> tableEntry;        // the table's station object
    engine::Ref<engine::GameObject> tableBigCollider;  // on once the table stands in the restaurant
    engine::Ref<engine::GameObject> floorPlacingImageRed;
    engine::Ref<engine::GameObject> floorPlacingImageGreen;
    std::vector<engine::Ref<Seat>> seats;
    engine::Ref<engine::GameObject> popUpUI;  // the pop-up group above the seats
    engine::Ref<engine::AudioSource> talkingAudio;
    int id = 0;  // index in RestaurantManager.tables when added; key of its saved record

    // What the furniture file does when a table is placed or taken back (type, position, rotation
    // are the table's own): set by the furnishing folder; empty calls write nothing.
    struct FurnitureRecords {
        std::function<void(Table&)> save;
        std::function<void(Table&)> remove;
    };
    static inline FurnitureRecords furnitureRecords;

    void OnCreate() override;

    // ---- furniture hooks
    void EnteredPlacing() override;  // green marker on, red off
    void ExitedPlacing() override;   // green off, red on
    // Standing in the restaurant: markers off, the big collider on, added to the manager with the
    // next id, and its furniture record written.
    void Placed() override;
    // Restored from the furniture file: as placed, then its saved customers are seated.
    void Loaded() override;
    // Taken back for good: the tutorial table remembers it is gone ("TutorialTableActive" 0),
    // another table deletes its furniture record; then the object is destroyed.
    void Destroyed() override;

    TableEntry* GetTableEntry() const;

    void AddCharacter(CustomerAI& customer);
    void RemoveCharacter(const CustomerAI& customer);
    // Layer 0 while any seat is not empty, else the interactable layer (a tutorial table asks its own).
    void CheckIfTableEmpty();
    void OpenPopUp();
    void ClosePopUp();
    // Closes the pop-ups unless someone at the table still has to order or wait for food.
    void ClosePopUpIfCharactersWantsNothing();
    // Chatter while more than one customer uses the table and sound effects are on.
    void CheckCustomerCountForTalkingAudio();
    bool AllSeatsEmpty() const;
};

}  // namespace game

#include "customers/tutorial_table.h"  // the tutorial table is a table: one include serves both
