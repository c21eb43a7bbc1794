#include "Platform/Screens/QtScreenSource.h"

#include "Platform/Screens/ScreenExtensions.h"

#include <QGuiApplication>

namespace Platform {

std::shared_ptr<ScreenSource> ScreenSource::makeStandIn() { return std::make_shared<QtScreenSource>(); }

QtScreenSource::QtScreenSource() {
    if (!qGuiApp)
        return;
    // The source may be made on any thread first; Qt's signals arrive on the main thread.
    moveToThread(qGuiApp->thread());
    connect(qGuiApp, &QGuiApplication::screenAdded, this, [this](QScreen *screen) {
        follow(screen);
        refresh();
    });
    // Qt 6 drops the screen from its list before this signal, Qt 5 after: leave it out either way.
    connect(qGuiApp, &QGuiApplication::screenRemoved, this, [this](QScreen *screen) { refresh(screen); });
    connect(qGuiApp, &QGuiApplication::primaryScreenChanged, this, [this] { refresh(); });
    for (QScreen *screen : QGuiApplication::screens())
        follow(screen);
    refresh();
}

QList<ScreenDescription> QtScreenSource::screens() const {
    const QMutexLocker lock(&m_mutex);
    return m_screens;
}

void QtScreenSource::reserveUntoldPanels(QMargins panels) {
    m_untoldPanels = panels;
    refresh();
}

void QtScreenSource::follow(QScreen *screen) {
    connect(screen, &QScreen::geometryChanged, this, [this] { refresh(); });
    connect(screen, &QScreen::availableGeometryChanged, this, [this] { refresh(); });
    connect(screen, &QScreen::refreshRateChanged, this, [this] { refresh(); });
}

void QtScreenSource::refresh(const QScreen *leaving) {
    const QScreen *primary = QGuiApplication::primaryScreen();
    QList<ScreenDescription> list;
    for (QScreen *screen : QGuiApplication::screens()) {
        if (screen == leaving)
            continue;
        ScreenDescription description{screen->name(),
                                      screen->geometry(),
                                      screen == primary,
                                      screen->devicePixelRatio(),
                                      screen->refreshRate(),
                                      displayID(screen).value_or(0),
                                      screen,
                                      screen->availableGeometry()};
        if (description.availableGeometry == description.geometry)
            description.availableGeometry = description.geometry.marginsRemoved(m_untoldPanels);
        if (description.isPrimary)
            list.prepend(std::move(description));
        else
            list.append(std::move(description));
    }
    {
        const QMutexLocker lock(&m_mutex);
        m_screens = list;
    }
    Q_EMIT screensChanged();
}

}  // namespace Platform

#include "moc_QtScreenSource.cpp"
