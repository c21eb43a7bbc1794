#include "Orthova_for_Desktop/UIKit/CircularProgressView.h"

#include "Orthova_for_Desktop/Assets/Assets.h"
#include "Orthova_for_Desktop/Assets/ColorSymbols.h"

#include <QPainter>

#include <cmath>

namespace Orthova {

using namespace Platform;
using namespace std::chrono_literals;

namespace {
// Repaints while visible; the angle comes from the clock, not from counting frames.
constexpr auto frameInterval = 16ms;
}  // namespace

CircularProgressView::CircularProgressView(double indicatorStart, double indicatorEnd, double rotationDegree,
                                           Seconds animationDuration, QWidget *parent)
    : QWidget(parent),
      m_start(indicatorStart),
      m_end(indicatorEnd),
      m_initialDegree(rotationDegree),
      m_duration(animationDuration) {
    setMaximumSize(side, side);
}

CircularProgressView::~CircularProgressView() {
    if (m_frame)
        TaskClock::shared()->cancel(*m_frame);
}

double CircularProgressView::rotationAfter(Seconds elapsed, Seconds duration, double initialDegree) {
    if (duration <= Seconds::zero() || elapsed < duration)
        return initialDegree;
    return 360.0 * std::fmod((elapsed - duration).count(), duration.count()) / duration.count();
}

double CircularProgressView::rotationDegree() const {
    if (!m_shownAt)
        return m_initialDegree;
    return rotationAfter(TaskClock::shared()->now() - *m_shownAt, m_duration, m_initialDegree);
}

void CircularProgressView::paintEvent(QPaintEvent *) {
    const qreal extent = std::min(width(), height());
    const QRectF circle = QRectF((width() - extent) / 2, (height() - extent) / 2, extent, extent)
                              .adjusted(lineWidth / 2, lineWidth / 2, -lineWidth / 2, -lineWidth / 2);
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.translate(circle.center());
    painter.rotate(rotationDegree());  // clockwise on screen
    painter.translate(-circle.center());
    painter.setPen(QPen(Assets::color(Colors::brandBold()), lineWidth, Qt::SolidLine, Qt::RoundCap, Qt::MiterJoin));
    // Qt counts angles anticlockwise in sixteenths of a degree, from 3 o'clock.
    painter.drawArc(circle, int(std::lround(-m_start * 360 * 16)), int(std::lround(-(m_end - m_start) * 360 * 16)));
}

void CircularProgressView::showEvent(QShowEvent *event) {
    m_shownAt = TaskClock::shared()->now();
    scheduleFrame();
    QWidget::showEvent(event);
}

void CircularProgressView::hideEvent(QHideEvent *event) {
    if (m_frame)
        TaskClock::shared()->cancel(*m_frame);
    m_frame.reset();
    m_shownAt.reset();
    QWidget::hideEvent(event);
}

void CircularProgressView::scheduleFrame() {
    if (m_frame)
        TaskClock::shared()->cancel(*m_frame);
    m_frame = TaskClock::shared()->schedule(frameInterval, this, [this] {
        m_frame.reset();
        update();
        if (isVisible())
            scheduleFrame();
    });
}

}  // namespace Orthova

#include "moc_CircularProgressView.cpp"
