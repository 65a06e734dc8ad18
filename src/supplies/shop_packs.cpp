#include "supplies/shop_packs.h"

namespace game {

void MoneyShopPack::Bought() {}
void ShopPacks::OnCreate() {}
void ShopPacks::OnEnable() {}
void ShopPacks::OnClickButton() {}
void ShopPacks::RewardSuccess() {}
void ShopPacks::RewardFailed() {}
void ShopPacks::CheckAdAfterSeconds(float) {}
void ShopPacks::CheckAd() {}
IShopPack* ShopPacks::Pack() const {
    return nullptr;
}

}  // namespace game
