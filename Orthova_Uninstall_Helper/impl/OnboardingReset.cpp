#include "Orthova_Uninstall_Helper/impl/OnboardingReset.h"

#include "Orthova_for_Desktop/AppGroup/AppGroupDefaults.h"
#include "Platform/UserDefaults/UserDefaults.h"

namespace UninstallHelper {

void resetOnboardingSettings(Orthova::AppGroupDefaults &defaults) {
    defaults.setFirstUse(std::nullopt);
    defaults.defaults().removeObject(QStringLiteral("sentOneTimeEvents"));
    defaults.setOnboardingCompleted(false);
}

}  // namespace UninstallHelper
