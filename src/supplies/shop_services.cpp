/*
 * Looks managers up in the game and scene registries on each call and keeps no pointer between
 * calls, so a manager that is absent gives null, a fallback value or no action.
 */
#include "supplies/shop_services.h"

#include "economy/simulation_money_manager.h"
#include "economy/star_manager.h"
#include "frame/notification_manager.h"
#include "frame/registries.h"
#include "services/sound_manager.h"
#include "supplies/order_cart_manager.h"
#include "supplies/order_item_ui.h"
#include "supplies/order_manager.h"

namespace game {

OrderCartManager* ShopCart() {
    return FromScene(&SceneRegistry::orderComponents, &OrderComponents::orderCartManager);
}

OrderManager* ShopOrders() {
    return FromScene(&SceneRegistry::orderComponents, &OrderComponents::orderManager);
}

float ShopMoney() {
    const SimulationMoneyManager* money = FromGame(&GameRegistry::moneyManager);
    return money ? money->money : 0.0f;
}

void ShopNotice(const std::string& text, float seconds) {
    if (NotificationManager* banner = FromGame(&GameRegistry::notificationManager))
        banner->OpenNotification(text, seconds, NotificationManager::WarningColor::Green);
}

void ShopClickSound() {
    SoundManager* sound = FromGame(&GameRegistry::soundManager);
    // The manager can exist without its sound set, so both are tested before uiClick is read.
    if (sound && sound->sounds) sound->PlayEffect(sound->sounds->uiClick);
}

int SupplyStarLevel() {
    const StarManager* stars = FromGame(&GameRegistry::starManager);
    // Without a star manager the gates still get a level to compare with, the starting one.
    return stars ? stars->Level() : StarManager::kStartingLevel;
}

}  // namespace game
