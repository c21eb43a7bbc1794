#pragma once

#include <QIcon>
#include <QList>
#include <QSet>
#include <QString>

#include <cstddef>
#include <functional>
#include <optional>

namespace Orthova {

// A host application, named by its bundle identifier; two are the same application when
// their identifiers are equal. Everything else is worked out from the identifier on each
// call, from the built-in table of known applications and the installed applications.
// Safe to use from any thread, except icon(), which needs the GUI thread.
struct AppInfo {
    // One installed Linux program of an application, as its desktop entry shows it.
    struct InstalledProgram {
        QString name;
        QIcon icon;
        // The desktop entry that starts it.
        QString desktopFile;

        friend bool operator==(const InstalledProgram &a, const InstalledProgram &b) {
            return a.desktopFile == b.desktopFile;
        }
    };

    QString bundleID;

    // The name shown to the user: for a known application the name of the first of its programs
    // that is installed (docs/APPLICATIONS.md), else the table's.
    QString localizedName() const;
    // A name that does not depend on the user's language: the table's, else the installed
    // application's own, else the identifier itself (logged).
    QString normalizedName() const;
    // Sort rank in application lists, higher first; 0 for most applications.
    int priority() const;
    // The installed application's icon; nothing when it is not installed.
    std::optional<QIcon> icon() const;
    // The application's installed programs, most typical first: the Linux programs that stand in
    // for a known application, else the one its identifier names; empty when none is installed.
    // Names fall back to localizedName(), icons to a generic one (none while the entry's file is
    // missing). GUI thread.
    QList<InstalledProgram> installedPrograms() const;
    // "AppInfo(bundleID: \"…\")", for log lines.
    QString description() const;

    // The 92 known applications, in table order.
    static const QList<AppInfo> &allKnown();
    // The applications that are never enabled and never checked: those of the table, and
    // the Linux programs of the same kinds.
    static const QSet<AppInfo> &neverEnabled();
    // The known applications that are not in neverEnabled: the enabled list of a new user.
    static const QList<AppInfo> &defaultEnabled();
    // The installed known applications in table order (the product family's, the file
    // manager and the system settings never count), as ApplicationLocator::shared() finds
    // them. A scan is reused for an hour of TaskClock's wall time unless it found nothing or
    // another locator was installed since; concurrent callers wait for one scan.
    static QList<AppInfo> allInstalledKnown();
    // For a known application, whether allInstalledKnown holds it; otherwise asks afresh.
    static bool isInstalled(const QString &bundleID);
    // Up to six applications the onboarding offers to enable.
    static QList<AppInfo> suggestedApps();

    friend bool operator==(const AppInfo &a, const AppInfo &b) { return a.bundleID == b.bundleID; }
};

std::size_t qHash(const AppInfo &app, std::size_t seed = 0) noexcept;

}  // namespace Orthova

template <>
struct std::hash<Orthova::AppInfo> {
    std::size_t operator()(const Orthova::AppInfo &app) const noexcept;
};
