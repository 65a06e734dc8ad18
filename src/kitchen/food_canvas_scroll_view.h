// FoodCanvasScrollView: the order ticket board, an on-screen strip of ticket cards
// (FoodComponents.foodCanvasScrollView).
//
// A ticket names one ordered dish and nothing else (no customer, no table). Tickets are kept oldest
// first, and that order decides which ticket a finished plate serves: the matching pass walks the
// tickets oldest first and gives each the oldest finished plate of its dish that no older ticket
// took. Invariant: foodOrders[i].recipe is child i of `content` and entry i of the saved list;
// adding and closing keep the three in step.
//
// A ticket's state lives on its card: ready (the mark shown), in tray (a plate matched to it is on
// a tray), and per ingredient icon faded (alpha 0.5: already on the plate being assembled) or not.
// Once ready, a ticket stays ready until it is closed.
//
// Strip layout: expanded, the strip is as wide as its cards need (one, two, three or more);
// collapsed, it shrinks to a narrow stub with a badge counting the tickets. The viewport's
// upper-right offset and the button's anchored position move over 0.3 s; the button is not
// interactable meanwhile.
//
// [SECTION] Ticket operations   [SECTION] Strip layout   [SECTION] Lifecycle
#pragma once

#include <cstdint>
#include <vector>

#include "engine/core/routine.h"
#include "engine/core/world.h"
#include "engine/ui/graphics.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/scroll_view.h"
#include "engine/ui/selectable.h"

namespace game {

class Food;
class FoodComponents;
class FoodIngredients;
class FoodRecipe;

class FoodCanvasScrollView : public engine::Component {
  public:
    // One ticket.
    struct FoodOrder {
        engine::Ref<FoodRecipe> recipe;  // the ticket's card
        Food* food = nullptr;            // the ordered dish
    };

    static constexpr float kFadedAlpha = 0.5f;  // an icon whose ingredient is on the plate
    static constexpr float kOpaqueAlpha = 1.0f;
    static constexpr float kIconFadeSeconds = 0.1f;  // scaled time
    static constexpr float kLayoutSeconds = 0.3f;    // scaled time, viewport and button
    static constexpr float kScrollBackSeconds = 0.25f;
    // Viewport upper-right offsets and button x positions, canvas units (1920x1080 reference).
    static constexpr float kTwoCardsViewportX = -210.0f;
    static constexpr float kCollapsedViewportX = -420.0f;
    static constexpr float kOneCardButtonX = -230.0f;
    static constexpr float kTwoCardsButtonX = -10.0f;
    static constexpr float kManyCardsButtonX = 210.0f;
    static constexpr const char* kExpandedCaption = "<";
    static constexpr const char* kCollapsedCaption = ">";

    bool isActive = false;                        // authored flag; the board does not read it
    engine::Ref<engine::GameObject> ui;           // root; hidden when the expanded strip is empty
    engine::Ref<engine::RectTransform> viewport;  // its upper-right offset is animated
    engine::Ref<engine::ScrollView> scrollRect;
    engine::Ref<engine::GameObject> content;         // parent of the cards, in ticket order
    std::vector<FoodOrder> foodOrders;               // oldest first
    engine::Ref<engine::GameObject> foodCountImage;  // the badge shown while collapsed
    engine::Ref<engine::Label> foodCount;
    engine::Ref<engine::Button> button;     // expand / collapse
    engine::Ref<engine::Label> buttonText;  // "<" or ">"
    engine::Ref<engine::RectTransform> buttonRect;
    float buttonY = 215.0f;                      // the button's vertical anchored position
    bool add = false;                            // authoring hook only: no effect in play
    Food* fooToAdd = nullptr;                    // the authoring hook's dish
    engine::Ref<FoodComponents> foodComponents;  // from the scene registry after creation
    bool isExpanded = true;

    // ---------------------------------------------------------------- [SECTION] Ticket operations
    // A ticket for `food` at the end; `save` writes it to the ticket file (false while restoring).
    void AddNewFoodRecipe(Food* food, bool save);
    // Closes the oldest ready ticket of `food`; nothing when none is ready.
    void RemoveReadyFood(const Food* food);
    // Marks each ticket, oldest first, ready when an unclaimed finished plate of its dish exists;
    // unmatched tickets get their icons back. With `foodOrderAddedNew` the icons then show again
    // what is already on the kitchen plate.
    void CheckAllRecipesAndFinalFoodsOnScene(bool foodOrderAddedNew);
    // The oldest ticket of `food` that is ready and not in a tray: true and its card in `recipe`,
    // otherwise false and null.
    bool IsThisFoodReady(const Food* food, FoodRecipe*& recipe) const;
    // A finished plate has landed on the pass: match, then grant the ready-food experience (for
    // every plate, matched or not).
    void BellRinged();
    // An ingredient landed on the kitchen plate: fade its icons on every ticket not yet ready.
    void PlayerAddedNewIngredient(const FoodIngredients* ingredient);
    // Fades, on every ticket not yet ready, the first icon of each ingredient on the kitchen plate.
    void CheckPlateForNewAddedUI();
    // The kitchen plate was cleared: every ticket not yet ready gets its icons back.
    void ResetOrders();
    void IngredientReduceAlpha(FoodRecipe& recipe, uint8_t ingredientIndex);
    void AllIngredientsReduceAlpha(FoodRecipe& recipe);
    void ResetFoodRecipe(FoodRecipe& recipe);

    // ---------------------------------------------------------------- [SECTION] Strip layout
    void OnButtonClicked();
    // Lays the strip out for the current card count and state; `newLoaded` places at once,
    // otherwise it animates.
    void FitScrollViewToCurrentState(bool newLoaded);
    engine::Routine AnimateViewportAndButton(engine::Vector2 viewportTarget, engine::Vector2 buttonTarget);
    void SetViewportAndButtonPositions(engine::Vector2 viewportTarget, engine::Vector2 buttonTarget);
    engine::Routine SmoothScrollUnExpended();
    void UpdateUIState();
    void OpenUI();
    void CloseUI();

    // The number of cards under `content`.
    int CardCount() const;
    // Whether horizontal scrolling is on (the board switches it by the layout).
    bool HorizontalScrolling() const { return horizontal; }
    bool IsAnimating() const { return animating; }

    // ---------------------------------------------------------------- [SECTION] Lifecycle
    // Hooks the button.
    void OnCreate() override;
    // Takes the holder and restores the saved tickets.
    void OnStart() override;
    void OnDestroy() override;

  private:
    // What the board reads from the kitchen around it (food_canvas_scroll_view_links.cpp).
    // The ingredients placed on the kitchen plate, in placement order, or null without a plate.
    const std::vector<const FoodIngredients*>* KitchenPlateIngredients() const;
    // The ready-food experience, shown rising from the kitchen bell.
    void GrantReadyFoodExperience();

    bool horizontal = false;
    bool animating = false;
    bool scrollingBack = false;     // SmoothScrollUnExpended is moving the strip to its start
    std::vector<bool> takenPlates;  // the matching pass's plates already serving a ticket
    engine::RoutineHandle layoutRoutine;
    engine::RoutineHandle scrollRoutine;
    engine::Subscription clickSubscription;
    engine::Subscription scrollSubscription;
};

}  // namespace game
