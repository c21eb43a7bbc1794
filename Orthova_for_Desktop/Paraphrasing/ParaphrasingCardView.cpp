#include "Orthova_for_Desktop/Paraphrasing/ParaphrasingCardView.h"

#include "Orthova_for_Desktop/AppGroup/AppGroupDefaults.h"
#include "Orthova_for_Desktop/Assets/Assets.h"
#include "Orthova_for_Desktop/Assets/ImageSymbols.h"
#include "Orthova_for_Desktop/Checker/CheckTextFieldConfig.h"
#include "Orthova_for_Desktop/Paraphrasing/ParaphrasingFilterView.h"
#include "Orthova_for_Desktop/Paraphrasing/ParaphrasingProposalView.h"
#include "Orthova_for_Desktop/Paraphrasing/SentenceNavigationView.h"
#include "Orthova_for_Desktop/ProposalCard/Card/CardIcon.h"
#include "Orthova_for_Desktop/ProposalCard/Card/CardText.h"
#include "Orthova_for_Desktop/ProposalCard/Card/PremiumTeaserView.h"
#include "Orthova_for_Desktop/ProposalCard/Card/UpgradeToPremiumFooter.h"
#include "Orthova_for_Desktop/Seams/AXMonitor.h"
#include "Orthova_for_Desktop/Seams/AccountController.h"
#include "Orthova_for_Desktop/Seams/Tracker.h"
#include "Orthova_for_Desktop/Texts/LocalizedText.h"
#include "Orthova_for_Desktop/UIKit/CircularProgressView.h"
#include "Orthova_for_Desktop/UIKit/DiscardLayoutItems.h"
#include "Orthova_for_Desktop/UIKit/LocalResultLabel.h"
#include "Orthova_for_Desktop/Utilities/Font.h"
#include "Orthova_for_Desktop/WebLinks/WebURLs.h"
#include "Platform/Configuration/ServiceAddress.h"
#include "Platform/Screens/ScreenSource.h"
#include "Platform/Tasks/MainActor.h"
#include "Platform/Workspace/Workspace.h"

#include <QAbstractButton>
#include <QEvent>
#include <QHBoxLayout>
#include <QPainter>
#include <QScrollArea>
#include <QScrollBar>
#include <QVBoxLayout>

using namespace std::chrono_literals;

namespace Orthova {

namespace {
// The footer's band on its own background.
class ParaphrasingCardFooter : public QWidget {
protected:
    void paintEvent(QPaintEvent *) override {
        QPainter(this).fillRect(rect(), Assets::color(QStringLiteral("color-bgnd-sunken")));
    }
};

// A plain button that is only its icon.
class ParaphrasingIconButton : public QAbstractButton {
public:
    ParaphrasingIconButton(const ImageResource &image, const QString &tint, int side) {
        setFocusPolicy(Qt::NoFocus);
        setFixedSize(side, side);
        auto *line = new QHBoxLayout(this);
        line->setContentsMargins(0, 0, 0, 0);
        line->addWidget(new CardIcon(image, tint, side));
    }

protected:
    void paintEvent(QPaintEvent *) override {}
};

QWidget *makeMessageBlock(const QString &headline, const QString &description) {
    auto *block = new QWidget;
    block->setAttribute(Qt::WA_TransparentForMouseEvents);
    auto *lines = new QVBoxLayout(block);
    lines->setSpacing(ParaphrasingCardView::messageSpacing);
    lines->addWidget(new CardText(headline, {.font = Font::semiBold14(),
                                             .colorName = QStringLiteral("color-text-default"),
                                             .wraps = true,
                                             .centred = true}));
    lines->addWidget(new CardText(
        description,
        {.font = Font::regular12(), .colorName = QStringLiteral("color-text-subtle"), .wraps = true, .centred = true}));
    return block;
}

std::optional<QString> paraphrasingCardAppID() {
    const auto focus = AXMonitor::shared()->focus.value();
    return focus ? std::optional(focus->app.appInfo.bundleID) : std::nullopt;
}
}  // namespace

ParaphrasingCardView::ParaphrasingCardView(std::shared_ptr<ParaphrasingController> controller,
                                           std::unique_ptr<ParaphrasingCardState> cardState, QWidget *parent)
    : QWidget(parent), m_controller(std::move(controller)), m_cardState(std::move(cardState)) {
    setObjectName(QStringLiteral("ParaphrasingCardView"));
    setFixedWidth(qRound(cardWidth()));
    setFont(Font::regular12());

    auto *stack = new QVBoxLayout(this);
    stack->setContentsMargins(0, 0, 0, 0);
    stack->setSpacing(0);
    stack->addWidget(makeHeader());

    m_teaserSlot = new QWidget;
    m_teaserSlot->setObjectName(QStringLiteral("teaserSlot"));
    new QVBoxLayout(m_teaserSlot);
    m_teaserSlot->layout()->setContentsMargins(0, 0, 0, 0);
    stack->addWidget(m_teaserSlot);

    m_unsupportedBlock = makeMessageBlock(LocalizedText::CoreToolsStateLanguageNotSupportedHeadline(),
                                          LocalizedText::CoreToolsStateLanguageNotSupportedDescription());
    stack->addWidget(m_unsupportedBlock);

    m_list = new QScrollArea;
    m_list->setObjectName(QStringLiteral("proposalList"));
    m_list->setFrameShape(QFrame::NoFrame);
    m_list->setFocusPolicy(Qt::NoFocus);
    m_list->setWidgetResizable(true);
    m_list->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    m_list->setMinimumHeight(listMinimumHeight);
    m_list->viewport()->setAutoFillBackground(false);
    auto *rows = new QWidget;
    m_listLines = new QVBoxLayout(rows);
    m_listLines->setContentsMargins(0, 0, 0, listBottomPadding);
    m_listLines->setSpacing(0);
    m_list->setWidget(rows);
    // The card's own background shows through (setWidget turns filling on).
    rows->setAutoFillBackground(false);
    m_list->installEventFilter(this);
    stack->addWidget(m_list);
    if (showsLocalResult()) {
        m_localResultLabel = new LocalResultLabel;
        m_localResultLabel->setContentsMargins(localResultPadding);
        stack->addWidget(m_localResultLabel);
    }

    m_messageBlock = makeMessageBlock(LocalizedText::CoreToolsStateNoParaphrasingSuggestionsHeadline(),
                                      LocalizedText::CoreToolsStateNoParaphrasingSuggestionsDescription());
    stack->addWidget(m_messageBlock);

    m_progress = new QWidget;
    m_progress->setObjectName(QStringLiteral("progress"));
    auto *progressLine = new QHBoxLayout(m_progress);
    progressLine->addWidget(new CircularProgressView(0, 0.35, 0, 0.65s), 0, Qt::AlignCenter);
    stack->addWidget(m_progress);

    stack->addWidget(makeFooter());

    m_cardState->status.subscribe(this, [this](const ParaphrasingCardStatus &status) {
        if (status.value() == ParaphrasingCardStatus::Case::proposals)
            showProposals(status.shownProposals());
        showBody();
    });
    m_cardState->shouldShowPremiumTeaser.subscribe(this, [this](bool shown) { showTeaser(shown); });
    m_controller->filterByMode.subscribe(
        this, [this](const ParaphrasingMode &) { showTeaser(m_cardState->shouldShowPremiumTeaser.value()); });
    m_cardState->shouldShowPremiumFooter.subscribe(this, [this](bool shown) { m_upgradeFooter->setVisible(shown); });
}

ParaphrasingCardView::~ParaphrasingCardView() {
    m_list->removeEventFilter(this);
    if (m_list->isVisible())
        trackListVisibility(false);
}

qreal ParaphrasingCardView::cardWidth() {
    const std::optional<Platform::ScreenDescription> screen = Platform::ScreenSource::shared()->primary();
    if (!screen)
        return widthWithoutScreen;
    return std::min(qreal(screen->geometry.width()) / 3, maximumWidth);
}

bool ParaphrasingCardView::showsLocalResult() {
    const std::optional<QString> server =
        checkingServerAddress(AppGroupDefaults::apiBaseURL(), *AppGroupDefaults::shared());
    return server && Platform::ServiceAddress::isLocalBackend(QUrl(*server));
}

SentenceNavigationView *ParaphrasingCardView::navigationView() const {
    return m_navigationView->isHidden() ? nullptr : m_navigationView;
}

QWidget *ParaphrasingCardView::makeHeader() {
    auto *header = new QWidget;
    auto *line = new QHBoxLayout(header);
    line->setContentsMargins(headerPadding, headerPadding, headerPadding, headerPadding);
    m_filterView = new ParaphrasingFilterView(m_controller, [controller = m_controller](const ParaphrasingMode &mode) {
        controller->filterByMode.set(mode);
    });
    line->addWidget(m_filterView, 0, Qt::AlignVCenter);
    line->addStretch(1);
    m_navigationView = new SentenceNavigationView(m_controller);
    line->addWidget(m_navigationView, 0, Qt::AlignVCenter);
    return header;
}

QWidget *ParaphrasingCardView::makeFooter() {
    auto *footer = new ParaphrasingCardFooter;
    auto *line = new QHBoxLayout(footer);
    line->setContentsMargins(footerPadding, footerPadding, footerPadding, footerPadding);
    line->addWidget(new CardIcon(Images::iconLogo(), QStringLiteral("color-icon-selected"), logoSide), 0,
                    Qt::AlignVCenter);
    m_upgradeFooter = new UpgradeToPremiumFooter;
    m_upgradeFooter->setVisible(false);
    line->addWidget(m_upgradeFooter, 0, Qt::AlignVCenter);
    line->addStretch(1);
    if (const std::optional<QUrl> survey = URL::desktopSurvey(QStringLiteral("SuggestionCard"))) {
        m_surveyLink =
            new ParaphrasingIconButton(Images::iconFeedback(), QStringLiteral("color-text-default"), surveyIconSide);
        m_surveyLink->setObjectName(QStringLiteral("surveyLink"));
        m_surveyLink->setCursor(Qt::PointingHandCursor);
        connect(m_surveyLink, &QAbstractButton::clicked, this,
                [page = *survey] { Platform::Workspace::shared()->openUrl(page); });
        line->addWidget(m_surveyLink, 0, Qt::AlignVCenter);
    }
    return footer;
}

void ParaphrasingCardView::showBody() {
    const bool teaser = m_cardState->shouldShowPremiumTeaser.value();
    const ParaphrasingCardStatus::Case status = m_cardState->status.value().value();
    using Case = ParaphrasingCardStatus::Case;
    m_navigationView->setVisible(status == Case::proposals);
    m_teaserSlot->setVisible(teaser);
    m_unsupportedBlock->setVisible(!teaser && status == Case::unsupportedLanguage);
    m_list->setVisible(!teaser && status == Case::proposals);
    if (m_localResultLabel)
        m_localResultLabel->setVisible(!m_list->isHidden());
    m_messageBlock->setVisible(!teaser && (status == Case::empty || status == Case::emptyForCurrentFilter));
    m_progress->setVisible(!teaser && status == Case::loading);
}

void ParaphrasingCardView::showProposals(const QList<ParaphrasingProposal> &proposals) {
    discardLayoutItems(*m_listLines);
    m_proposalViews.clear();
    for (const ParaphrasingProposal &proposal : proposals) {
        auto *divider = new QWidget;
        divider->setFixedHeight(1);
        divider->setAutoFillBackground(true);
        QPalette palette = divider->palette();
        palette.setColor(QPalette::Window, Assets::color(QStringLiteral("color-border-subtle")));
        divider->setPalette(palette);
        m_listLines->addWidget(divider);
        // The task holds the controller, the proposal and the sentence, never this view: the
        // card moves on to the next sentence while the rewrite is written and rechecked.
        const auto apply = [controller = m_controller, proposal, sentence = m_cardState->sentenceRange()] {
            Platform::startOnMainActor([controller, proposal, sentence]() -> QCoro::Task<void> {
                co_await controller->apply(proposal, sentence);
            });
        };
        auto *row = new ParaphrasingProposalView(m_controller, *m_cardState, proposal, apply);
        m_proposalViews.append(row);
        m_listLines->addWidget(row);
    }
    m_listLines->addStretch(1);
}

void ParaphrasingCardView::showTeaser(bool shown) {
    QLayout *slot = m_teaserSlot->layout();
    discardLayoutItems(*slot);
    if (shown)
        slot->addWidget(new PremiumTeaserView(m_controller->filterByMode.value(), AccountController::shared()));
    showBody();
}

void ParaphrasingCardView::paintEvent(QPaintEvent *) {
    QPainter(this).fillRect(rect(), Assets::color(QStringLiteral("color-bgnd-default")));
}

bool ParaphrasingCardView::eventFilter(QObject *watched, QEvent *event) {
    if (watched == m_list && !event->spontaneous() && (event->type() == QEvent::Show || event->type() == QEvent::Hide))
        trackListVisibility(event->type() == QEvent::Show);
    return QWidget::eventFilter(watched, event);
}

void ParaphrasingCardView::trackListVisibility(bool shown) {
    if (shown == m_listInView)
        return;
    m_listInView = shown;
    Tracker::shared()->trackAmplitudeEvent(
        shown ? TrackerEvent::shown_three_beam_widget : TrackerEvent::hidden_three_beam_widget,
        TrackerContext::three_beam, false, Tracker::EventType::system, paraphrasingCardAppID(), {}, {});
}

}  // namespace Orthova

#include "moc_ParaphrasingCardView.cpp"
