#include "Orthova_for_Desktop/FloatingWidget/WidgetSnappingWindow.h"

#include "Orthova_for_Desktop/Assets/Assets.h"
#include "Orthova_for_Desktop/Assets/ColorSymbols.h"
#include "Orthova_for_Desktop/FloatingWidget/State/WidgetGeometryState.h"
#include "Orthova_for_Desktop/FloatingWidget/State/WidgetState.h"
#include "Orthova_for_Desktop/FloatingWidget/WidgetSnapping.h"
#include "Platform/OverlayWindows/OverlayWindow.h"
#include "Platform/OverlayWindows/TranslucentWindow.h"
#include "ScreenOverlay/ScreenInfo.h"

#include <QPainter>
#include <QPainterPath>
#include <QVariantAnimation>
#include <QWindow>

namespace Orthova {

namespace {
constexpr qreal shownPointsOpacity = 0.9;
constexpr int pointsFadeMilliseconds = 240;
constexpr qreal snapDotSize = 8;

// The capsule of one point: the widget's plate for the target, a dot for the others.
QRectF snapPointRect(QPointF position, bool isTarget, QSizeF widgetSize) {
    const QSizeF size = isTarget && !widgetSize.isEmpty() ? widgetSize : QSizeF(snapDotSize, snapDotSize);
    return QRectF(position - QPointF(size.width() / 2, size.height() / 2), size);
}

QPainterPath snappingWindowCapsule(const QRectF &rect) {
    QPainterPath path;
    const qreal radius = std::min(rect.width(), rect.height()) / 2;
    path.addRoundedRect(rect, radius, radius);
    return path;
}
}  // namespace

WidgetSnappingWindow::WidgetSnappingWindow(std::shared_ptr<WidgetState> state,
                                           std::shared_ptr<WidgetGeometryState> geometry)
    : m_state(std::move(state)),
      m_geometry(std::move(geometry)),
      m_fade(new QVariantAnimation(this)),
      m_showsOnlyWhileDrawing(!Platform::overlaysLetClicksThroughEverywhere()) {
    setObjectName(QStringLiteral("WidgetSnappingWindow"));
    Platform::makeOverlayWindow(*this);
    m_fade->setDuration(pointsFadeMilliseconds);
    m_fade->setEasingCurve(QEasingCurve::InOutQuad);
    connect(m_fade, &QVariantAnimation::valueChanged, this, [this](const QVariant &value) {
        m_pointsOpacity = value.toReal();
        applyShapes();
        update();
    });
    const auto redraw = [this](const auto &) {
        applyShapes();
        update();
    };
    m_state->showSnappingPoints.subscribe(this, [this](bool shown) { fadePoints(shown); });
    m_state->snapTargetIndex.subscribe(this, redraw);
    m_state->showDebugBounds.subscribe(this, redraw);
    m_geometry->editorFrame.subscribe(this, redraw);
    m_geometry->screenFrame.subscribe(this, redraw);
    m_geometry->widgetSize.subscribe(this, redraw);
}

WidgetSnappingWindow::~WidgetSnappingWindow() = default;

void WidgetSnappingWindow::setFrame(const QRectF &globalFrame) {
    m_frame = globalFrame;
    setGeometry(ScreenOverlay::qtRectFromGlobal(globalFrame).toAlignedRect());
    applyShapes();
    update();
}

void WidgetSnappingWindow::orderFront() {
    m_orderedFront = true;
    if (m_showsOnlyWhileDrawing && drawnRegion().isEmpty())
        return;
    show();
    raise();
}

void WidgetSnappingWindow::orderOut() {
    m_orderedFront = false;
    hide();
}

void WidgetSnappingWindow::showWhileDrawing() {
    if (!m_showsOnlyWhileDrawing || !m_orderedFront)
        return;
    if (drawnRegion().isEmpty()) {
        hide();
    } else if (!isVisible()) {
        show();
        raise();
    }
}

void WidgetSnappingWindow::fadePoints(bool shown) {
    const qreal target = shown ? shownPointsOpacity : 0;
    m_fade->stop();
    if (!isVisible()) {
        m_pointsOpacity = target;
        applyShapes();
        return;
    }
    m_fade->setStartValue(m_pointsOpacity);
    m_fade->setEndValue(target);
    m_fade->start();
}

void WidgetSnappingWindow::paintEvent(QPaintEvent *) {
    QPainter painter(this);
    painter.setCompositionMode(QPainter::CompositionMode_Source);
    painter.fillRect(rect(), Qt::transparent);
    painter.setCompositionMode(QPainter::CompositionMode_SourceOver);
    painter.setRenderHint(QPainter::Antialiasing);
    if (m_state->showDebugBounds.value()) {
        // A developer's outline along the window's edge, in a colour no design uses.
        QColor debug(Qt::blue);
        debug.setAlphaF(0.7);
        painter.setPen(QPen(debug, 1));
        painter.drawRect(QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5));
    }
    if (m_pointsOpacity <= 0)
        return;
    const QList<QRectF> points =
        WidgetSnapping::snapPoints(m_geometry->editorFrame.value(), m_geometry->screenFrame.value());
    const QList<QPointF> positions = WidgetSnapping::snapPointPositions(points, m_frame);
    const std::int64_t target = m_state->snapTargetIndex.value();
    const QSizeF widgetSize = m_geometry->widgetSize.value();
    QColor fill = palette().color(QPalette::Highlight);
    // A shaped window shows only what is painted at half alpha or more.
    const Platform::TranslucentWindow *translucent = Platform::TranslucentWindow::of(*this);
    fill.setAlphaF(translucent && translucent->isShaped() ? 1.0 : 0.5);
    QColor border = Assets::color(Colors::staticLight());
    for (int index = 0; index < positions.size(); ++index) {
        const bool isTarget = index == target;
        const QPainterPath capsule = snappingWindowCapsule(snapPointRect(positions[index], isTarget, widgetSize));
        painter.setOpacity(m_pointsOpacity * (isTarget ? 1.0 : 0.9));
        painter.fillPath(capsule, fill);
        border.setAlphaF(isTarget ? 0.8 : 1.0);
        painter.strokePath(capsule, QPen(border, 1));
    }
}

void WidgetSnappingWindow::showEvent(QShowEvent *event) {
    QWidget::showEvent(event);
    applyShapes();
}

QRegion WidgetSnappingWindow::drawnRegion() const {
    QRegion region;
    if (m_state->showDebugBounds.value())
        region += QRegion(rect()).subtracted(QRegion(rect().adjusted(1, 1, -1, -1)));
    if (m_pointsOpacity <= 0)
        return region;
    const QList<QPointF> positions = WidgetSnapping::snapPointPositions(
        WidgetSnapping::snapPoints(m_geometry->editorFrame.value(), m_geometry->screenFrame.value()), m_frame);
    for (int index = 0; index < positions.size(); ++index)
        region +=
            snapPointRect(positions[index], index == m_state->snapTargetIndex.value(), m_geometry->widgetSize.value())
                .adjusted(-1, -1, 1, 1)
                .toAlignedRect();
    return region;
}

void WidgetSnappingWindow::applyShapes() {
    showWhileDrawing();
    // Without a compositor the clear parts would show black: only what is drawn there is shown.
    if (Platform::TranslucentWindow *translucent = Platform::TranslucentWindow::of(*this))
        translucent->setPaintableAreas(drawnRegion());
    if (QWindow *window = windowHandle())
        Platform::setInputRegion(*window, QRegion());
}

}  // namespace Orthova

#include "moc_WidgetSnappingWindow.cpp"
