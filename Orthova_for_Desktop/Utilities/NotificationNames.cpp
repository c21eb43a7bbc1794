#include "Orthova_for_Desktop/Utilities/NotificationNames.h"

namespace Orthova {

const QString &NotificationName::killLauncher() {
    static const QString name = QStringLiteral("killLauncher");
    return name;
}

const QString &NotificationName::login() {
    static const QString name = QStringLiteral("login");
    return name;
}

const QString &NotificationName::logout() {
    static const QString name = QStringLiteral("logout");
    return name;
}

const QString &NotificationName::shouldLogout() {
    static const QString name = QStringLiteral("shouldLogout");
    return name;
}

const QString &NotificationName::accessibilityPermissionsChanged() {
    static const QString name = QStringLiteral("accessibilityPermissionsChanged");
    return name;
}

const QString &NotificationName::menubarPopoverOpened() {
    static const QString name = QStringLiteral("menubarPopoverOpened");
    return name;
}

}  // namespace Orthova
