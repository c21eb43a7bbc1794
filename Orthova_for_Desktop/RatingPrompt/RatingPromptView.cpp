#include "Orthova_for_Desktop/RatingPrompt/RatingPromptView.h"

#include "Orthova_for_Desktop/AppGroup/AppGroupDefaults.h"
#include "Orthova_for_Desktop/Assets/Assets.h"
#include "Orthova_for_Desktop/Assets/ColorSymbols.h"
#include "Orthova_for_Desktop/Assets/ImageSymbols.h"
#include "Orthova_for_Desktop/RatingPrompt/RatingButton.h"
#include "Orthova_for_Desktop/Seams/AXMonitor.h"
#include "Orthova_for_Desktop/Seams/Tracker.h"
#include "Orthova_for_Desktop/Texts/LocalizedText.h"
#include "Orthova_for_Desktop/Texts/Placeholders.h"
#include "Orthova_for_Desktop/Texts/ProductName.h"
#include "Orthova_for_Desktop/UIKit/KitButton.h"
#include "Orthova_for_Desktop/Utilities/Bundle.h"
#include "Orthova_for_Desktop/Utilities/Font.h"
#include "Orthova_for_Desktop/WebLinks/WebURLs.h"
#include "Platform/Tasks/TaskClock.h"
#include "Platform/UserDefaults/UserDefaults.h"
#include "Platform/Workspace/Workspace.h"

#include <QDateTime>
#include <QEvent>
#include <QHBoxLayout>
#include <QLabel>
#include <QPainter>
#include <QTextDocument>
#include <QTextDocumentFragment>
#include <QVBoxLayout>

namespace Orthova {

using namespace Platform;

namespace {
constexpr int promptSpacing = 8;
constexpr int detailsSpacing = 22;
constexpr int ratingButtonsSpacing = 4;
constexpr int outerPadding = 8;
constexpr int headerHeight = 20;
constexpr int headerIconSize = 14;
constexpr int headerIconSpacing = 4;
constexpr qreal ratingButtonCornerRadius = 6;
constexpr int ratingButtonPadding = 4;

// The colour name a label of the prompt is drawn in.
constexpr const char *promptColorProperty = "ratingPromptColor";
}  // namespace

RatingPromptView::RatingPromptView(std::shared_ptr<AXMonitor> axMonitor, bool isInMenuPopover,
                                   FeedbackState feedbackState, QString plainPromptText, MarkdownParser parseMarkdown,
                                   QWidget *parent)
    : QWidget(parent),
      m_axMonitor(std::move(axMonitor)),
      m_isInMenuPopover(isInMenuPopover),
      m_feedbackState(feedbackState),
      m_plainPromptText(std::move(plainPromptText)),
      m_parseMarkdown(std::move(parseMarkdown)),
      m_stack(new QVBoxLayout(this)) {
    const int padding = m_isInMenuPopover ? 0 : outerPadding;
    m_stack->setContentsMargins(padding, padding, padding, padding);
    m_stack->setSpacing(0);
    setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Preferred);
    showState();
}

RatingPromptView::~RatingPromptView() = default;

void RatingPromptView::rate(Rating rating) {
    if (m_feedbackState != FeedbackState::prompt)
        return;
    std::optional<QString> activeApp;
    if (const std::optional<AXMonitor::Focus> focus = m_axMonitor->focus.value())
        activeApp = focus->app.appInfo.normalizedName();
    Tracker::shared()->trackAmplitudeEvent(TrackerEvent::rated_app, TrackerContext::menu_bar_popover, false,
                                           Tracker::EventType::user, activeApp, QVariant(),
                                           {{QStringLiteral("value"), int(rating)}});
    markAppRated();
    m_feedbackState = feedbackStateAfter(rating);
    showState();
}

void RatingPromptView::openFeedbackForm() {
    const std::optional<QUrl> survey = URL::desktopSurvey(QStringLiteral("Rating Prompt"));
    if (!survey)
        return;
    if (Workspace::shared()->openUrl(*survey))
        Tracker::shared()->trackAmplitudeEvent(TrackerEvent::opened_feedback_form, TrackerContext::menu_bar_hint, false,
                                               Tracker::EventType::user);
}

void RatingPromptView::markAppRated() {
    UserDefaults &defaults = AppGroupDefaults::shared()->defaults();
    defaults.setObject(QStringLiteral("lastRatedVersion"), Bundle::main().versionString());
    defaults.setObject(QStringLiteral("lastRatedDate"),
                       QDateTime::fromMSecsSinceEpoch(TaskClock::shared()->wallNowMilliseconds()).toUTC());
}

RatingPromptView::Question RatingPromptView::question() const {
    const QString localized = replacingPlaceholder(LocalizedText::FeedbackRatingDescription(), productName);
    if (const Result<QString> parsed = m_parseMarkdown(localized))
        return {*parsed, Qt::RichText};
    return {m_plainPromptText, Qt::PlainText};
}

Result<QString> RatingPromptView::markdownAsRichText(const QString &markdown) {
    QTextDocument document;
    document.setMarkdown(markdown, QTextDocument::MarkdownDialectCommonMark);
    return QTextDocumentFragment(&document).toHtml();
}

void RatingPromptView::showState() {
    // The old content may be what called: it goes once that call has returned.
    if (m_content) {
        m_content->hide();
        m_content->deleteLater();
    }
    m_ratingButtons.clear();
    m_detailsButton = nullptr;
    m_content = new QWidget(this);
    auto *stack = new QVBoxLayout(m_content);
    stack->setContentsMargins(0, 0, 0, 0);
    stack->setSpacing(promptSpacing);
    switch (m_feedbackState) {
    case FeedbackState::prompt: {
        stack->addWidget(makeHeader(LocalizedText::FeedbackRatingTitle(), Images::iconFeedback(), true));
        const Question asked = question();
        stack->addWidget(makeBodyText(asked.text, asked.format));
        auto *answers = new QHBoxLayout;
        answers->setSpacing(ratingButtonsSpacing);
        for (const Rating rating : allRatings()) {
            auto *button = new RatingButton(
                m_isInMenuPopover, rating, false, [this, rating] { rate(rating); }, ratingButtonCornerRadius,
                ratingButtonPadding, ratingButtonPadding);
            answers->addWidget(button, 1);
            m_ratingButtons.push_back(button);
        }
        stack->addLayout(answers);
        break;
    }
    case FeedbackState::askForDetails: {
        stack->addWidget(makeHeader(LocalizedText::FeedbackRatingTitle(), Images::iconFeedback(), true));
        auto *details = new QVBoxLayout;
        details->setSpacing(detailsSpacing);
        details->addWidget(makeBodyText(
            replacingPlaceholder(LocalizedText::FeedbackRatingThanksForBadFeedback(), productName), Qt::PlainText));
        m_detailsButton = new KitButton(PrimaryButton{ButtonSize::standard, ButtonTheme::brand, false},
                                        LocalizedText::FeedbackRatingProvideDetails());
        m_detailsButton->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
        connect(m_detailsButton, &QAbstractButton::clicked, this, &RatingPromptView::openFeedbackForm);
        details->addWidget(m_detailsButton);
        stack->addLayout(details);
        break;
    }
    case FeedbackState::sent: {
        stack->addWidget(makeHeader(LocalizedText::FeedbackRatingSent(),
                                    Images::systemSymbol(QStringLiteral("bubble.right.fill")), false));
        auto *thanks = new QHBoxLayout;
        thanks->addWidget(makeBodyText(
            replacingPlaceholder(LocalizedText::FeedbackRatingThanksForGoodFeedback(), productName), Qt::PlainText));
        thanks->addStretch();
        stack->addLayout(thanks);
        break;
    }
    }
    m_stack->addWidget(m_content);
    applyColors();
    updateGeometry();
}

QWidget *RatingPromptView::makeHeader(const QString &title, const ImageResource &image, bool fixedHeight) {
    auto *header = new QWidget;
    auto *row = new QHBoxLayout(header);
    row->setContentsMargins(0, 0, 0, 0);
    row->setSpacing(headerIconSpacing);
    auto *icon = new QLabel;
    icon->setFixedSize(headerIconSize, headerIconSize);
    m_headerIcon = icon;
    m_headerImage = image;
    auto *label = new QLabel(title);
    label->setFont(Font::semiBold12());
    label->setProperty(promptColorProperty, QStringLiteral("color-icon-selected"));
    row->addWidget(icon);
    row->addWidget(label, 1);
    if (fixedHeight)
        header->setFixedHeight(headerHeight);
    return header;
}

QLabel *RatingPromptView::makeBodyText(const QString &text, Qt::TextFormat format) {
    auto *label = new QLabel(text);
    label->setTextFormat(format);
    label->setFont(Font::regular14());
    label->setWordWrap(true);
    label->setProperty(promptColorProperty,
                       m_isInMenuPopover ? QStringLiteral("color-text-default") : QStringLiteral("color-text-subtle"));
    return label;
}

void RatingPromptView::applyColors() {
    if (!m_content)
        return;
    m_headerIcon->setPixmap(Assets::templatePixmap(m_headerImage, m_headerIcon->size(), devicePixelRatioF(),
                                                   Assets::color(Colors::iconSelected())));
    for (QLabel *label : m_content->findChildren<QLabel *>()) {
        const QString colorName = label->property(promptColorProperty).toString();
        if (colorName.isEmpty())
            continue;
        QPalette colours = label->palette();
        colours.setColor(QPalette::WindowText, Assets::color(colorName));
        label->setPalette(colours);
    }
}

void RatingPromptView::paintEvent(QPaintEvent *) {
    if (m_isInMenuPopover)
        return;
    QPainter painter(this);
    painter.fillRect(rect(), Assets::color(Colors::bgndDefault()));
}

void RatingPromptView::changeEvent(QEvent *event) {
    if (event->type() == QEvent::PaletteChange)
        applyColors();
    QWidget::changeEvent(event);
}

}  // namespace Orthova

#include "moc_RatingPromptView.cpp"
