/*
 * Both methods raise their counter before they log, so the first activation reads 1, and a second
 * Start is told apart as "started again".
 */
#include "engine/device/attribution.h"

#include <string>

#include "engine/core/log.h"

namespace engine {

void DesktopAttribution::Start() {
    ++starts;
    Log::Info(starts == 1 ? "Attribution: started (desktop: nothing is sent)"
                          : "Attribution: started again (desktop: nothing is sent)");
}

void DesktopAttribution::ReportActivation() {
    ++activations;
    Log::Info(Format("Attribution: activation {0} counted (desktop: nothing is sent)",
                     {std::to_string(activations)}));
}

}  // namespace engine
