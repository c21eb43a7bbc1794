#pragma once

#include "Platform/Errors/Result.h"

#include <QList>
#include <QStringList>

#include <memory>

namespace Platform {

// Runs commands of the user's service manager ("systemctl --user <arguments>") one after
// another in the background; the caller never waits and their results are not examined.
class ServiceUnitRunner {
public:
    virtual ~ServiceUnitRunner() = default;

    // Each entry is one command's arguments after "systemctl --user". Fails only when the
    // service manager's program cannot be started at all.
    virtual Result<void> run(const QList<QStringList> &commands) = 0;

    // Over the system's systemctl, found on the search path. Needs an event loop.
    static std::shared_ptr<ServiceUnitRunner> makeSystemctl();
};

}  // namespace Platform
