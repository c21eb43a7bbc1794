#include "Orthova_for_Desktop/MailSmartReply/SmartReplyOptionButton.h"

#include "Orthova_for_Desktop/Assets/Assets.h"
#include "Orthova_for_Desktop/Assets/ImageSymbols.h"
#include "Orthova_for_Desktop/MailSmartReply/DesktopMailSmartReplyController.h"
#include "Orthova_for_Desktop/ProposalCard/Card/CardIcon.h"
#include "Orthova_for_Desktop/ProposalCard/Card/CardText.h"
#include "Orthova_for_Desktop/Utilities/Font.h"
#include "Platform/Tasks/MainActor.h"

#include <QHBoxLayout>
#include <QPainter>
#include <QPainterPath>
#include <QVBoxLayout>

namespace Orthova {

SmartReplyOptionButton::SmartReplyOptionButton(std::shared_ptr<DesktopMailSmartReplyController> controller,
                                               TNServices::MailSmartReplyResponse replyOption, int index,
                                               QWidget *parent)
    : HoverButton(parent), m_controller(std::move(controller)), m_replyOption(std::move(replyOption)), m_index(index) {
    setFocusPolicy(Qt::NoFocus);
    setCursor(Qt::PointingHandCursor);
    setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
    auto *lines = new QVBoxLayout(this);
    lines->setContentsMargins(padding, padding, padding, padding);
    lines->setSpacing(spacing);
    auto *titleLine = new QHBoxLayout;
    titleLine->setContentsMargins(0, 0, 0, 0);
    m_title = new CardText(m_replyOption.title,
                           {.font = Font::semiBold12(), .colorName = QStringLiteral("color-text-default")});
    m_title->setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Preferred);
    titleLine->addWidget(m_title, 1);
    titleLine->addWidget(new CardIcon(Images::iconArrowRight(), QStringLiteral("color-icon-default"), 16), 0,
                         Qt::AlignVCenter);
    lines->addLayout(titleLine);
    m_summary = new CardText(m_replyOption.summary,
                             {.font = Font::semiBold12(), .colorName = QStringLiteral("color-text-subtle")});
    m_summary->setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Preferred);
    lines->addWidget(m_summary);
    connect(this, &QAbstractButton::clicked, this, [controller = m_controller, text = m_replyOption.emailText, index] {
        Platform::startOnMainActor([controller, text, index] {
            return controller->applySmartReply(text, QStringLiteral("clicked-submit-single-follow-up"), index);
        });
    });
}

QString SmartReplyOptionButton::fillColorName(bool hovered) {
    return hovered ? QStringLiteral("color-overlay-neutral-subtle") : QString();
}

QString SmartReplyOptionButton::borderColorName(bool hovered) {
    return hovered ? QStringLiteral("color-border-selected") : QStringLiteral("color-border-subtle");
}

QSize SmartReplyOptionButton::sizeHint() const { return layout()->sizeHint(); }

void SmartReplyOptionButton::paintEvent(QPaintEvent *) {
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    QPainterPath shape;
    shape.addRoundedRect(QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5), cornerRadius, cornerRadius);
    if (const QString fill = fillColorName(isHovered()); !fill.isEmpty())
        painter.fillPath(shape, Assets::color(fill));
    painter.setPen(QPen(Assets::color(borderColorName(isHovered())), 1));
    painter.drawPath(shape);
}

}  // namespace Orthova

#include "moc_SmartReplyOptionButton.cpp"
