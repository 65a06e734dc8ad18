// TrayManager: the player's tray, on the player's hand (SimulationPlayerComponents.tray).
//
// The tray object is shown exactly while the player carries it: taking a plate shows it (even when
// it then turns out to be full), CheckTrayEmpty hides it after the last plate leaves, and a kitchen
// side or the counter hides it on entry and CheckTrayNotEmpty shows it again on leaving. While it
// is shown the player cannot pick up a box, and with a box in hand the player cannot take plates:
// TryShowForPlate and CanTakeBox are those two rules, for the stations to call.
#pragma once

#include <vector>

#include "engine/core/world.h"
#include "kitchen/tray.h"

namespace game {

class Food;

class TrayManager : public engine::Component {
  public:
    static constexpr const char* kTwoThingsWarning = "You can't carry two things at the same time!";
    static constexpr float kTwoThingsWarningSeconds = 3.0f;  // scaled time
    static constexpr const char* kTrayFullWarning = "Tray is full!";
    static constexpr float kTrayFullWarningSeconds = 2.0f;  // scaled time

    engine::Ref<Tray> currentTray;         // the tray in use
    std::vector<engine::Ref<Tray>> trays;  // the trays the player may use (scene value)

    // Places the current tray under the hand at its pose and hides it when it is empty.
    void OnCreate() override;

    void OpenTray();
    void CloseTray();
    // Hides the tray when it holds no plate.
    void CheckTrayEmpty();
    // Shows the tray when it holds a plate (leaving a kitchen side or the counter).
    void CheckTrayNotEmpty();
    bool IsFoodAddable() const;
    // The plate on the first occupied slot, or null.
    engine::GameObject* NextPlate() const;
    // A dish plate or a dirty plate onto the first free slot: it jumps there and turns level, and
    // the newPlateToTray sound plays when the turn ends. Nothing when the tray is full.
    void TakePlateToTray(engine::GameObject& plate);
    void TakeDirtyPlateToTray(engine::GameObject& plate);
    // The first dish plate whose dish is `food`, lower slot first, or null. It stays on its slot:
    // the caller moves it.
    engine::GameObject* TakePlateFromTray(const Food* food) const;

    const std::vector<engine::Ref<Tray>>& Trays() const { return trays; }
    Tray* CurrentTray() const { return currentTray.Get(); }
    // The index of currentTray in trays, or -1 when it is not listed.
    int CurrentTrayIndex() const;
    bool IsTrayShown() const;

    // Taking a plate (from the pass or a table): with a box in hand the two-things warning and
    // false; otherwise the tray is shown, and with no free slot the tray-full warning and false.
    bool TryShowForPlate();
    // Taking a box: false, with the two-things warning, while the tray is shown.
    bool CanTakeBox() const;
};

}  // namespace game
