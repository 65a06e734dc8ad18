// What the supply shop's pieces ask of the rest of the game, each one null-safe: the cart, the
// money, the banner, the click sound and the star level the shop's gates read.
#pragma once

#include <string>

namespace game {

class OrderCartManager;
class OrderManager;

OrderCartManager* ShopCart();
OrderManager* ShopOrders();
// The balance in dollars; 0 without a money manager.
float ShopMoney();
// The banner's refusal text for `seconds` (scaled time), in its ordinary colour.
void ShopNotice(const std::string& text, float seconds);
void ShopClickSound();

}  // namespace game
