// ProductBox: a delivered box of supplies, its items, its cover, and the hands that carry it.
//
// Items are scene objects under the box, in order; the kitchen takes the last one first. The
// preference key "SpecificSave" + saveIndex holds "{items left};{True|False}" (cover open), written
// and flushed after every item taken and every cover change; without it the box keeps its authored
// contents. A value that does not read is logged and ignored.
//
// Where the box is (state): Loose (on the floor or a shelf, targetable), InHand (the player's),
// InWorkerHand (the stocker's), Placing (in the object placer), ToTrash (jumping into the trash; it
// is destroyed on landing). The snapshot reads StateNameText().
//
// The kitchen reaches a box through RawFoodBox (kitchen/raw_food_entry.h), so the kitchen never
// includes this folder.
//
// [SECTION] Types   [SECTION] Fields   [SECTION] Operations
#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/world.h"
#include "frame/registries.h"
#include "frame/state_machine.h"
#include "kitchen/raw_food_entry.h"

namespace engine {
class Animator;
class Collider;
class MeshRenderer;
}  // namespace engine

namespace game {

class Box;

class ProductBox : public engine::Component, public RawFoodBox {
  public:
    // ------------------------------------------------------------ [SECTION] Types
    // Stored as numbers in scene data: never renumber.
    enum class ProductTypes : int32_t { RawFood = 0, Sauce = 1 };
    using CoverTypes = SimulationBoxComponents::CoverTypes;

    enum class States { Loose, InHand, InWorkerHand, Placing, ToTrash };
    static constexpr StateNames<States, 5> kStateNames = {"Loose", "InHand", "InWorkerHand", "Placing",
                                                          "ToTrash"};

    static constexpr const char* kSpecificSaveKey = "SpecificSave";
    static constexpr float kThrowForce = 500.0f;          // newtons along the player's facing, one step
    static constexpr float kHandJumpHeight = 0.25f;       // metres, into the player's hands
    static constexpr float kWorkerJumpHeight = 1.0f;      // metres, into the stocker's hands
    static constexpr float kTrashJumpHeight = 1.0f;       // metres, into the trash
    static constexpr float kOtherBoxesJumpHeight = 2.0f;  // metres, onto another box's pose
    static constexpr float kFastCoverSpeed = 10.0f;       // a cover saved open replays its opening fast
    static constexpr float kFastCoverSeconds = 1.0f;      // then the animator is back at speed 1
    static constexpr const char* kOpenCloseTrigger = "OpenClose";
    static constexpr const char* kResetAnimatorSpeed = "ResetAnimatorSpeed";

    // ------------------------------------------------------------ [SECTION] Fields
    std::vector<engine::Ref<engine::GameObject>> items;  // still in the box; the last is taken first
    engine::Ref<Box> box;                                // its saved record
    ProductTypes productType = ProductTypes::RawFood;
    CoverTypes coverType = CoverTypes::None;
    engine::Ref<engine::Animator> coverAnimation;               // Animated covers
    std::vector<engine::Ref<engine::GameObject>> coverObjects;  // SceneObjects covers
    engine::Ref<engine::Collider> placerCollider;               // the volume while placing
    std::vector<engine::Ref<engine::MeshRenderer>> renderers;   // tinted while placing
    bool coverIsOpen = false;                                   // true from creation for None
    engine::Ref<SimulationPlayerComponents> playerComponents;   // taken after creation
    engine::Ref<SimulationBoxComponents> boxComponents;         // taken after creation
    engine::Vector3 stackPosition;                              // local pose in the player's hands
    engine::Vector3 stackEulerAngles;

    // ------------------------------------------------------------ [SECTION] Operations
    void OnCreate() override;
    void OnStart() override;  // LoadSpecifics, once every object exists

    States State() const { return state; }
    std::string_view StateNameText() const { return StateName(kStateNames, state); }
    int ItemsLeft() const;
    std::string SaveKey() const;

    // Picked up by the player (TakeProductBox, or a cancelled placement).
    void TakenToPlayersHand();
    void JumpToPlayersHand();
    // Picked up by the stocker: into `stackParent`, cover opened on arrival.
    void TakeToWorkersHand(engine::Transform& stackParent);

    // The player's cover button.
    void OpenCloseCover();
    // Opens a closed cover, without picture or vibration.
    void WorkerOpenCover();

    void ItemSend(engine::GameObject& item);
    void LastItemSend() override;
    void CloseLastItem() override;
    void FindItem() override;
    bool IsBoxEmpty() const override;

    // RawFoodBox
    bool CoverIsOpen() const override { return coverIsOpen; }
    bool IsRawFood() const override { return productType == ProductTypes::RawFood; }
    const OrderItemData* Data() const override;

    void PlayerThrowToFloor();
    void WorkerThrowToFloor();
    void ThrowToFloor(engine::Vector3 forward);
    void PlayerThrowToTrash(engine::Vector3 trashPosition);
    void WorkerThrowToTrash(engine::Vector3 trashPosition);
    void ThrowToTrash(engine::Vector3 trashPosition);
    void PlaceInFloor();
    void LeaveBox();
    void PlaceInOtherBoxesPosition(engine::Vector3 position, engine::Vector3 angles);
    void RemoveThisFromPlayersHand();

    void LoadSpecifics();
    void CheckCoverWhenLoaded(std::string_view coverState);
    void SaveSpecifics(int itemCount, bool coverOpen);
    void ResetAnimatorSpeed();

    // The placer put it down: collider on and a physics body (the placer gives the layer back
    // after its delay).
    void Grounded();

  private:
    void SetState(States next) { state = next; }
    States state = States::Loose;
};

}  // namespace game
