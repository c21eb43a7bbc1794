#pragma once

#include "Platform/Errors/Result.h"

#include <functional>

namespace Platform {

// Makes a simulated desktop the process-wide accessibility backend, workspace, global input
// source (whose events are posted by hand) and key poster: the JSON desktop at fixturePath, or one without
// applications when the path is empty. Fails with why it could not (an unreadable fixture);
// nothing is installed then. With scriptEnded, the fixture's script plays from now on, on the
// event loop, and scriptEnded is called after its last step. For composition roots.
Result<void> installSimulatedDesktop(const QString &fixturePath, std::function<void()> scriptEnded = nullptr);

}  // namespace Platform
