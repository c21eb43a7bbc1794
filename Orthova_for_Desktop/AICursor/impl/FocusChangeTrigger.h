#pragma once

#include <QObject>

#include <functional>

namespace Orthova {

// Calls tick, queued on the context's thread, for each focus the accessibility monitor
// publishes that differs from the one before (the monitor publishes every assignment), until
// the context is destroyed.
void onFocusChange(QObject *context, std::function<void()> tick);

}  // namespace Orthova
