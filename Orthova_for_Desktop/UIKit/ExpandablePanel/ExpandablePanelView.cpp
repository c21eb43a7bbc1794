#include "Orthova_for_Desktop/UIKit/ExpandablePanel/ExpandablePanelView.h"

#include "Orthova_for_Desktop/UIKit/ExpandablePanel/ExpandablePanelStyle.h"
#include "Orthova_for_Desktop/UIKit/ExpandablePanel/impl/NaturalSize.h"

#include <QGraphicsOpacityEffect>
#include <QMouseEvent>
#include <QPainter>
#include <QPainterPath>
#include <QVariantAnimation>

#include <algorithm>

namespace ExpandablePanel {

ExpandablePanelView::ExpandablePanelView(std::optional<ExpandedBinding> isExpanded, ExpandTowards expandTowards,
                                         PanelAnimation animation, QWidget *collapsed, QWidget *expanded,
                                         QWidget *parent)
    : QWidget(parent),
      m_binding(std::move(isExpanded)),
      m_expandTowards(expandTowards),
      m_animation(std::move(animation)),
      m_capsule(new QWidget(this)),
      m_collapsed(collapsed),
      m_expanded(expanded),
      m_expandedOpacity(new QGraphicsOpacityEffect(expanded)),
      m_transition(new QVariantAnimation(this)) {
    setAttribute(Qt::WA_TranslucentBackground);
    setMouseTracking(true);
    m_capsule->setMouseTracking(true);
    // The expanded content lies under the collapsed one, so it slides out from behind it.
    m_expanded->setParent(m_capsule);
    m_collapsed->setParent(m_capsule);
    m_expanded->setGraphicsEffect(m_expandedOpacity);
    m_collapsed->setMouseTracking(true);
    m_expanded->setMouseTracking(true);
    connect(m_transition, &QVariantAnimation::valueChanged, this, [this](const QVariant &value) {
        m_progress = value.toDouble();
        layOut();
    });
    if (m_binding && m_binding->onChange)
        m_binding->onChange(this, [this] { follow(false); });
    m_progress = this->isExpanded() ? 1 : 0;
    layOut();
}

ExpandablePanelView::~ExpandablePanelView() = default;

void ExpandablePanelView::setExpandTowards(ExpandTowards towards) {
    m_expandTowards = towards;
    layOut();
}

bool ExpandablePanelView::isExpanded() const { return m_binding ? m_binding->get() : m_isHovered; }

void ExpandablePanelView::setHovered(bool hovered) {
    if (hovered == m_isHovered)
        return;
    m_isHovered = hovered;
    // The binding's owner decides and animates its own changes.
    if (!m_binding)
        follow(true);
}

void ExpandablePanelView::follow(bool animated) {
    const qreal target = isExpanded() ? 1 : 0;
    m_transition->stop();
    if (!animated || m_animation.durationMs <= 0) {
        m_progress = target;
        layOut();
        return;
    }
    m_transition->setStartValue(m_progress);
    m_transition->setEndValue(target);
    m_transition->setEasingCurve(m_animation.curve);
    m_transition->setDuration(m_animation.durationMs);
    m_transition->start();
}

QRectF ExpandablePanelView::capsuleRect() const {
    const QSize collapsed = naturalSize(*m_collapsed);
    const QSize expanded = naturalSize(*m_expanded);
    const qreal height = std::max(collapsed.height(), m_progress > 0 ? expanded.height() : 0);
    const qreal width = collapsed.width() + std::max(m_progress, 0.0) * expanded.width();
    const qreal x = m_expandTowards == ExpandTowards::leading ? this->width() - margin - width : margin;
    return QRectF(x, margin, width, height);
}

void ExpandablePanelView::layOut() {
    const QRectF capsule = capsuleRect();
    m_capsule->setGeometry(capsule.toAlignedRect());
    const QSize inside = m_capsule->size();
    const QSize collapsed = naturalSize(*m_collapsed);
    const QSize expanded = naturalSize(*m_expanded);
    const bool leading = m_expandTowards == ExpandTowards::leading;
    // The collapsed content keeps to the side opposite the growth; the expanded one follows it
    // out from its side, fading in.
    const int collapsedX = leading ? inside.width() - collapsed.width() : 0;
    m_collapsed->setGeometry(QRect(QPoint(collapsedX, (inside.height() - collapsed.height()) / 2), collapsed));
    const int slide = int((1 - m_progress) * expanded.width());
    const int expandedX = leading ? collapsedX - expanded.width() + slide : collapsed.width() - slide;
    m_expanded->setGeometry(QRect(QPoint(expandedX, (inside.height() - expanded.height()) / 2), expanded));
    m_expanded->setVisible(m_progress > 0);
    m_expandedOpacity->setOpacity(std::clamp(m_progress, 0.0, 1.0));
    QPainterPath shape;
    shape.addRoundedRect(QRectF(QPointF(), capsule.size()), capsule.height() / 2, capsule.height() / 2);
    m_capsule->setMask(QRegion(shape.toFillPolygon().toPolygon()));
    updateGeometry();
    update();
}

void ExpandablePanelView::paintEvent(QPaintEvent *) {
    const ExpandablePanelStyle style = expandablePanelStyle(*this);
    const QRectF capsule = capsuleRect();
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    style.shadow().paint(painter, capsule, capsule.height() / 2);
    QPainterPath shape;
    shape.addRoundedRect(capsule, capsule.height() / 2, capsule.height() / 2);
    painter.fillPath(shape, style.background(palette()));
}

void ExpandablePanelView::resizeEvent(QResizeEvent *) { layOut(); }

void ExpandablePanelView::mouseMoveEvent(QMouseEvent *event) {
    const QRectF capsule = capsuleRect();
    QPainterPath shape;
    shape.addRoundedRect(capsule, capsule.height() / 2, capsule.height() / 2);
    setHovered(shape.contains(event->position()));
    QWidget::mouseMoveEvent(event);
}

void ExpandablePanelView::leaveEvent(QEvent *) { setHovered(false); }

QSize ExpandablePanelView::sizeHint() const {
    const QSize collapsed = naturalSize(*m_collapsed);
    const QSize expanded = naturalSize(*m_expanded);
    return QSize(collapsed.width() + expanded.width(), std::max(collapsed.height(), expanded.height())) +
           QSize(2 * margin, 2 * margin);
}

}  // namespace ExpandablePanel

#include "moc_ExpandablePanelView.cpp"
