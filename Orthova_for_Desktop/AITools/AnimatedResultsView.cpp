#include "Orthova_for_Desktop/AITools/AnimatedResultsView.h"

#include "Orthova_for_Desktop/Utilities/WidgetExtensions.h"

#include <QEasingCurve>
#include <QGraphicsOpacityEffect>
#include <QLinearGradient>
#include <QVBoxLayout>

#include <algorithm>

namespace Orthova {

using namespace Platform;

AnimatedResultsView::AnimatedResultsView(QWidget *content, qreal gradientHeight, QWidget *parent)
    : QWidget(parent), m_content(content), m_gradientHeight(gradientHeight) {
    auto *stack = new QVBoxLayout(this);
    stack->setContentsMargins(0, 0, 0, 0);
    stack->addWidget(m_content);
    m_effect = new QGraphicsOpacityEffect(this);
    m_content->setGraphicsEffect(m_effect);
    applyMask();
}

AnimatedResultsView::~AnimatedResultsView() { stopFrames(); }

qreal AnimatedResultsView::revealProgress() const {
    if (!m_shownAt)
        return 0;
    const double elapsed = std::chrono::duration<double>(TaskClock::shared()->now() - *m_shownAt).count();
    const double duration = std::chrono::duration<double>(revealDuration).count();
    return easeInCurve().valueForProgress(std::clamp(elapsed / duration, 0.0, 1.0));
}

qreal AnimatedResultsView::maskOffset(qreal progress, qreal height, qreal gradientHeight) {
    return -(height + gradientHeight) * (1 - std::clamp<qreal>(progress, 0, 1));
}

void AnimatedResultsView::applyMask() {
    const qreal progress = revealProgress();
    // Uncovered: no effect at all, so scrolling and painting cost nothing extra.
    m_effect->setEnabled(progress < 1);
    if (progress >= 1)
        return;
    // The mask: opaque from its top down to its height, then fading out over the soft edge.
    const qreal edge = maskOffset(progress, height(), m_gradientHeight) + height();
    QLinearGradient mask(0, edge, 0, edge + m_gradientHeight);
    mask.setColorAt(0, Qt::white);
    mask.setColorAt(1, Qt::transparent);
    m_effect->setOpacityMask(mask);
}

void AnimatedResultsView::showEvent(QShowEvent *event) {
    QWidget::showEvent(event);
    m_shownAt = TaskClock::shared()->now();
    applyMask();
    scheduleFrame();
}

void AnimatedResultsView::hideEvent(QHideEvent *event) {
    QWidget::hideEvent(event);
    m_shownAt.reset();
    stopFrames();
    applyMask();
}

void AnimatedResultsView::resizeEvent(QResizeEvent *event) {
    QWidget::resizeEvent(event);
    applyMask();
}

void AnimatedResultsView::scheduleFrame() {
    stopFrames();
    m_frame = TaskClock::shared()->schedule(frameInterval, this, [this] {
        m_frame.reset();
        applyMask();
        if (isVisible() && revealProgress() < 1)
            scheduleFrame();
    });
}

void AnimatedResultsView::stopFrames() {
    if (m_frame)
        TaskClock::shared()->cancel(*m_frame);
    m_frame.reset();
}

}  // namespace Orthova

#include "moc_AnimatedResultsView.cpp"
