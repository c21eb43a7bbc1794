#pragma once

#include "Orthova_for_Desktop/AppGroup/AppInfo.h"
#include "Platform/Published/Published.h"

#include <QList>
#include <QObject>
#include <QString>

namespace Orthova {

class AppGroupDefaults;

// An application-list preference kept in step with the stored list, whoever changes it: the
// enabled or the blocked applications. Lives on the main thread.
class LiveAppList : public QObject {
    Q_OBJECT
public:
    // What tells one list from the other: its key, log category and readers.
    struct Kind;
    static const Kind enabled;
    static const Kind blocked;

    // Loads the list through the store's typed reader and follows the preference.
    LiveAppList(const Kind &kind, AppGroupDefaults &defaults, QObject *parent = nullptr);

    // In the preference's order. Setting it changes only this copy.
    Platform::Published<QList<AppInfo>> apps;

    // Adds the identifier (once) or removes it, in the preference and in apps.
    void update(const QString &bundleID, bool include);

private:
    const Kind &m_kind;
    AppGroupDefaults &m_defaults;
};

// The applications in which the user enabled checking ("enabledApps"); a first run stores the
// default list.
class EnabledApps : public LiveAppList {
public:
    explicit EnabledApps(AppGroupDefaults &defaults, QObject *parent = nullptr);
    // Over the application group's settings.
    EnabledApps();

    Platform::Published<QList<AppInfo>> &allEnabled = apps;
};

// The applications the user blocked ("blockedApps"); empty when there is none, and nothing is
// stored.
class BlockedApps : public LiveAppList {
public:
    explicit BlockedApps(AppGroupDefaults &defaults, QObject *parent = nullptr);
    // Over the application group's settings.
    BlockedApps();

    Platform::Published<QList<AppInfo>> &allBlocked = apps;
};

}  // namespace Orthova
