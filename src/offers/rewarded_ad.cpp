#include "offers/rewarded_ad.h"

#include "engine/device/services.h"

namespace game {

bool RewardedAdRequest::IsAvailable() {
    return engine::Services::RewardedAds().IsAvailable();
}

bool RewardedAdRequest::Request(engine::Component& owner, std::function<void()> onSuccess,
                                std::function<void()> onFailed) {
    if (pending) return false;
    pending = true;
    // The request lives inside its owner: while the owner exists, so does this object.
    engine::Ref<engine::Component> alive(&owner);
    auto answer = [this, alive](const std::function<void()>& call) {
        // Gone, or going at this frame's end: the answer has no panel to act on.
        if (!alive || alive->IsDestroyRequested() || alive->GetGameObject().IsDestroyRequested()) return;
        pending = false;
        if (call) call();
    };
    engine::Services::RewardedAds().Show([answer, onSuccess] { answer(onSuccess); },
                                         [answer, onFailed] { answer(onFailed); });
    return true;
}

}  // namespace game
