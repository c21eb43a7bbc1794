#pragma once

#include <QRectF>
#include <QWidget>

#include <memory>

class QVariantAnimation;

namespace Orthova {

class WidgetGeometryState;
class WidgetState;

// The transparent, click-through window around the editor that shows the snap points while
// the widget is dragged, and the developer's debug bounds. Where overlays must cover no more
// than they draw (XWayland), it is on the screen only while it draws something. Main thread.
class WidgetSnappingWindow : public QWidget {
    Q_OBJECT

public:
    WidgetSnappingWindow(std::shared_ptr<WidgetState> state, std::shared_ptr<WidgetGeometryState> geometry);
    ~WidgetSnappingWindow() override;

    // Moves the window onto a frame of global space, without animation.
    void setFrame(const QRectF &globalFrame);
    QRectF frame() const { return m_frame; }
    // Shows the window without activating it (there, once it draws something).
    void orderFront();
    // Hides it until the next orderFront.
    void orderOut();

    // The points' opacity now: 0.9 while shown, 0 while hidden, in between while it changes.
    qreal pointsOpacity() const { return m_pointsOpacity; }

protected:
    void paintEvent(QPaintEvent *event) override;
    void showEvent(QShowEvent *event) override;

private:
    void fadePoints(bool shown);
    void applyShapes();
    QRegion drawnRegion() const;
    // Where it may cover nothing it does not draw: on the screen while ordered front and drawing.
    void showWhileDrawing();

    std::shared_ptr<WidgetState> m_state;
    std::shared_ptr<WidgetGeometryState> m_geometry;
    QRectF m_frame;
    qreal m_pointsOpacity = 0;
    QVariantAnimation *m_fade;
    const bool m_showsOnlyWhileDrawing;
    bool m_orderedFront = false;
};

}  // namespace Orthova
