#include "Orthova_for_Desktop/AICursor/AICursorPillContainer.h"

#include "Orthova_for_Desktop/UIKit/ExpandablePanel/ExpandablePanelStyle.h"

#include <QEvent>
#include <QGraphicsOpacityEffect>
#include <QHBoxLayout>
#include <QPainter>
#include <QPainterPath>
#include <QPauseAnimation>
#include <QSequentialAnimationGroup>
#include <QVariantAnimation>

#include <cmath>

namespace Orthova {

namespace {

// Room past the pill for the growth bump (7 %) and the shadows.
QSize pillContainerExtent(QSizeF pill) {
    return QSize(int(std::ceil(pill.width() * 1.08)) + 6, int(std::ceil(pill.height() * 1.08)) + 6);
}

}  // namespace

AICursorPillContainer::AICursorPillContainer(QWidget *parent)
    : QWidget(parent),
      m_content(new QWidget(this)),
      m_row(new QHBoxLayout(m_content)),
      m_contentOpacity(new QGraphicsOpacityEffect(m_content)),
      m_morph(new QSequentialAnimationGroup(this)) {
    setAttribute(Qt::WA_TranslucentBackground);
    m_row->setContentsMargins(int(rowPadding), int(rowPadding), int(rowPadding), int(rowPadding));
    m_row->setSpacing(0);
    m_row->setAlignment(Qt::AlignVCenter);
    m_content->move(int(outerPadding), int(outerPadding));
    m_content->setGraphicsEffect(m_contentOpacity);
    connect(&contentSizeKey, &PillSizeKey::changed, this, [this](QSizeF size) {
        pillSizeKey.report(size + QSizeF(2 * outerPadding, 2 * outerPadding));
        setFixedSize(pillContainerExtent(pillSizeKey.value()));
        applyProgress();
    });
    setFixedSize(pillContainerExtent(QSizeF(16, 16)));
    applyProgress();
}

void AICursorPillContainer::setExpanded(bool expanded) {
    if (expanded == m_isExpanded)
        return;
    m_isExpanded = expanded;
    const MorphPillStyle style = MorphPillStyle::aiCursor();
    m_morph->stop();
    m_morph->clear();
    // Growing waits a moment; shrinking starts at once.
    if (expanded)
        m_morph->addPause(int(style.expandDelay * 1000));
    auto *driver = new QVariantAnimation;
    driver->setEasingCurve(style.driver);
    driver->setDuration(int(style.driverDuration * 1000));
    driver->setStartValue(m_progress);
    driver->setEndValue(expanded ? 1.0 : 0.0);
    connect(driver, &QVariantAnimation::valueChanged, this, [this](const QVariant &value) {
        m_progress = value.toDouble();
        applyProgress();
    });
    m_morph->addAnimation(driver);
    m_morph->start();
}

void AICursorPillContainer::setProgress(double progress) {
    m_morph->stop();
    m_progress = progress;
    applyProgress();
}

void AICursorPillContainer::remeasure() {
    const QSize row = m_row->sizeHint();
    const QSizeF content(row.width(), rowHeight + 2 * rowPadding);
    m_content->setFixedSize(content.toSize());
    contentSizeKey.report(content);
}

bool AICursorPillContainer::event(QEvent *event) {
    if (event->type() == QEvent::LayoutRequest || event->type() == QEvent::Polish)
        remeasure();
    return QWidget::event(event);
}

void AICursorPillContainer::applyProgress() {
    const MorphCore core = MorphCore::at(m_progress, contentSizeKey.value(), MorphPillStyle::aiCursor());
    m_contentOpacity->setOpacity(core.contentOpacity);
    // The hidden row takes no click.
    m_content->setAttribute(Qt::WA_TransparentForMouseEvents, core.contentOpacity == 0);
    update();
}

void AICursorPillContainer::paintMorph(QPainter &painter, double progress, QSizeF contentSize,
                                       const MorphPillStyle &style) {
    const MorphCore core = MorphCore::at(progress, contentSize, style);
    painter.save();
    painter.setRenderHint(QPainter::Antialiasing);
    painter.translate(outerPadding, outerPadding);
    painter.scale(core.scale, core.scale);
    const QRectF shape(QPointF(0, 0), core.size);
    using Shadow = ExpandablePanel::ExpandablePanelStyle::Shadow;
    Shadow{style.shadowAmbient, style.shadowRadius, 0, 0}.paint(painter, shape, core.cornerRadius);
    Shadow{style.shadowDrop, style.shadowRadius, 0, 2}.paint(painter, shape, core.cornerRadius);
    QPainterPath path;
    path.addRoundedRect(shape, core.cornerRadius, core.cornerRadius);
    painter.fillPath(path, style.background);
    // Both borders lie inside the edge.
    const qreal inset = style.strokeWidth / 2;
    QPainterPath border;
    border.addRoundedRect(shape.adjusted(inset, inset, -inset, -inset), core.cornerRadius - inset,
                          core.cornerRadius - inset);
    QColor dot = style.dotStroke;
    dot.setAlphaF(dot.alphaF() * core.dotStrokeOpacity);
    QColor pill = style.pillStroke;
    pill.setAlphaF(pill.alphaF() * core.pillStrokeOpacity);
    painter.strokePath(border, QPen(dot, style.strokeWidth));
    painter.strokePath(border, QPen(pill, style.strokeWidth));
    painter.restore();
}

void AICursorPillContainer::paintEvent(QPaintEvent *) {
    QPainter painter(this);
    paintMorph(painter, m_progress, contentSizeKey.value(), MorphPillStyle::aiCursor());
}

}  // namespace Orthova

#include "moc_AICursorPillContainer.cpp"
