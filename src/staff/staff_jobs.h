// The four staff members. Their jobs (cooking, table service, the counter, stocking) are still to
// come: for now each walks to its work point when hired and idles there (GoToWaitingPoint, which
// also ends the shift when it is used up). A placeholder, not the jobs.
#pragma once

#include "staff/worker.h"

namespace game {

// The one idle job every staff member runs until its own arrives.
class PlaceholderJobWorker : public Worker {
  public:
    void OnUpdate() override {
        Worker::OnUpdate();
        if (workerState == WorkerStates::Working) GoToWaitingPoint();
    }
};

class Chef : public PlaceholderJobWorker {};
class Waiter : public PlaceholderJobWorker {};
class ReceptionWorker : public PlaceholderJobWorker {};
class Stocker : public PlaceholderJobWorker {};

}  // namespace game
