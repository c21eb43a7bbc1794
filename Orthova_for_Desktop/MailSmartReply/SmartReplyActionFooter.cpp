#include "Orthova_for_Desktop/MailSmartReply/SmartReplyActionFooter.h"

#include "Orthova_for_Desktop/Assets/ImageSymbols.h"
#include "Orthova_for_Desktop/MailSmartReply/DesktopMailSmartReplyController.h"
#include "Orthova_for_Desktop/ProposalCard/Card/CardIcon.h"
#include "Orthova_for_Desktop/ProposalCard/Card/CardText.h"
#include "Orthova_for_Desktop/Texts/LocalizedText.h"
#include "Orthova_for_Desktop/UIKit/CircularProgressView.h"
#include "Orthova_for_Desktop/UIKit/KitButton.h"

#include <QHBoxLayout>

namespace Orthova {

using namespace std::chrono_literals;

namespace {
// The arrow and "Back".
QWidget *smartReplyBackLabel() {
    auto *label = new QWidget;
    label->setAttribute(Qt::WA_TransparentForMouseEvents);
    auto *line = new QHBoxLayout(label);
    line->setContentsMargins(0, 0, 0, 0);
    line->setSpacing(SmartReplyActionFooter::backSpacing);
    const QString colour = QStringLiteral("color-text-default");
    line->addWidget(new CardIcon(Images::iconArrowLeft(), colour, 16), 0, Qt::AlignVCenter);
    line->addWidget(
        new CardText(LocalizedText::CoreToolsBack(),
                     {.font = modifierOf(PlainButton{.size = ButtonSize::small}).font(), .colorName = colour}),
        0, Qt::AlignVCenter);
    return label;
}

// The progress ring at 0.8 of its size.
QWidget *smartReplyBusyLabel() {
    auto *label = new QWidget;
    label->setAttribute(Qt::WA_TransparentForMouseEvents);
    label->setMinimumHeight(SmartReplyActionFooter::busyMinimumHeight);
    auto *line = new QHBoxLayout(label);
    line->setContentsMargins(0, 0, 0, 0);
    auto *ring = new CircularProgressView(0, 0.35, 0, 0.65s);
    const int side = qRound(CircularProgressView::side * 0.8);
    ring->setFixedSize(side, side);
    line->addWidget(ring, 0, Qt::AlignCenter);
    return label;
}
}  // namespace

SmartReplyActionFooter::SmartReplyActionFooter(std::shared_ptr<DesktopMailSmartReplyController> controller,
                                               Action actionBack, Action actionApply, QWidget *parent)
    : QWidget(parent),
      m_controller(std::move(controller)),
      m_actionBack(std::move(actionBack)),
      m_actionApply(std::move(actionApply)) {
    auto *row = new QHBoxLayout(this);
    row->setContentsMargins(padding, padding, padding, padding);
    if (m_actionBack) {
        m_back = new KitButton(PlainButton{.size = ButtonSize::small, .theme = ButtonTheme::text});
        m_back->setLabelWidget(smartReplyBackLabel());
        connect(m_back, &QAbstractButton::clicked, this, [this] { m_actionBack(); });
        row->addWidget(m_back, 0, Qt::AlignVCenter);
    }
    row->addStretch(1);
    // Does nothing when pressed.
    m_busy = new KitButton(LoadingButton{.size = ButtonSize::small, .theme = ButtonTheme::brand});
    m_busy->setLabelWidget(smartReplyBusyLabel());
    row->addWidget(m_busy, 0, Qt::AlignVCenter);
    m_submit = new KitButton(SecondaryButton{.size = ButtonSize::small, .theme = ButtonTheme::brand});
    connect(m_submit, &QAbstractButton::clicked, this, [this] {
        if (m_actionApply)
            m_actionApply();
    });
    row->addWidget(m_submit, 0, Qt::AlignVCenter);
    for (KitButton *button : {m_back, m_busy, m_submit}) {
        if (button)
            button->setFocusPolicy(Qt::NoFocus);
    }
    m_controller->publishedStatus.subscribe(this, [this](const SmartReplyStatus &) { refresh(); });
    m_controller->selectedAnswers.subscribe(this, [this](const QHash<QUuid, QString> &) { refresh(); });
}

bool SmartReplyActionFooter::isBusy() const {
    const SmartReplyStatus::Case status = m_controller->status().value();
    return status == SmartReplyStatus::Case::analyzingEmailThread || status == SmartReplyStatus::Case::draftingReply;
}

KitButton *SmartReplyActionFooter::mainButton() const { return isBusy() ? m_busy : m_submit; }

void SmartReplyActionFooter::refresh() {
    const bool busy = isBusy();
    m_busy->setVisible(busy);
    m_submit->setVisible(!busy);
    if (m_controller->allQuestionsAnswered()) {
        m_submit->setButtonStyle(PrimaryButton{.size = ButtonSize::small, .theme = ButtonTheme::brand});
        m_submit->setText(LocalizedText::MailSmartReplyFooterActionSubmitFull());
    } else {
        m_submit->setButtonStyle(SecondaryButton{.size = ButtonSize::small, .theme = ButtonTheme::brand});
        m_submit->setText(LocalizedText::MailSmartReplyFooterActionSubmitPartial());
    }
    m_submit->updateGeometry();
}

}  // namespace Orthova

#include "moc_SmartReplyActionFooter.cpp"
