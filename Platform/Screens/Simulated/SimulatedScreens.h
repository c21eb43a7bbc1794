#pragma once

#include "Platform/Screens/ScreenSource.h"

namespace Platform {

// Screens set by hand for tests: any number, anywhere, without a display. Main thread.
class SimulatedScreens final : public ScreenSource {
    Q_OBJECT

public:
    // Screens named "screen-1", … with these geometries, the first being the primary.
    static std::shared_ptr<SimulatedScreens> withGeometries(const QList<QRect> &geometries);

    QList<ScreenDescription> screens() const override;

    // Replaces the list (primary first; isPrimary is set from the order, a null available
    // geometry becomes the geometry) and announces it.
    void setScreens(QList<ScreenDescription> screens);
    // Changes, adds (at the end) or removes one screen by name and announces it. A screen's
    // available geometry is its geometry until setAvailableGeometry insets it.
    void setGeometry(const QString &name, const QRect &geometry);
    void setAvailableGeometry(const QString &name, const QRect &availableGeometry);
    void addScreen(const QString &name, const QRect &geometry);
    void removeScreen(const QString &name);
    // Moves the named screen to the front.
    void makePrimary(const QString &name);

private:
    QList<ScreenDescription> m_screens;
};

}  // namespace Platform
