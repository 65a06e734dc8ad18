// OrderItemData: one supply item as the shop sells it, authored in the supplies catalogue
// (assets/data/supplies.json). Ingredients name the item that delivers them; its unit purchase
// price is the ingredient's cost. Loaded once and shared by pointer for the whole run.
#pragma once

#include <cstdint>
#include <string>

#include "engine/ui/sprite.h"

namespace game {

class OrderItemData {
  public:
    std::string itemName;  // display name; the item's identity in the cart and in saved orders
    engine::Sprite itemImage;
    float unitPurchasePrice = 0.0f;      // dollars for one unit
    uint8_t itemCount = 1;               // units per pack; one pack is one delivered box
    float deliveryTimeInSeconds = 0.0f;  // delay of one pack behind the previous order
    bool isRV = false;                   // obtained by watching an advert instead of paying
    int levelToOrder = 1;                // star level needed to order
    float unitSalePrice = 0.0f;          // paid when sold back from the inventory
    float maxUnitSalePrice = 0.0f;       // upper bound kept with the item

    // The preference key of the unit sale price: itemName followed by "UnitSalePrice".
    std::string SalePriceKey() const { return itemName + "UnitSalePrice"; }
    // Writes unitSalePrice under SalePriceKey() and flushes the preference store.
    void SaveSalePrice() const;
    // The stored unit sale price, or the unit purchase price when none was stored.
    void LoadSalePrice();
};

}  // namespace game
