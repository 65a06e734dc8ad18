#include "staff/worker_pack.h"

namespace game {

void WorkerPack::OnCreate() {}
void WorkerPack::OnEnable() {}
void WorkerPack::OnUpdate() {}
void WorkerPack::OnClickEnergyButton() {}
void WorkerPack::InitializeButton() {}

}  // namespace game
