// The shop's packs menu: panels whose button asks for a rewarded advert and, when the video was
// watched, hands the player what the panel sells.
//
// ShopPacks is one panel. Its button stops responding while the advert is asked for; a failed or
// unavailable advert gives the button back after kAdRetrySeconds with the loading circle shown in
// between. The panel's goods are an IShopPack on the same object (MoneyShopPack: money with the
// floating label, counted in the day's income).
#pragma once

#include "engine/core/event.h"
#include "engine/core/world.h"
#include "engine/ui/selectable.h"
#include "offers/rewarded_ad.h"

namespace game {

class IShopPack {
  public:
    virtual ~IShopPack() = default;
    virtual void Bought() = 0;
};

class MoneyShopPack : public engine::Component, public IShopPack {
  public:
    float money = 0.0f;  // dollars

    void Bought() override;
};

class ShopPacks : public engine::Component {
  public:
    static constexpr float kAdRetrySeconds = 2.0f;  // scaled time
    static constexpr const char* kCheckAdCall = "CheckAd";

    engine::Ref<engine::Button> button;
    engine::Ref<engine::GameObject> loadingCircle;

    void OnCreate() override;
    void OnEnable() override;

    // The button's press: non-interactive, one advert asked for.
    void OnClickButton();
    void RewardSuccess();
    void RewardFailed();
    // Button off and the loading circle on; CheckAd after `seconds`.
    void CheckAdAfterSeconds(float seconds);
    // The button responds again when an advert can be shown, else asks again later.
    void CheckAd();

    // The pack this panel sells (an IShopPack on its object); null when none.
    IShopPack* Pack() const;

  private:
    RewardedAdRequest ad;
    engine::Subscription clicked;
};

}  // namespace game
