#include "economy/energy_manager.h"

namespace game {

void EnergyManager::OnCreate() {}
void EnergyManager::Initialize() {}
void EnergyManager::ChangeEnergy(int) {}
void EnergyManager::ChangeEnergyWithUI(int, engine::Vector3) {}
void EnergyManager::UpgradeCapacity() {}
void EnergyManager::Apply(int) {}
void EnergyManager::ShowAndStore() {}

void EnergyUser::OnCreate() {}
void EnergyUser::OnStart() {}
void EnergyUser::CheckForEnoughEnergy() {}
void EnergyUser::EnergyCountChanged() {}
void EnergyUser::EnergyUsed() {}

void EnergyAdder::AddEnergy() {}

}  // namespace game
