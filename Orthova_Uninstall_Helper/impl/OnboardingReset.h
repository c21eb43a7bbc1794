#pragma once

namespace Orthova {
class AppGroupDefaults;
}

namespace UninstallHelper {

// Makes a later installation start with onboarding again: no first use, no one-time events
// sent, onboarding not completed. The tracker's own record of one-time events stays.
void resetOnboardingSettings(Orthova::AppGroupDefaults &defaults);

}  // namespace UninstallHelper
