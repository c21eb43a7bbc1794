#pragma once

#include "Orthova_for_Desktop/Settings/AppInfo.h"
#include "Platform/Published/Published.h"

#include <QList>
#include <QObject>

class AppGroupDefaults;

// The applications in which the user enabled checking, kept in step with the "enabledApps"
// preference, whoever changes it. Lives on the main thread.
class EnabledApps : public QObject {
    Q_OBJECT
public:
    // Loads the list (a first run stores the default list) and follows the preference.
    explicit EnabledApps(AppGroupDefaults &defaults, QObject *parent = nullptr);
    // Over the application group's settings.
    EnabledApps();

    // In the preference's order. Setting it changes only this copy.
    Published<QList<AppInfo>> allEnabled;

    // Adds the identifier (once) or removes it, in the preference and in allEnabled.
    void update(const QString &bundleID, bool isEnabled);

private:
    AppGroupDefaults &m_defaults;
};
