#pragma once

#include "Platform/ServiceSlots/ServiceSlot.h"

#include <QList>
#include <QObject>
#include <QPointer>
#include <QRect>
#include <QScreen>
#include <QString>

#include <memory>
#include <optional>

namespace Platform {

// One screen as the desktop describes it, in Qt's global coordinates (logical pixels).
struct ScreenDescription {
    // Stays the same while the screen is connected, so a screen that moves is still the same.
    QString name;
    QRect geometry;
    bool isPrimary = false;
    qreal devicePixelRatio = 1;
    // Frames a second; 0 when it is not known.
    qreal refreshRate = 0;
    // The X11 RandR output (displayID); 0 when it is not known.
    quint32 id = 0;
    // Qt's screen; null for a simulated one.
    QPointer<QScreen> screen;
    // The geometry less the panels and docks the desktop reserves.
    QRect availableGeometry;

    friend bool operator==(const ScreenDescription &a, const ScreenDescription &b) {
        return a.name == b.name && a.geometry == b.geometry && a.isPrimary == b.isPrimary &&
               a.devicePixelRatio == b.devicePixelRatio && a.refreshRate == b.refreshRate && a.id == b.id &&
               a.screen.data() == b.screen.data() && a.availableGeometry == b.availableGeometry;
    }
};

// The one screen list: Qt's screens (the stand-in, right wherever the program runs, offscreen
// included) or simulated ones that tests install. Read on the main thread; the primary's
// geometry may be asked from any thread.
class ScreenSource : public QObject, public SharedService<ScreenSource> {
    Q_OBJECT

public:
    // A QtScreenSource (defined beside it).
    static std::shared_ptr<ScreenSource> makeStandIn();

    // The screens now, the primary first; none without a QGuiApplication.
    virtual QList<ScreenDescription> screens() const = 0;

    // The first screen; nothing when there is none.
    std::optional<ScreenDescription> primary() const;
    // The primary's geometry; an empty rectangle at (0, 0) without one.
    QRect primaryGeometry() const;

Q_SIGNALS:
    // A screen was added or removed, or the primary, a screen's geometry, its available geometry or its refresh rate
    // changed; screens() already answers with the new list.
    void screensChanged();
};

}  // namespace Platform
