#pragma once

#include <QString>

class QProcess;

namespace TestSupport {

// Starts a bus of the test's own in daemon (dbus-daemon with the session bus's rules, where any
// name may be owned, and the standard folders' services but the desktop portal's); its address
// once it listens, or an empty text. Stop it with stopProcess.
QString startPrivateBus(QProcess &daemon);

}  // namespace TestSupport
