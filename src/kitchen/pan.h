// Pan: one stewpot (pasta) or pan (meat) on a stove. A raw item lands in it, the stove button
// starts the cooking routine, and the cooked item waits in the pan until its cooked-food area has
// room, then flies there.
//
// Food states: Empty -> Filled (an item is sent, at once) -> Cooking (stove pressed) ->
// WaitingForCookedFoodArea (cooking time over) -> Empty (room found; the item is still in flight
// for 1 s). A saved pan with food comes back Filled with a raw item, and cooks from the start.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "engine/core/event.h"

#include "engine/core/world.h"
#include "frame/state_machine.h"

namespace engine {
class Animator;
class Image;
}  // namespace engine

namespace game {

class CookedFoodArea;
class Pool;
class StoveButton;

class Pan : public engine::Component {
  public:
    enum class PanStates : int32_t { Active = 0, Deactive = 1 };
    enum class FoodStates : int32_t { Empty = 0, Filled = 1, Cooking = 2, WaitingForCookedFoodArea = 3 };
    static constexpr StateNames<PanStates, 2> kPanStateNames = {"Active", "Deactive"};
    static constexpr StateNames<FoodStates, 4> kFoodStateNames = {"Empty", "Filled", "Cooking",
                                                                  "WaitingForCookedFoodArea"};

    // The cooking clip: its length is the cooking time.
    struct AnimationClip {
        float length = 0.0f;  // seconds, scaled time
    };

    // A cooked item's flight to its area: seconds, and units above the straight line.
    static constexpr float kCookedFlightSeconds = 1.0f;
    static constexpr float kCookedJumpHeight = 0.5f;
    // Seconds between two looks for room in a full cooked-food area.
    static constexpr float kRetrySeconds = 1.0f;

    engine::Ref<CookedFoodArea> cookedFoodArea;
    engine::Ref<game::StoveButton> stoveButton;
    engine::Ref<engine::Animator> animator;  // triggers "Cook" and "End"
    AnimationClip cookAnimation;
    engine::Ref<engine::GameObject> foodCooking;  // where the food sits in the pan
    engine::Ref<engine::GameObject> cookingFood;  // the food shown in the pan while it cooks
    engine::Ref<Pool> cookedFoodPool;
    engine::Ref<Pool> rawFoodPool;            // the pool of the raw item now in the pan (run time)
    engine::Ref<engine::GameObject> rawFood;  // the raw item now in the pan (run time)
    PanStates panState = PanStates::Active;   // authored: a locked pan starts Deactive
    engine::Ref<engine::GameObject> bar;      // the progress bar, shown while cooking
    engine::Ref<engine::Image> fillingImage;  // the bar's fill, 0..1
    FoodStates foodState = FoodStates::Empty;

    bool IsActive() const { return panState == PanStates::Active; }
    bool IsEmpty() const { return foodState == FoodStates::Empty; }
    bool IsFilled() const { return foodState == FoodStates::Filled; }
    bool IsCooking() const { return foodState == FoodStates::Cooking; }
    bool IsWaitingForCookedFoodArea() const { return foodState == FoodStates::WaitingForCookedFoodArea; }
    game::StoveButton* StoveButton() const;
    std::string_view PanStateName() const { return StateName(kPanStateNames, panState); }
    std::string_view FoodStateName() const { return StateName(kFoodStateNames, foodState); }

    // Shows the pan; it comes into use only if it is then visible in the hierarchy (a pan on an
    // unbought extension stays out of use).
    void Activate();
    // Its extension was bought: in use if visible in the hierarchy.
    void Bought();
    void Fill();
    // A raw item has landed: the knob lights, and the pan remembers the item and its pool.
    void ActivateCooking(engine::GameObject& food, Pool& foodPool);
    // Starts the cooking routine without the knob's effects.
    void StartCooking();
    // A pan that held food when the kitchen was saved: Filled, a raw item in it, the knob lit.
    void LoadPanHaveFood(Pool& foodPool);

  private:
    engine::Routine Cook();
    // Sends the cooked item to its area if it has room; true when it did.
    bool TrySendCookedFood(engine::GameObject* item);
};

// PanRoster: the kitchen's pans by their registry names ("stewpot1" .. "pan3"). A dish bought in
// the recipe shop names the pans it brings into use; the roster activates them (a pan on an unbought
// stove extension stays out of use until the extension is bought). It sits on an object that is
// always shown, since locked pans are hidden and could not listen themselves.
class PanRoster : public engine::Component {
  public:
    struct Entry {
        std::string name;
        engine::Ref<Pan> pan;
    };
    std::vector<Entry> pans;

    void OnCreate() override;
    // Activates the pan of that name; unknown names are ignored.
    void ActivatePan(std::string_view name);

  private:
    engine::Subscription brought;
};

}  // namespace game
