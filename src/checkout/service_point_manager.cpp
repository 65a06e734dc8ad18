#include "checkout/service_point_manager.h"

namespace game {

void ServicePointManager::OnCreate() {}
void ServicePointManager::CustomerCame(CustomerAI&, float, float, PaymentTypes) {}
void ServicePointManager::AcceptCustomer() {}
void ServicePointManager::PlayerEntered() {}
void ServicePointManager::PlayerEnteredInPayment() {}
void ServicePointManager::StartPayment() {}
void ServicePointManager::ExitComputer() {}
void ServicePointManager::ExitComputerInPayment() {}
void ServicePointManager::WorkerEntered() {}
void ServicePointManager::StartPaymentForWorker() {}
void ServicePointManager::WorkerExitedComputer() {}
void ServicePointManager::OpenExitButton() {}
void ServicePointManager::CloseExitButton() {}
void ServicePointManager::OnePersonLeft() {}
void ServicePointManager::PauseVolume() {}
void ServicePointManager::SetVolume(bool) {}
void ServicePointManager::UseCounterCamera(bool) {}
void ServicePointManager::GivePlayerBack() {}

}  // namespace game
