#include "furnishing/buy_shop_ui.h"

namespace game {

void BuyShopUI::OnCreate() {}
void BuyShopUI::OpenUI() {}
void BuyShopUI::OnClickButton() {}
bool BuyShopUI::IsOpen() const {
    return false;
}

}  // namespace game
