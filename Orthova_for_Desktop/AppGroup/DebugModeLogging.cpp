#include "Orthova_for_Desktop/AppGroup/DebugModeLogging.h"

#include "Orthova_for_Desktop/AppGroup/AppGroupDefaults.h"
#include "Orthova_for_Desktop/AppGroup/PreferenceKey.h"
#include "Platform/Logging/LogRecord.h"
#include "Platform/UserDefaults/UserDefaults.h"

namespace Orthova {

void followDebugModeInLogging(QObject *context) {
    const std::shared_ptr<AppGroupDefaults> defaults = AppGroupDefaults::shared();
    Platform::Logging::setRevealsPrivateData(defaults->debugMode());
    QObject::connect(&defaults->defaults(), &Platform::UserDefaults::valueChanged, context,
                     [store = std::weak_ptr(defaults)](const QString &key) {
                         if (key != PreferenceKey::debugMode)
                             return;
                         if (const std::shared_ptr<AppGroupDefaults> defaults = store.lock())
                             Platform::Logging::setRevealsPrivateData(defaults->debugMode());
                     });
}

}  // namespace Orthova
