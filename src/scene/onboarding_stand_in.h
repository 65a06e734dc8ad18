// Until the onboarding exists, a fresh start counts as past it, and this is the one place that
// says so. The onboarding's steps are what make the open sign usable (and unlock what they lock);
// without them a new player could never open the restaurant. The onboarding removes this step.
#pragma once

#include "scene/restaurant_build.h"

namespace game::scene {

// A build step of the restaurant, before anything wakes up: on a fresh start (the sign's usable
// key never written) the sign starts usable. A store that holds the key is left as it is.
void TreatAFreshStartAsPastTheOnboarding(RestaurantBuild& build);

}  // namespace game::scene
