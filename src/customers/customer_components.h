// CustomerComponents: what every customer shares (reached as
// SimulationSceneComponents.customerComponents): the two lines and the spawner, the card and the
// note a paying customer holds out, the order icons, the number of pose variants, the angry
// customers' lines, and the animator parameter hashes.
#pragma once

#include <string>
#include <vector>

#include "engine/anim/animator.h"
#include "engine/core/world.h"
#include "engine/ui/sprite.h"

namespace game {

class CustomerSpawner;
class PaymentLine;
class RestaurantDoorLine;

class CustomerComponents : public engine::Component {
  public:
    // The customers' animator parameters, hashed once.
    static constexpr int kIdle = engine::Animator::StringToHash("Idle");
    static constexpr int kIdleBlend = engine::Animator::StringToHash("IdleBlend");
    static constexpr int kWalk = engine::Animator::StringToHash("Walk");
    static constexpr int kWalkBlend = engine::Animator::StringToHash("WalkBlend");
    static constexpr int kSit = engine::Animator::StringToHash("Sit");
    static constexpr int kSitBlend = engine::Animator::StringToHash("SitBlend");
    static constexpr int kEat = engine::Animator::StringToHash("Eat");
    static constexpr int kPayment = engine::Animator::StringToHash("Payment");
    static constexpr int kReset = engine::Animator::StringToHash("Reset");

    engine::Ref<RestaurantDoorLine> restaurantDoorLine;
    engine::Ref<PaymentLine> paymentLine;
    engine::Ref<CustomerSpawner> customerSpawner;
    engine::Ref<engine::GameObject> card;  // the one card a paying customer holds out
    engine::Ref<engine::GameObject> cash;  // the one note
    engine::Sprite orderSprite;            // pop-up of a customer who wants to order
    engine::Sprite orderInteractableSprite;
    engine::Sprite foodEntryInteractableSprite;
    int idleAnimationCount = 1;
    int walkAnimationCount = 1;
    int sitAnimationCount = 1;
    std::vector<std::string> angryCustomerReactions;

    // A uniformly random line of angryCustomerReactions (empty when there is none).
    const std::string& GetARandomAngryReaction() const;
};

}  // namespace game
