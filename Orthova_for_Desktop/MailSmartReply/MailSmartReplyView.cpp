#include "Orthova_for_Desktop/MailSmartReply/MailSmartReplyView.h"

#include "Orthova_for_Desktop/AITools/SkeletonLoadingView.h"
#include "Orthova_for_Desktop/AITools/ToolBoxErrorView.h"
#include "Orthova_for_Desktop/Assets/Assets.h"
#include "Orthova_for_Desktop/Assets/ColorSymbols.h"
#include "Orthova_for_Desktop/Assets/ImageSymbols.h"
#include "Orthova_for_Desktop/MailSmartReply/DesktopMailSmartReplyController.h"
#include "Orthova_for_Desktop/MailSmartReply/SmartReplyActionFooter.h"
#include "Orthova_for_Desktop/MailSmartReply/SmartReplyAnswerOptionsView.h"
#include "Orthova_for_Desktop/MailSmartReply/SmartReplySingleQuestionOptionsView.h"
#include "Orthova_for_Desktop/ProposalCard/Card/CardIcon.h"
#include "Orthova_for_Desktop/ProposalCard/Card/CardText.h"
#include "Orthova_for_Desktop/Seams/ProposalCardController.h"
#include "Orthova_for_Desktop/Texts/LocalizedText.h"
#include "Orthova_for_Desktop/UIKit/ContentWithHeaderFooterLayout.h"
#include "Orthova_for_Desktop/UIKit/CustomRoundedRectangle.h"
#include "Orthova_for_Desktop/UIKit/KitButton.h"
#include "Orthova_for_Desktop/UIKit/LocalResultLabel.h"
#include "Orthova_for_Desktop/Utilities/Font.h"

#include <QHBoxLayout>
#include <QLinearGradient>
#include <QPainter>
#include <QPainterPath>
#include <QVBoxLayout>

namespace Orthova {

namespace {
using Case = SmartReplyStatus::Case;

// The error block: the error view over its retry button, centred.
QWidget *smartReplyErrorBlock(const std::shared_ptr<DesktopMailSmartReplyController> &controller) {
    auto *block = new QWidget;
    auto *lines = new QVBoxLayout(block);
    lines->addStretch(1);
    lines->addWidget(new ToolBoxErrorView(LocalizedText::MailSmartReplyContentTitleError(),
                                          LocalizedText::MailSmartReplyContentDescriptionError()),
                     0, Qt::AlignHCenter);
    auto *retry = new KitButton(SecondaryButton{.size = ButtonSize::small, .theme = ButtonTheme::brand},
                                LocalizedText::MailSmartReplyContentActionError());
    retry->setObjectName(QStringLiteral("retry"));
    retry->setFocusPolicy(Qt::NoFocus);
    QObject::connect(retry, &QAbstractButton::clicked, block,
                     [controller] { controller->dispatchAnalyzeMailThread(true); });
    lines->addWidget(retry, 0, Qt::AlignHCenter);
    lines->addStretch(1);
    return block;
}
}  // namespace

MailSmartReplyView::MailSmartReplyView(std::shared_ptr<DesktopMailSmartReplyController> controller, QWidget *parent)
    : QWidget(parent), m_controller(std::move(controller)) {
    auto *stack = new QVBoxLayout(this);
    stack->setContentsMargins(padding, padding, padding, padding);
    stack->setSpacing(spacing);

    auto *header = new QHBoxLayout;
    header->setContentsMargins(padding, padding, padding, padding);
    header->setSpacing(headerSpacing);
    const QString tint = QStringLiteral("color-icon-bold");
    auto *logo = new CardIcon(Images::iconLogo(), tint, iconSide);
    logo->setContentsMargins(padding, padding, padding, padding);
    header->addWidget(logo, 0, Qt::AlignVCenter);
    m_title = new CardText(QString(), {.font = Font::regular14(), .colorName = tint});
    m_title->setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Preferred);
    header->addWidget(m_title, 1, Qt::AlignVCenter);
    m_close = new KitButton(PlainButton{.size = ButtonSize::small, .theme = ButtonTheme::text});
    m_close->setLabelWidget(new CardIcon(Images::iconClose(), tint, iconSide));
    m_close->setFocusPolicy(Qt::NoFocus);
    connect(m_close, &QAbstractButton::clicked, this, [] { ProposalCardController::shared()->hideCard(true); });
    header->addWidget(m_close, 0, Qt::AlignVCenter);
    stack->addLayout(header);
    // Under the title, beside nothing: the caption wraps on a narrow card.
    if (m_controller->answersLocally()) {
        m_localResult = new LocalResultLabel;
        m_localResult->setContentsMargins(padding, 0, padding, 0);
        stack->addWidget(m_localResult);
    }

    m_box = new QWidget;
    m_box->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Expanding);
    auto *boxLines = new QVBoxLayout(m_box);
    boxLines->setContentsMargins(0, 0, 0, 0);
    stack->addWidget(m_box, 1);

    m_controller->publishedStatus.subscribe(this, [this](const SmartReplyStatus &status) { showStatus(status); });
}

const QString &MailSmartReplyView::headerTitle(Case status) {
    switch (status) {
    case Case::quickReplies:
        return LocalizedText::MailSmartReplyHeaderTitleSingleQuestionAnswers();
    case Case::analyzingEmailThread:
        return LocalizedText::MailSmartReplyHeaderTitleAnalyzing();
    case Case::draftingReply:
        return LocalizedText::MailSmartReplyHeaderTitleGenerating();
    default:
        return LocalizedText::MailSmartReplyHeaderTitleQuestions();
    }
}

MailSmartReplyView::Content MailSmartReplyView::contentFor(Case status) {
    switch (status) {
    case Case::answerOptions:
        return Content::answerOptions;
    case Case::quickReplies:
        return Content::quickReplies;
    case Case::error:
        return Content::error;
    default:
        return Content::loading;
    }
}

bool MailSmartReplyView::hasFooter(Case status) {
    return status == Case::answerOptions || status == Case::analyzingEmailThread || status == Case::draftingReply;
}

QString MailSmartReplyView::title() const { return m_title->text(); }

QWidget *MailSmartReplyView::makeContent(const SmartReplyStatus &status) {
    switch (contentFor(status.value())) {
    case Content::answerOptions:
        return new SmartReplyAnswerOptionsView(status.options(), m_controller);
    case Content::quickReplies:
        return new SmartReplySingleQuestionOptionsView(status.replies(), m_controller);
    case Content::error:
        return smartReplyErrorBlock(m_controller);
    case Content::loading:
        break;
    }
    return new SkeletonLoadingView;
}

void MailSmartReplyView::showStatus(const SmartReplyStatus &status) {
    m_title->setText(headerTitle(status.value()));
    delete m_boxContent;
    m_content = makeContent(status);
    m_content->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Expanding);
    m_footer = nullptr;
    if (hasFooter(status.value()))
        m_footer = new SmartReplyActionFooter(
            m_controller, {}, [controller = m_controller] { controller->dispatchGenerateMultiQuestionsReply(); });
    m_boxContent = new ContentWithHeaderFooterLayout(m_content, nullptr, m_footer, Colors::bgndDefault());
    m_box->layout()->addWidget(m_boxContent);
    clipBox();
}

QSize MailSmartReplyView::sizeHint() const { return {360, 320}; }

void MailSmartReplyView::paintEvent(QPaintEvent *) {
    QPainter painter(this);
    painter.fillRect(rect(), Assets::color(QStringLiteral("color-bgnd-default")));
    QLinearGradient tint(rect().topLeft(), rect().bottomRight());
    const QString stops[] = {QStringLiteral("color-brand-default"), QStringLiteral("color-accent4-default"),
                             QStringLiteral("color-accent3-default")};
    for (int stop = 0; stop < 3; ++stop) {
        QColor colour = Assets::color(stops[stop]);
        colour.setAlphaF(0.08f);
        tint.setColorAt(stop / 2.0, colour);
    }
    painter.fillRect(rect(), tint);
}

void MailSmartReplyView::resizeEvent(QResizeEvent *event) {
    QWidget::resizeEvent(event);
    clipBox();
}

void MailSmartReplyView::clipBox() {
    if (!m_boxContent)
        return;
    const CustomRoundedRectangle shape{contentRadius, contentRadius, contentRadius, contentRadius};
    m_boxContent->setMask(QRegion(shape.path(QRectF(m_box->rect())).toFillPolygon().toPolygon()));
}

}  // namespace Orthova

#include "moc_MailSmartReplyView.cpp"
