#pragma once

#include "Platform/Published/Published.h"

#include <QList>
#include <QObject>
#include <QScreen>

#include <memory>

namespace ScreenOverlay {

// The screens as Qt lists them, the primary first, refreshed in a main-thread task after
// each change of the configuration (a screen added or removed, the primary or a geometry
// changed). Main thread.
class ScreenConfigurationMonitor : public QObject {
    Q_OBJECT

public:
    // Made on first use, kept for the process.
    static ScreenConfigurationMonitor &shared();

    ScreenConfigurationMonitor();

    // Every refresh is published: after a geometry change the list is the same, but its
    // readers must look again.
    Platform::Published<QList<QScreen *>> screens;

    // Qt's screens with the primary moved to the front.
    static QList<QScreen *> currentScreens();

private:
    void follow(QScreen *screen);
    void screenDidChange();
};

}  // namespace ScreenOverlay
