#include "Orthova_for_Desktop/Utilities/OperatingSystem.h"

#include <QSysInfo>

namespace Orthova {

OperatingSystemFacts OperatingSystemFacts::describe(std::optional<int> macOSMajorVersion, QString versionString) {
    const int major = macOSMajorVersion.value_or(0);
    const bool supportsLaunchAgents = !macOSMajorVersion || major > 12;
    return {major > 13, major > 12, major > 25, supportsLaunchAgents, std::move(versionString)};
}

const OperatingSystemFacts &operatingSystem() {
    // This program runs on Linux, never on macOS.
    static const OperatingSystemFacts facts =
        OperatingSystemFacts::describe(std::nullopt, QSysInfo::prettyProductName());
    return facts;
}

bool isMacOS14OrLater() { return operatingSystem().isMacOS14OrLater; }

bool isMacOS13OrLater() { return operatingSystem().isMacOS13OrLater; }

bool isMacOS26OrLater() { return operatingSystem().isMacOS26OrLater; }

const QString &osVersionString() { return operatingSystem().osVersionString; }

}  // namespace Orthova
