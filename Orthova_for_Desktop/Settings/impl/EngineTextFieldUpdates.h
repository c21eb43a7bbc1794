#pragma once

#include "Orthova_for_Desktop/Seams/ServerType.h"

#include <QCoro/QCoroTask>

#include <functional>

namespace OVCore {
class TextField;
}

namespace Orthova {

// Settings changes that the live engine text fields follow. Called on the main thread; the
// engine work hops to the JSActor, where jobs run in the order they were queued, so the last
// change wins.

// Drops every engine text field: the next check makes new ones from the current settings.
QCoro::Task<void> resetEngineTextFields();
// Runs change on each live engine text field, newest first.
QCoro::Task<void> updateEngineTextFields(std::function<void(OVCore::TextField &)> change);
// After a new server type was stored: the fields are made again for that server, then analytics
// follow it (off for a local or other server, on for the cloud).
QCoro::Task<void> followServerType(ServerType type);

}  // namespace Orthova
