#include "economy/star_level_panel.h"

namespace game {

void StarLevelPanel::OnCreate() {}
void StarLevelPanel::OpenPanel(const StarLevel&, int) {}
bool StarLevelPanel::IsOpen() const {
    return false;
}
void StarLevelPanel::SetGifts() {}
void StarLevelPanel::SetGiftsX2() {}
void StarLevelPanel::RewardSuccess() {}
void StarLevelPanel::RewardFailed() {}
void StarLevelPanel::CheckAd() {}
void StarLevelPanel::Show(const Pending&) {}
void StarLevelPanel::Pay(int) {}
void StarLevelPanel::RequestAd() {}

}  // namespace game
