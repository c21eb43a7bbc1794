#include "Orthova_for_Desktop/AccountAndAnalytics/AnalyticsTracker.h"

#include "Orthova_for_Desktop/AppGroup/AppGroupDefaults.h"
#include "Orthova_for_Desktop/Utilities/OperatingSystem.h"
#include "Platform/Configuration/Configuration.h"
#include "Platform/Configuration/ServiceAddress.h"
#include "Platform/CrashReporter/CrashHandler.h"

namespace Orthova {

using namespace Platform;

namespace {
// An empty key counts as none.
std::optional<QString> key(const Configuration &configuration, const QString &name) {
    std::optional<QString> value = configuration.value(name);
    return value && !value->isEmpty() ? value : std::nullopt;
}
}  // namespace

AnalyticsTracker::Environment AnalyticsTracker::Environment::running() {
    const std::shared_ptr<const Configuration> shared = Configuration::shared();
    const Configuration &configuration = *shared;
    const QString root = ServiceAddress::localBackendAddress(configuration, QStringLiteral("/"));
    Environment environment;
    environment.analyticsKey = key(configuration, QStringLiteral("analytics_key"));
    environment.analyticsURL = ServiceAddress::resolve(configuration, QStringLiteral("analytics_url"), root);
    environment.crashKey = key(configuration, QStringLiteral("crash_key"));
    environment.crashURL = ServiceAddress::resolve(configuration, QStringLiteral("crash_url"), root);
    environment.pendingCrashFolder = defaultPendingCrashFolder();
    environment.deviceIDStorage = &standardUserDefaults();
    environment.isMacOS26OrLater = [] { return Orthova::isMacOS26OrLater(); };
    environment.languageModelAvailability = [] { return SystemLanguageModel::defaultModel().availability(); };
    return environment;
}

}  // namespace Orthova
