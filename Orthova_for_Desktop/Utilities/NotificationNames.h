#pragma once

#include <QString>

namespace Orthova {

// Names of the notices the program posts. "killLauncher", "login" and "logout" go to other
// programs of the user; nothing in this program observes them. The other three stay within
// the process (NotificationCenter).
struct NotificationName {
    static const QString &killLauncher();
    static const QString &login();
    static const QString &logout();
    static const QString &shouldLogout();
    static const QString &accessibilityPermissionsChanged();
    static const QString &menubarPopoverOpened();
};

}  // namespace Orthova
