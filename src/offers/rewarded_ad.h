// RewardedAdRequest: the one piece through which every advert panel asks for a rewarded video
// (the supply shop's advert items, the delivery card, the star panel, the hiring and shop packs).
//
// The advert service answers each request exactly once, on the main thread, from a later frame.
// Two guards sit between it and the panel:
//   - a press while this panel's request is still unanswered asks nothing (a double tap would
//     otherwise show two videos and pay twice);
//   - an answer that arrives after the panel's object was destroyed is dropped, never run on a
//     dead panel.
// A panel holds one RewardedAdRequest as a field and passes itself as the owner.
#pragma once

#include <functional>

#include "engine/core/world.h"

namespace game {

class RewardedAdRequest {
  public:
    // Whether a video can be shown now: what a panel's CheckAd reads.
    static bool IsAvailable();

    // Asks for one video on behalf of `owner`. False, and nothing asked, while an earlier request
    // of this object is still unanswered. Exactly one of the two calls runs later, and only while
    // `owner` still exists.
    bool Request(engine::Component& owner, std::function<void()> onSuccess, std::function<void()> onFailed);

    bool IsPending() const { return pending; }

  private:
    bool pending = false;
};

}  // namespace game
