#include "kitchen/kitchen_links.h"

#include "engine/core/world.h"
#include "frame/registries.h"

// The neighbours' classes are wired here as they arrive in this folder; until then each call reads
// as "nothing there".
namespace game::links {

void CloseTray() {}
void OpenTray() {}
void CheckTrayNotEmpty() {}
void CheckTrayEmpty() {}
bool TrayHasFreePlace() {
    return false;
}
engine::GameObject* TrayNextPlate() {
    return nullptr;
}
void TakePlateToTray(engine::GameObject& /*plate*/) {}
engine::GameObject* TrayDirtyPlate() {
    return nullptr;
}
bool IsOnPlayersTray(const engine::GameObject& /*plate*/) {
    return false;
}
bool TrayHasFreePlace(Tray& /*tray*/) {
    return false;
}
void WorkerGettingPlate(Tray& /*tray*/, engine::GameObject& /*plate*/) {}
bool KitchenPlateHasModel() {
    return false;
}
const Food* RecogniseDish() {
    return nullptr;
}
void SendPlateToPass(const Food& /*dish*/) {}
void ClearKitchenPlate() {}
FoodRecipe* ReadyTicketFor(const Food* /*dish*/) {
    return nullptr;
}
void RematchTickets() {}
const Food* PlateDish(const engine::GameObject& /*plate*/) {
    return nullptr;
}
void SetPlateDish(engine::GameObject& /*plate*/, const Food* /*dish*/) {}
void ResetPlate(engine::GameObject& /*plate*/) {}

}  // namespace game::links
