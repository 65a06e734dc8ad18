#include "checkout/service_point_save_load.h"

namespace game {

void ServicePointSaveLoad::OnCreate() {}
void ServicePointSaveLoad::OnAppPause(bool) {}
void ServicePointSaveLoad::OnAppQuit() {}
void ServicePointSaveLoad::InitializeCustomers() {}
void ServicePointSaveLoad::Save() {}

}  // namespace game
