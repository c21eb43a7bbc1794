#pragma once

#include "Orthova_for_Desktop/AppGroup/AppInfo.h"

#include <QWidget>

class QLabel;

namespace Orthova {

class Badge;

// The current-application card's head: the application's icon, the name given (with a beta
// badge unless fully supported) and its support line, which says so where the application does
// not show its text. Main thread.
class MBAppCardHeaderView : public QWidget {
public:
    MBAppCardHeaderView(AppInfo app, const QString &name, bool showsText = true, QWidget *parent = nullptr);

    static bool isFullySupported(const QString &bundleID);
    // The support line for an application that does (or does not) show its text.
    void setShowsText(bool showsText);

    QLabel *nameLabel() const { return m_name; }
    QLabel *supportLine() const { return m_supportLine; }
    // Null for a fully supported application.
    Badge *betaBadge() const { return m_badge; }

private:
    bool m_fullySupported;
    QLabel *m_name = nullptr;
    QLabel *m_supportLine = nullptr;
    Badge *m_badge = nullptr;
};

}  // namespace Orthova
