// The desktop implementation of the attribution SDK.
#pragma once

#include "engine/device/services.h"

namespace engine {

// The desktop attribution SDK: nothing leaves the machine. Start and each activation are counted
// and logged at info level, so a run's log shows what a phone build would have reported.
class DesktopAttribution final : public IAttribution {
  public:
    void Start() override;
    void ReportActivation() override;
    int Starts() const { return starts; }
    int Activations() const { return activations; }

  private:
    int starts = 0;
    int activations = 0;
};

}  // namespace engine
