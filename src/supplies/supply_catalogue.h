// SupplyCatalogue: what the supplies catalogue (assets/data/supplies.json) holds beyond its items,
// loaded once after the menu catalogue and kept for the whole run:
//   orderItems           the box templates, by asset name and item, in the order the delivery
//                        queue numbers them (a saved order's index, the onboarding's 2, 3, 4, 6..10)
//   ingredientsShop      the ingredients menu's entries, each with the ingredient it supplies
//   restaurantFurniture  the furniture menu's two tabs
//   kitchenFurniture
//   limitations          the most packs of an item one cart may hold
// Reading is as strict as every catalogue's: the first problem stops start-up naming the file, the
// entry and the field. An item name holding "|" or ";" stops it too: those separate saved orders.
#pragma once

#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "menu/food_ingredients.h"
#include "menu/menu_catalogue.h"
#include "menu/order_item_data.h"

namespace game {

class SupplyCatalogue {
  public:
    // The sections of supplies.json besides "items".
    static constexpr std::string_view kSections[] = {"orderItems", "ingredientsShop", "restaurantFurniture",
                                                     "kitchenFurniture", "limitations"};
    static constexpr int kMaxLimit = 255;  // packs: a cart line's count is a byte

    struct Template {
        std::string asset;  // "RawSpagettiOrderData": the shop entry's object name
        const OrderItemData* item = nullptr;
    };
    struct ShopEntry {
        const Template* entry = nullptr;
        const FoodIngredients* ingredient = nullptr;  // ingredients menu only
    };
    struct Limit {
        const OrderItemData* item = nullptr;
        int limit = 0;
    };

    std::vector<Template> orderItems;
    std::vector<ShopEntry> ingredientsShop;
    std::vector<ShopEntry> restaurantFurniture;
    std::vector<ShopEntry> kitchenFurniture;
    std::vector<Limit> limitations;

    // Reads the sections of DIR/supplies.json against the loaded `menu`. Null on the first problem,
    // with `error` naming the file, the entry and the field.
    static std::unique_ptr<SupplyCatalogue> Load(const std::string& dir, const MenuCatalogue& menu,
                                                 std::string* error);

    const Template* Find(std::string_view asset) const;
};

}  // namespace game
