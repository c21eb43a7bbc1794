#pragma once

#include "Platform/Published/Published.h"
#include "Platform/Screens/ScreenSource.h"
#include "Platform/ServiceSlots/ServiceSlot.h"

#include <QList>
#include <QObject>
#include <QPointF>
#include <QRectF>

#include <memory>
#include <optional>

namespace Orthova {

// From accessibility space (flipped screen coordinates) into a display's own coordinates:
// x' = scale × (x + offsetX), y' = scale × (y + offsetY).
struct DisplayConversion {
    qreal scale = 1;
    qreal offsetX = 0;
    qreal offsetY = 0;

    QPointF map(QPointF point) const;
    QRectF map(const QRectF &rect) const;

    friend bool operator==(const DisplayConversion &, const DisplayConversion &) = default;
};

// The display that shows the focused element.
struct FocusDisplayGeometry {
    // The display's frame in accessibility space.
    QRectF displayFrame;
    DisplayConversion conversion;

    friend bool operator==(const FocusDisplayGeometry &, const FocusDisplayGeometry &) = default;
};

// Where the focused element lies: on which display, and its frame. Main thread.
class FocusElementGeometry : public QObject, public Platform::SharedService<FocusElementGeometry> {
    Q_OBJECT

public:
    // The real object, idle until start(): the program installs none.
    static std::shared_ptr<FocusElementGeometry> makeStandIn();

    // Present while the focus frame's centre lies on a screen; equal values are not republished.
    Platform::Published<std::optional<FocusDisplayGeometry>> focusDisplayGeometry;
    // The focused editor's frame, in accessibility space.
    Platform::Published<std::optional<QRectF>> editorBounds;

    // Takes the focus frame (accessibility space; nothing without a focus) against the screens.
    void update(const std::optional<QRectF> &focusFrame, const QList<Platform::ScreenDescription> &screens);
    // Follows AXMonitor's focused element, its frame changes, the host window's moves and the
    // end of a window drag.
    void start();

private:
    void focusFrameChanged();
    bool m_started = false;
};

}  // namespace Orthova
