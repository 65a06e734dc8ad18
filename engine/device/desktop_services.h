// The desktop's platform services, installed together at start.
#pragma once

namespace engine {

// Installs DesktopHaptics, DesktopNotifications (recorded in the data directory, so call it after
// DataDirectory::Initialize), DesktopAttribution and DesktopAds.
void InstallDesktopServices();

}  // namespace engine
