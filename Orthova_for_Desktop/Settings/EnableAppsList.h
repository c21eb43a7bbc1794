#pragma once

#include "Orthova_for_Desktop/AppGroup/AppInfo.h"

#include <QList>
#include <QWidget>

#include <memory>

class QAbstractButton;
class QVBoxLayout;

namespace Orthova {

class EnabledApps;
class EnableAppsListRow;

// The card of installed applications that checking can run in, each with its switch, and a
// button that turns them all on or off. The settings page shows it with its information
// footer; onboarding without.
class EnableAppsList : public QWidget {
public:
    EnableAppsList(std::shared_ptr<EnabledApps> enabledApps, bool showAdditionalInfo, QWidget *parent = nullptr);
    ~EnableAppsList() override;

    // The installed default applications and the installed enabled ones, each once, in list
    // order. Recomputed on every call.
    QList<AppInfo> apps() const;
    static QList<AppInfo> apps(const QList<AppInfo> &allEnabled);
    // Whether the stored enabled list holds every listed application (true when none is listed).
    bool areAllAppsEnabled() const;
    void toggleAllApps();

    QAbstractButton *allButton() const { return m_allButton; }
    QList<EnableAppsListRow *> rows() const;

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    void scheduleRebuild();
    void rebuild();

    std::shared_ptr<EnabledApps> m_enabledApps;
    QAbstractButton *m_allButton;
    QVBoxLayout *m_rows;
    bool m_rebuildScheduled = false;
};

}  // namespace Orthova
