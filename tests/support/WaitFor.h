#pragma once

#include <functional>

namespace TestSupport {

// Processes events until done() holds or the time is up; whether it held. For conditions that
// another process (an X server, a window manager) makes true.
bool waitFor(const std::function<bool()> &done, int timeoutMs = 10000);

}  // namespace TestSupport
