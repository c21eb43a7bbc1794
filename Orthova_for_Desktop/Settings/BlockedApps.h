#pragma once

#include "Orthova_for_Desktop/Settings/AppInfo.h"
#include "Platform/Published/Published.h"

#include <QList>
#include <QObject>

class AppGroupDefaults;

// The applications the user blocked, kept in step with the "blockedApps" preference,
// whoever changes it. Lives on the main thread.
class BlockedApps : public QObject {
    Q_OBJECT
public:
    // Loads the list (empty when there is none; nothing is stored) and follows the preference.
    explicit BlockedApps(AppGroupDefaults &defaults, QObject *parent = nullptr);
    // Over the application group's settings.
    BlockedApps();

    // In the preference's order. Setting it changes only this copy.
    Published<QList<AppInfo>> allBlocked;

    // Adds the identifier (once) or removes it, in the preference and in allBlocked.
    void update(const QString &bundleID, bool isBlocked);

private:
    AppGroupDefaults &m_defaults;
};
