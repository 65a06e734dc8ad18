/*
 * Seeds the open sign's stored status when the preferences lack one.
 */
#include "scene/onboarding_stand_in.h"

#include "engine/storage/prefs.h"
#include "upkeep/open_close_board.h"

namespace game::scene {

void TreatAFreshStartAsPastTheOnboarding(RestaurantBuild& /*build*/) {
    // Tests presence, not value, so a stored status other than kOn survives.
    if (engine::Prefs::HasKey(OpenCloseBoard::kActiveStatusKey)) return;
    engine::Prefs::SetInt(OpenCloseBoard::kActiveStatusKey, OpenCloseBoard::kOn);
}

}  // namespace game::scene
