#include "kitchen/food_canvas_scroll_view.h"

namespace game {

void FoodCanvasScrollView::AddNewFoodRecipe(Food*, bool) {}
void FoodCanvasScrollView::RemoveReadyFood(const Food*) {}
void FoodCanvasScrollView::CheckAllRecipesAndFinalFoodsOnScene(bool) {}
bool FoodCanvasScrollView::IsThisFoodReady(const Food*, FoodRecipe*& recipe) const {
    recipe = nullptr;
    return false;
}
void FoodCanvasScrollView::BellRinged() {}
void FoodCanvasScrollView::PlayerAddedNewIngredient(const FoodIngredients*) {}
void FoodCanvasScrollView::CheckPlateForNewAddedUI() {}
void FoodCanvasScrollView::ResetOrders() {}
void FoodCanvasScrollView::IngredientReduceAlpha(FoodRecipe&, uint8_t) {}
void FoodCanvasScrollView::AllIngredientsReduceAlpha(FoodRecipe&) {}
void FoodCanvasScrollView::ResetFoodRecipe(FoodRecipe&) {}
void FoodCanvasScrollView::OnButtonClicked() {}
void FoodCanvasScrollView::FitScrollViewToCurrentState(bool) {}
engine::Routine FoodCanvasScrollView::AnimateViewportAndButton(engine::Vector2, engine::Vector2) {
    co_return;
}
void FoodCanvasScrollView::SetViewportAndButtonPositions(engine::Vector2, engine::Vector2) {}
engine::Routine FoodCanvasScrollView::SmoothScrollUnExpended() {
    co_return;
}
void FoodCanvasScrollView::UpdateUIState() {}
void FoodCanvasScrollView::OpenUI() {}
void FoodCanvasScrollView::CloseUI() {}
int FoodCanvasScrollView::CardCount() const {
    return 0;
}
void FoodCanvasScrollView::OnCreate() {}
void FoodCanvasScrollView::OnStart() {}
void FoodCanvasScrollView::OnDestroy() {}

}  // namespace game
