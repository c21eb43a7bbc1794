#include "support/RequiredPrograms.h"

#include "support/NestedCompositor.h"

#include <QFile>
#include <QFileInfo>
#include <QHash>
#include <QLibraryInfo>
#include <QRegularExpression>
#include <QStandardPaths>

#include <gtest/gtest.h>

namespace TestSupport {

namespace {
const QString packageTable = QStringLiteral(ORTHOVA_PROGRAM_PACKAGES);

// Program → package, as the table lists them ("program package", "#" comments).
QHash<QString, QString> programPackages() {
    QHash<QString, QString> packages;
    QFile file(packageTable);
    if (!file.open(QIODevice::ReadOnly | QIODevice::Text))
        return packages;
    static const QRegularExpression space(QStringLiteral("\\s+"));
    while (!file.atEnd()) {
        const QString line = QString::fromUtf8(file.readLine()).section(u'#', 0, 0).trimmed();
        const QStringList fields = line.split(space, Qt::SkipEmptyParts);
        if (fields.size() >= 2)
            packages.insert(fields[0], fields[1]);
    }
    return packages;
}
}  // namespace

void cannotRunWithout(const QString &package, const std::string &why) {
    const std::string message =
        why + ": scripts/install-deps installs it (Debian package " + package.toStdString() + ")";
    if (qEnvironmentVariable("CI") == u"true")
        GTEST_FAIL() << message;
    else
        GTEST_SKIP() << message;
}

bool requirePrograms(const QStringList &programs) {
    for (const QString &program : programs) {
        if (!QStandardPaths::findExecutable(program).isEmpty())
            continue;
        const QString package = programPackages().value(program);
        if (package.isEmpty()) {
            [&] {
                GTEST_FAIL() << program.toStdString() << " is not installed, and " << packageTable.toStdString()
                             << " names no package for it";
            }();
            return false;
        }
        cannotRunWithout(package, program.toStdString() + " is not installed");
        return false;
    }
    return true;
}

bool requireDesktopPrograms() {
    return requirePrograms({QStringLiteral("Xvfb"), QStringLiteral("openbox"), QStringLiteral("dbus-daemon"),
                            QStringLiteral("/usr/libexec/at-spi-bus-launcher")});
}

bool requireWaylandSessionPrograms() { return requireWaylandSessionPrograms(WaylandCompositor::weston); }

bool requireWaylandSessionPrograms(WaylandCompositor compositor) {
    // The outer display, and the seat's input sent to it.
    if (!requirePrograms({QStringLiteral("Xvfb"), QStringLiteral("Xwayland"), QStringLiteral("xdotool")}))
        return false;
    switch (compositor) {
    case WaylandCompositor::weston:
        if (!requirePrograms({QStringLiteral("weston")}))
            return false;
        break;
    case WaylandCompositor::sway:
        // Run as another user where this is root, who lets root's clients in.
        if (!requirePrograms({QStringLiteral("sway"), QStringLiteral("xhost"), QStringLiteral("setpriv"),
                              QStringLiteral("unshare"), QStringLiteral("mount")}))
            return false;
        break;
    case WaylandCompositor::kwin:
        if (!requirePrograms({QStringLiteral("kwin_wayland")}))
            return false;
        break;
    case WaylandCompositor::mutter:
        if (!requirePrograms({QStringLiteral("mutter")}))
            return false;
        break;
    case WaylandCompositor::gnomeShell:
        if (!requirePrograms({QStringLiteral("gnome-shell"), QStringLiteral("gnome-keyring-daemon")}))
            return false;
        break;
    }
    if (!QFileInfo::exists(QLibraryInfo::path(QLibraryInfo::PluginsPath) +
                           QStringLiteral("/platforms/libqwayland-generic.so"))) {
        cannotRunWithout(QStringLiteral("qt6-wayland"), "Qt's Wayland platform is not installed");
        return false;
    }
    return requireDesktopPrograms();
}

bool requireKdeSessionPrograms() { return requirePrograms({QStringLiteral("kwin_x11")}) && requireDesktopPrograms(); }

}  // namespace TestSupport
