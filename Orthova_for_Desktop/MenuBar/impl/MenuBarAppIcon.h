#pragma once

#include "Orthova_for_Desktop/AppGroup/AppInfo.h"

#include <QIcon>
#include <QWidget>

namespace Orthova {

// An application's icon in a popover card: side × side, in a rounded rectangle (radius a fifth
// of the side) with a soft black shadow below right; empty when the application has no icon.
// Main thread.
class MenuBarAppIcon : public QWidget {
public:
    MenuBarAppIcon(const AppInfo &app, int side, QWidget *parent = nullptr);

    bool hasIcon() const { return !m_icon.isNull(); }

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    QIcon m_icon;
    int m_side;
};

}  // namespace Orthova
