#include "Platform/Screens/Simulated/SimulatedScreens.h"

#include <algorithm>

namespace Platform {

namespace {
ScreenDescription named(const QString &name, const QRect &geometry) {
    ScreenDescription screen;
    screen.name = name;
    screen.geometry = geometry;
    screen.availableGeometry = geometry;
    return screen;
}
}  // namespace

std::shared_ptr<SimulatedScreens> SimulatedScreens::withGeometries(const QList<QRect> &geometries) {
    auto source = std::make_shared<SimulatedScreens>();
    QList<ScreenDescription> list;
    for (const QRect &geometry : geometries)
        list.append(named(QStringLiteral("screen-%1").arg(list.size() + 1), geometry));
    source->setScreens(std::move(list));
    return source;
}

QList<ScreenDescription> SimulatedScreens::screens() const { return m_screens; }

void SimulatedScreens::setScreens(QList<ScreenDescription> screens) {
    for (qsizetype index = 0; index < screens.size(); ++index) {
        screens[index].isPrimary = index == 0;
        if (screens[index].availableGeometry.isNull())
            screens[index].availableGeometry = screens[index].geometry;
    }
    m_screens = std::move(screens);
    Q_EMIT screensChanged();
}

void SimulatedScreens::setGeometry(const QString &name, const QRect &geometry) {
    QList<ScreenDescription> list = m_screens;
    for (ScreenDescription &screen : list) {
        if (screen.name == name)
            screen.geometry = screen.availableGeometry = geometry;
    }
    setScreens(std::move(list));
}

void SimulatedScreens::setAvailableGeometry(const QString &name, const QRect &availableGeometry) {
    QList<ScreenDescription> list = m_screens;
    for (ScreenDescription &screen : list) {
        if (screen.name == name)
            screen.availableGeometry = availableGeometry;
    }
    setScreens(std::move(list));
}

void SimulatedScreens::addScreen(const QString &name, const QRect &geometry) {
    QList<ScreenDescription> list = m_screens;
    list.append(named(name, geometry));
    setScreens(std::move(list));
}

void SimulatedScreens::removeScreen(const QString &name) {
    QList<ScreenDescription> list = m_screens;
    list.removeIf([&name](const ScreenDescription &screen) { return screen.name == name; });
    setScreens(std::move(list));
}

void SimulatedScreens::makePrimary(const QString &name) {
    QList<ScreenDescription> list = m_screens;
    const auto found = std::ranges::find(list, name, &ScreenDescription::name);
    if (found != list.end())
        std::rotate(list.begin(), found, found + 1);
    setScreens(std::move(list));
}

}  // namespace Platform

#include "moc_SimulatedScreens.cpp"
