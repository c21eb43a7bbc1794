#pragma once

#include <QString>

#include <exception>

namespace Orthova {

// Reports a failed call into Safari's extension services once per kind of failure and call
// site in a run of the program.
class SafariServicesFailure {
public:
    enum class CallSite {
        getState,
        showPreferences
    };

    // Main thread.
    static void reportIfNeeded(const std::exception &error, CallSite callSite);
    // The bundle identifier of the program's Safari extension.
    static const QString &extensionIdentifier();
    // Whether the program carries the Safari extension in its own PlugIns folder.
    static bool isBundledAppexPresent();
};

}  // namespace Orthova
