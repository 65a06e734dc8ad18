/*
 * Takes an ingredient's cost from its supply item, and keeps that item's own sale price in the
 * preference store.
 */
#include "menu/food_ingredients.h"

#include "engine/storage/prefs.h"
#include "menu/order_item_data.h"

namespace game {

float FoodIngredients::Cost() const {
    return boxRelated ? boxRelated->unitPurchasePrice : 0.0f;
}

void OrderItemData::SaveSalePrice() const {
    engine::Prefs::SetFloat(SalePriceKey(), unitSalePrice);
    engine::Prefs::Flush();
}

void OrderItemData::LoadSalePrice() {
    // Without a stored price the item starts at its purchase price; unlike a dish's price, this
    // fallback is not written back.
    unitSalePrice = engine::Prefs::GetFloat(SalePriceKey(), unitPurchasePrice);
}

}  // namespace game
