#include "Orthova_for_Desktop/AITools/SkeletonLoadingView.h"

#include "Orthova_for_Desktop/Assets/Assets.h"
#include "Orthova_for_Desktop/Assets/ColorSymbols.h"

#include "Orthova_for_Desktop/Utilities/WidgetExtensions.h"

#include <QEasingCurve>
#include <QLinearGradient>
#include <QPainter>
#include <QPainterPath>

#include <algorithm>
#include <cmath>

namespace Orthova {

using namespace Platform;

SkeletonLoadingView::SkeletonLoadingView(QWidget *parent) : SkeletonLoadingView(Style(), parent) {}

SkeletonLoadingView::SkeletonLoadingView(Style style, QWidget *parent) : QWidget(parent), m_style(style) {
    m_style.elements = std::max(1, m_style.elements);
    setAttribute(Qt::WA_TransparentForMouseEvents);
    setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Expanding);
}

SkeletonLoadingView::~SkeletonLoadingView() { stopFrames(); }

QList<QRectF> SkeletonLoadingView::barRects(const Style &style, QSizeF size) {
    QList<QRectF> bars;
    const qreal width = std::max<qreal>(0, size.width() - padding.left() - padding.right());
    const int count = std::max(1, style.elements);
    qreal y = padding.top();
    for (int bar = 0; bar < count; ++bar) {
        const bool last = bar == count - 1;
        const qreal barWidth = last && style.shortLastElement ? std::min(shortLastElementWidth, width) : width;
        bars.append(QRectF(padding.left(), y, barWidth, style.elementHeight));
        y += style.elementHeight + spacing;
    }
    return bars;
}

qreal SkeletonLoadingView::gradientOffset(qreal phase, qreal extent) {
    return -extent + 2 * extent * easeInCurve().valueForProgress(std::clamp<qreal>(phase, 0, 1));
}

qreal SkeletonLoadingView::phase() const {
    if (!m_shownAt)
        return 0;
    const auto elapsed = TaskClock::shared()->now() - *m_shownAt;
    const double cycle = std::chrono::duration<double>(sweepDuration).count();
    return std::fmod(std::chrono::duration<double>(elapsed).count(), cycle) / cycle;
}

QSize SkeletonLoadingView::sizeHint() const {
    const QList<QRectF> bars = barRects(m_style, QSizeF(200, 0));
    return {200, int(std::ceil(bars.constLast().bottom() + padding.bottom()))};
}

void SkeletonLoadingView::paintEvent(QPaintEvent *) {
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    QPainterPath bars;
    for (const QRectF &bar : barRects(m_style, size()))
        bars.addRoundedRect(bar, m_style.cornerRadius, m_style.cornerRadius);
    painter.fillPath(bars, Assets::color(Colors::bgndPaper()));

    // The disabled fill shows through the moving band only: clear, half, clear.
    const bool horizontal = m_style.animateHorizontally;
    const qreal extent = horizontal ? width() : height();
    const qreal offset = gradientOffset(m_shownAt ? phase() : 0, extent);
    QColor band = Assets::color(Colors::bgndDisabled());
    QColor clear = band;
    clear.setAlphaF(0);
    band.setAlphaF(band.alphaF() * 0.5);
    QLinearGradient gradient =
        horizontal ? QLinearGradient(offset, 0, offset + extent, 0) : QLinearGradient(0, offset, 0, offset + extent);
    gradient.setColorAt(0, clear);
    gradient.setColorAt(0.5, band);
    gradient.setColorAt(1, clear);
    painter.fillPath(bars, gradient);
}

void SkeletonLoadingView::showEvent(QShowEvent *event) {
    QWidget::showEvent(event);
    m_shownAt = TaskClock::shared()->now();
    scheduleFrame();
}

void SkeletonLoadingView::hideEvent(QHideEvent *event) {
    QWidget::hideEvent(event);
    m_shownAt.reset();
    stopFrames();
}

void SkeletonLoadingView::scheduleFrame() {
    stopFrames();
    m_frame = TaskClock::shared()->schedule(frameInterval, this, [this] {
        m_frame.reset();
        if (!isVisible())
            return;
        update();
        scheduleFrame();
    });
}

void SkeletonLoadingView::stopFrames() {
    if (m_frame)
        TaskClock::shared()->cancel(*m_frame);
    m_frame.reset();
}

}  // namespace Orthova

#include "moc_SkeletonLoadingView.cpp"
