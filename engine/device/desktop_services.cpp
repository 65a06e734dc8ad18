/*
 * Gives Services one new object per platform service, passing ownership along.
 * DesktopNotifications looks up its path and loads its file while being constructed, hence the
 * call order.
 */
#include "engine/device/desktop_services.h"

#include <memory>

#include "engine/device/attribution.h"
#include "engine/device/desktop_ads.h"
#include "engine/device/haptics.h"
#include "engine/device/notifications.h"

namespace engine {

void InstallDesktopServices() {
    Services::Install(std::make_unique<DesktopHaptics>());
    Services::Install(std::make_unique<DesktopNotifications>());
    Services::Install(std::make_unique<DesktopAttribution>());
    Services::Install(std::make_unique<DesktopAds>());
}

}  // namespace engine
