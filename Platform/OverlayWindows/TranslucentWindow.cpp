#include "Platform/OverlayWindows/TranslucentWindow.h"

#include "Platform/OverlayWindows/OverlaySurface.h"
#include "Platform/OverlayWindows/PaintedPixels.h"
#include "Platform/Tasks/ThreadContext.h"

#include <QBackingStore>
#include <QEvent>
#include <QImage>
#include <QWidget>
#include <QWindow>
#include <QtMath>

#include <utility>

namespace Platform {

namespace {
// A logical rectangle in the device pixels it touches.
QRect pixelsOf(const QRect &logical, qreal ratio) {
    return QRect(QPoint(qFloor(logical.left() * ratio), qFloor(logical.top() * ratio)),
                 QPoint(qCeil((logical.right() + 1) * ratio) - 1, qCeil((logical.bottom() + 1) * ratio) - 1));
}
}  // namespace

TranslucentWindow::TranslucentWindow(QWidget &window) : QObject(&window), m_window(window) {
    setObjectName(QStringLiteral("TranslucentWindow"));
    window.setAttribute(Qt::WA_TranslucentBackground);
    window.installEventFilter(this);
}

TranslucentWindow &TranslucentWindow::attach(QWidget &window) {
    if (TranslucentWindow *attached = of(window))
        return *attached;
    return *new TranslucentWindow(window);
}

TranslucentWindow *TranslucentWindow::of(const QWidget &window) {
    return window.findChild<TranslucentWindow *>(QString(), Qt::FindDirectChildrenOnly);
}

void TranslucentWindow::setPaintableAreas(std::optional<QRegion> areas) {
    if (areas == m_areas)
        return;
    m_areas = std::move(areas);
    // Read from a render, a turn of the loop later: the areas change before their content paints,
    // and a window shaped to nothing gets no expose and so paints nothing that could be read.
    if (m_shaped && m_window.isVisible())
        scheduleShape();
}

bool TranslucentWindow::eventFilter(QObject *watched, QEvent *event) {
    switch (event->type()) {
    case QEvent::Show:
        if (watched == &m_window)
            prepareShow();
        break;
    // A paint reaches the backing store through either; the expose paints the first frame.
    case QEvent::UpdateRequest:
    case QEvent::Expose:
        if (m_shaped && !m_painting && m_window.isVisible()) {
            paintThenShape(watched, event);
            return true;
        }
        break;
    default:
        break;
    }
    return false;
}

void TranslucentWindow::prepareShow() {
    followNativeWindow();
    const bool shaped = !OverlaySurface::shared()->hasCompositingManager();
    if (shaped != m_shaped) {
        m_shaped = shaped;
        Q_EMIT shapedChanged(shaped);
    }
    if (shaped) {
        // Before the window is mapped: it never shows a frame with black where it is clear.
        shapeFromRender();
    } else if (m_shape) {
        // A compositing manager started since the window was last shaped.
        if (QWindow *window = m_window.windowHandle())
            OverlaySurface::shared()->setBoundingRegion(*window, std::nullopt);
        m_shape.reset();
    }
}

void TranslucentWindow::followNativeWindow() {
    QWindow *window = m_window.windowHandle();
    if (window == m_followed)
        return;
    if (m_followed)
        m_followed->removeEventFilter(this);
    m_followed = window;
    if (window)
        window->installEventFilter(this);
}

void TranslucentWindow::paintThenShape(QObject *receiver, QEvent *event) {
    m_painting = true;
    receiver->event(event);
    m_painting = false;
    shapeFromBackingStore();
}

QRegion TranslucentWindow::readAreas() const {
    const QRegion window(m_window.rect());
    return m_areas ? m_areas->intersected(window) : window;
}

void TranslucentWindow::shapeFromRender() {
    const QRegion areas = readAreas();
    const QRect bounds = areas.boundingRect();
    if (bounds.isEmpty()) {
        apply(QRegion());
        return;
    }
    const qreal ratio = m_window.devicePixelRatioF();
    QImage image(pixelsOf(QRect(QPoint(), bounds.size()), ratio).size(), QImage::Format_ARGB32_Premultiplied);
    image.setDevicePixelRatio(ratio);
    image.fill(Qt::transparent);
    m_window.render(&image, QPoint(), areas, QWidget::DrawChildren);
    apply(logicalRegion(paintedPixels(image, image.rect()), ratio).translated(bounds.topLeft()).intersected(areas));
}

void TranslucentWindow::shapeFromBackingStore() {
    QBackingStore *store = m_window.backingStore();
    QPaintDevice *device = store ? store->paintDevice() : nullptr;
    // Only a raster backing store with alpha tells what is clear; without one the widgets are
    // rendered again instead.
    const auto *image = device && device->devType() == QInternal::Image ? static_cast<const QImage *>(device) : nullptr;
    if (!image || !image->hasAlphaChannel()) {
        shapeFromRender();
        return;
    }
    const qreal ratio = image->devicePixelRatio();
    const QRegion areas = readAreas();
    QRegion pixels;
    for (const QRect &area : areas)
        pixels += paintedPixels(*image, pixelsOf(area, ratio));
    apply(logicalRegion(pixels, ratio).intersected(areas));
}

void TranslucentWindow::scheduleShape() {
    if (std::exchange(m_shapeScheduled, true))
        return;
    queueOn(this, [this] {
        m_shapeScheduled = false;
        if (m_shaped && m_window.isVisible())
            shapeFromRender();
    });
}

void TranslucentWindow::apply(const QRegion &shape) {
    QWindow *window = m_window.windowHandle();
    // Equal regions can be made of other rectangles: only a change of what is covered counts.
    if (!window || (m_shape && (shape ^ *m_shape).isEmpty()))
        return;
    OverlaySurface::shared()->setBoundingRegion(*window, shape);
    m_shape = shape;
}

}  // namespace Platform

#include "moc_TranslucentWindow.cpp"
