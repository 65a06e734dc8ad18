// Tray: a carrying tray with a fixed row of plate slots (the player's, through TrayManager, and the
// waiter's, directly).
//
// A slot is one child object of the tray listed in `points`: it is free with no child and holds
// one plate with one child, never more. A plate on a slot is either a dish plate (its root carries
// TakeFinalFoodPlate, its first child the FinalFood with the dish) or, anything else, a dirty plate:
// the dirty plate's own station lives with the tables, a layer above, so the tray only asks
// "finished dish or not". A plate counts as on the tray from the moment it is parented to its
// slot, before its jump ends.
#pragma once

#include <functional>
#include <vector>

#include "engine/core/world.h"

namespace game {

class Food;

class Tray : public engine::Component {
  public:
    // A plate jumps onto its slot and turns level in the same second.
    static constexpr float kJumpHeight = 0.3f;   // metres above the straight path
    static constexpr float kJumpSeconds = 1.0f;  // scaled time
    static constexpr float kTurnSeconds = 1.0f;  // scaled time
    static constexpr int kJumpCount = 1;

    std::vector<engine::Ref<engine::GameObject>> points;  // slots, in slot order (scene value)
    engine::Vector3 localPosition;                        // pose under the player's hand (scene value)
    engine::Vector3 localEulerAngles;                     // degrees

    // True when no slot holds a plate.
    bool CheckTrayEmpty() const;
    bool IsFoodAddable() const;
    // The first free slot, or null.
    engine::GameObject* GetEmptyPlatePoint() const;
    // The plate on the first occupied slot, or null.
    engine::GameObject* GetNextPlate() const;
    // The first dish plate, in slot order, whose dish is `food` (dirty plates skipped), or null.
    engine::GameObject* GetIfTrayHasTrueFood(const Food* food) const;
    // The first dirty plate, in slot order, or null.
    engine::GameObject* GetIfTrayHasDirtyPlate() const;
    bool HasDirtyPlate() const { return GetIfTrayHasDirtyPlate() != nullptr; }
    // The waiter takes a dish from the pass: placed as the player's take is; when the turn ends the
    // pass counts one plate fewer instead of the sound playing. Nothing without a free slot.
    void WorkerGettingPlate(engine::GameObject& plate);

    // The plate on slot `index`, or null (free slot or out of range).
    engine::GameObject* PlateAt(size_t index) const;
    size_t SlotCount() const { return points.size(); }
    // Whether `plate` is a dish plate (it carries the finished plate's station).
    static bool IsDishPlate(const engine::GameObject& plate);
    // The dish of a dish plate (its first child's FinalFood), or null for a dirty plate.
    static const Food* DishOf(const engine::GameObject& plate);

    // Parents `plate` to the first free slot and starts its jump and turn; `landed` runs when the
    // turn ends (the plate may have left the tray by then). False, and nothing moves, when the tray
    // is full.
    bool PlaceOnFreeSlot(engine::GameObject& plate, std::function<void()> landed);
};

}  // namespace game
