#include "kitchen/tray_manager.h"

#include "kitchen/tray.h"

namespace game {

void TrayManager::OnCreate() {}
void TrayManager::OpenTray() {}
void TrayManager::CloseTray() {}
void TrayManager::CheckTrayEmpty() {}
void TrayManager::CheckTrayNotEmpty() {}
bool TrayManager::IsFoodAddable() const {
    return false;
}
engine::GameObject* TrayManager::NextPlate() const {
    return nullptr;
}
void TrayManager::TakePlateToTray(engine::GameObject&) {}
void TrayManager::TakeDirtyPlateToTray(engine::GameObject&) {}
engine::GameObject* TrayManager::TakePlateFromTray(const Food*) const {
    return nullptr;
}
int TrayManager::CurrentTrayIndex() const {
    return -1;
}
bool TrayManager::IsTrayShown() const {
    return false;
}
bool TrayManager::TryShowForPlate() {
    return false;
}
bool TrayManager::CanTakeBox() const {
    return true;
}

}  // namespace game
