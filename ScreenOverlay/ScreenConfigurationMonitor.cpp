#include "ScreenOverlay/ScreenConfigurationMonitor.h"

#include <QGuiApplication>

namespace ScreenOverlay {

ScreenConfigurationMonitor &ScreenConfigurationMonitor::shared() {
    static auto *monitor = new ScreenConfigurationMonitor;
    return *monitor;
}

ScreenConfigurationMonitor::ScreenConfigurationMonitor()
    : screens(currentScreens(), Platform::Publication::everyAssignment) {
    connect(qGuiApp, &QGuiApplication::screenAdded, this, [this](QScreen *screen) {
        follow(screen);
        screenDidChange();
    });
    connect(qGuiApp, &QGuiApplication::screenRemoved, this, &ScreenConfigurationMonitor::screenDidChange);
    connect(qGuiApp, &QGuiApplication::primaryScreenChanged, this, &ScreenConfigurationMonitor::screenDidChange);
    for (QScreen *screen : QGuiApplication::screens())
        follow(screen);
}

QList<QScreen *> ScreenConfigurationMonitor::currentScreens() {
    QList<QScreen *> list = QGuiApplication::screens();
    if (QScreen *primary = QGuiApplication::primaryScreen(); primary && list.removeOne(primary))
        list.prepend(primary);
    return list;
}

void ScreenConfigurationMonitor::follow(QScreen *screen) {
    connect(screen, &QScreen::geometryChanged, this, &ScreenConfigurationMonitor::screenDidChange);
}

void ScreenConfigurationMonitor::screenDidChange() {
    // Qt reports a removal before the screen leaves its list; read the list once it has.
    QMetaObject::invokeMethod(
        this, [this] { screens.set(currentScreens()); }, Qt::QueuedConnection);
}

}  // namespace ScreenOverlay
