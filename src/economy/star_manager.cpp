#include "economy/star_manager.h"

namespace game {

void StarManager::OnCreate() {}
void StarManager::OnStart() {}
void StarManager::OnAppPause(bool) {}
void StarManager::OnAppQuit() {}
void StarManager::IncreaseExp(int, engine::Vector3) {}
void StarManager::DecreaseExp(int) {}
int StarManager::TotalLevelCountToReach() const {
    return 0;
}
int StarManager::LastLevelExpCount() const {
    return 0;
}
int StarManager::CurrentLevelExpCount() const {
    return 0;
}
void StarManager::IncreaseLevel() {}
void StarManager::DecreaseLevel() {}
void StarManager::Save(int, int) {}
void StarManager::InitializeLevel() {}
void StarManager::SetUI(bool) {}
float StarManager::FillTarget() const {
    return 0.0f;
}
void StarManager::StarLanded() {}
void StarManager::LastStarLanded() {}
void StarManager::SaveWithFlight() {}
void StarManager::CatchUpLevels() {}

}  // namespace game
