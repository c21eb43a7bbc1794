#include "Orthova_for_Desktop/UIKit/ExpandablePanel/MorphingPanel.h"

#include "Orthova_for_Desktop/UIKit/ExpandablePanel/ExpandablePanelMotion.h"
#include "Orthova_for_Desktop/UIKit/ExpandablePanel/ExpandablePanelStyle.h"
#include "Orthova_for_Desktop/UIKit/ExpandablePanel/MorphingContent.h"
#include "Orthova_for_Desktop/UIKit/ExpandablePanel/impl/PanelGrowth.h"

#include <QPainter>
#include <QPainterPath>

namespace ExpandablePanel {

namespace {

QWidget *morphingPanelFrame(QWidget *content) {
    auto *frame = new QWidget;
    content->setParent(frame);
    return frame;
}

}  // namespace

MorphingPanel::MorphingPanel(bool isExpanded, QSizeF collapsedSize, QSizeF expandedSize, QWidget *collapsed,
                             QWidget *expanded, QWidget *parent)
    : QWidget(parent),
      m_isExpanded(isExpanded),
      m_collapsedSize(collapsedSize),
      m_expandedSize(expandedSize),
      m_collapsed(collapsed),
      m_expanded(expanded),
      m_collapsedFrame(morphingPanelFrame(collapsed)),
      m_expandedFrame(morphingPanelFrame(expanded)),
      m_content(new MorphingContent(isExpanded, m_collapsedFrame, m_expandedFrame, this)),
      m_growth(new PanelGrowth(target(), this)) {
    setAttribute(Qt::WA_TranslucentBackground);
    connect(m_growth, &PanelGrowth::changed, this, [this] {
        layOutContents();
        update();
    });
    layOutContents();
}

MorphingPanel::~MorphingPanel() = default;

PanelShape MorphingPanel::target() const {
    return {m_isExpanded ? m_expandedSize : m_collapsedSize,
            ExpandablePanelMotion::cornerRadius(m_isExpanded, m_collapsedSize.height()), m_isExpanded ? 1.0 : 0.0};
}

void MorphingPanel::setExpanded(bool isExpanded) {
    if (isExpanded == m_isExpanded)
        return;
    m_isExpanded = isExpanded;
    m_content->setShowsIncoming(isExpanded);
    m_growth->animateTo(target(), ExpandablePanelMotion::panelAnimation(isExpanded));
}

void MorphingPanel::setCollapsedSize(QSizeF size) {
    if (size == m_collapsedSize)
        return;
    m_collapsedSize = size;
    if (m_isExpanded)
        layOutContents();
    else
        m_growth->jumpTo(target());
}

void MorphingPanel::setExpandedSize(QSizeF size) {
    if (size == m_expandedSize)
        return;
    m_expandedSize = size;
    if (m_isExpanded)
        m_growth->animateTo(target(), ExpandablePanelMotion::panelAnimation(true));
    else
        layOutContents();
}

QRectF MorphingPanel::panelRect() const { return QRectF(QPointF(margin, margin), m_growth->shape().size); }

qreal MorphingPanel::cornerRadius() const { return m_growth->shape().cornerRadius; }

QVariantAnimation &MorphingPanel::growth() const { return m_growth->animation(); }

qreal MorphingPanel::fill() const { return m_growth->shape().fill; }

void MorphingPanel::movePanelTo(QPointF topLeft) { move((topLeft - QPointF(margin, margin)).toPoint()); }

void MorphingPanel::layOutContents() {
    m_collapsed->setGeometry(QRect(QPoint(margin, margin), m_collapsedSize.toSize()));
    m_expanded->setGeometry(QRect(QPoint(margin, margin), m_expandedSize.toSize()));
    // The compact content may draw past its size (its own shadow): it is never clipped.
    const QRectF panel = panelRect();
    const QRect reach = panel.adjusted(-margin, -margin, margin, margin)
                            .toAlignedRect()
                            .united(m_collapsed->geometry().adjusted(0, 0, margin, margin));
    resize(reach.size());
    m_content->setGeometry(rect());
    // The large content shows only inside the panel's current shape.
    QPainterPath shape;
    shape.addRoundedRect(panel, cornerRadius(), cornerRadius());
    m_expandedFrame->setMask(QRegion(shape.toFillPolygon().toPolygon()));
}

void MorphingPanel::paintEvent(QPaintEvent *) {
    const qreal shown = fill();
    if (shown <= 0)
        return;
    const ExpandablePanelStyle style = expandablePanelStyle(*this);
    ExpandablePanelStyle::Shadow shadow = style.shadow();
    shadow.color.setAlphaF(shadow.color.alphaF() * shown);
    shadow.radius *= shown;
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    const QRectF panel = panelRect();
    shadow.paint(painter, panel, cornerRadius());
    QPainterPath shape;
    shape.addRoundedRect(panel, cornerRadius(), cornerRadius());
    painter.setOpacity(shown);
    painter.fillPath(shape, style.background(palette()));
}

}  // namespace ExpandablePanel

#include "moc_MorphingPanel.cpp"
