#include "Orthova_for_Desktop/AITools/CoreToolsMenu.h"

#include "Orthova_for_Desktop/AITools/AIToolCardState.h"
#include "Orthova_for_Desktop/AITools/AIToolCardView.h"
#include "Orthova_for_Desktop/AITools/CoreToolsController.h"
#include "Orthova_for_Desktop/AITools/CoreToolsParaphrasingCardState.h"
#include "Orthova_for_Desktop/AITools/CoreToolsParaphrasingCardView.h"
#include "Orthova_for_Desktop/AITools/CoreToolsTranslationCardView.h"
#include "Orthova_for_Desktop/AITools/ToolDefinitions.h"
#include "Orthova_for_Desktop/AITools/TranslationCardState.h"
#include "Orthova_for_Desktop/AITools/impl/CoreToolsMenuRows.h"
#include "Orthova_for_Desktop/Assets/Assets.h"
#include "Orthova_for_Desktop/Assets/ColorSymbols.h"
#include "Orthova_for_Desktop/Assets/ImageSymbols.h"
#include "Orthova_for_Desktop/Seams/AXMonitor.h"
#include "Orthova_for_Desktop/Seams/ProposalCardState.h"
#include "Orthova_for_Desktop/Seams/Tracker.h"
#include "Orthova_for_Desktop/Seams/UserAccountStore.h"
#include "Orthova_for_Desktop/Texts/LocalizedText.h"
#include "Orthova_for_Desktop/UIKit/MenuWithDetailViews.h"
#include "Orthova_for_Desktop/WebLinks/WebURLs.h"
#include "Platform/Configuration/Configuration.h"
#include "Platform/Workspace/Workspace.h"

#include <QFrame>
#include <QHBoxLayout>
#include <QLabel>
#include <QMouseEvent>
#include <QVBoxLayout>

namespace Orthova {

namespace {

void coreToolsMenuTrack(const QString &action, const QString &source, QVariantMap properties = {}) {
    const std::optional<AXMonitor::Focus> focus = AXMonitor::shared()->focus.value();
    properties.insert(QStringLiteral("action"), action);
    properties.insert(QStringLiteral("actionSource"), source);
    Tracker::shared()->trackAmplitudeEvent(
        TrackerEvent::toolbox_interaction, TrackerContext::toolbox, false, Tracker::EventType::user,
        focus ? std::optional(focus->app.appInfo.bundleID) : std::nullopt, {}, properties);
}

// A card view together with the state it shows, so that each opening starts afresh.
template <typename State, typename View>
class CoreToolsMenuCard final : public QWidget {
public:
    CoreToolsMenuCard(std::unique_ptr<State> state, std::function<void()> back) : m_state(std::move(state)) {
        auto *stack = new QVBoxLayout(this);
        stack->setContentsMargins(0, 0, 0, 0);
        m_view = new View(*m_state, std::move(back));
        stack->addWidget(m_view);
    }
    // The view goes before its state.
    ~CoreToolsMenuCard() override { delete m_view; }

private:
    std::unique_ptr<State> m_state;
    View *m_view;
};

class CoreToolsFeedbackRow final : public QWidget {
public:
    CoreToolsFeedbackRow() {
        auto *row = new QHBoxLayout(this);
        row->setContentsMargins(12, 4, 12, 8);
        row->setSpacing(8);
        auto *icon = new QLabel;
        icon->setPixmap(Assets::templatePixmap(Images::iconFeedback(), QSize(16, 16), devicePixelRatioF(),
                                               Assets::color(Colors::iconDefault())));
        auto *text = new QLabel(LocalizedText::CoreToolsSendFeedback());
        QFont font(QStringLiteral("SourceSansPro-Regular"));
        font.setPixelSize(14);
        text->setFont(font);
        text->setStyleSheet(QStringLiteral("color: %1").arg(Assets::color(Colors::textBold()).name()));
        row->addWidget(icon, 0, Qt::AlignVCenter);
        row->addWidget(text, 1, Qt::AlignVCenter);
        setFixedHeight(24 + 4 + 8);
        setCursor(Qt::PointingHandCursor);
    }

protected:
    void mouseReleaseEvent(QMouseEvent *event) override {
        if (event->button() == Qt::LeftButton && rect().contains(event->position().toPoint()))
            CoreToolsMenu::sendFeedback();
    }
};

QWidget *coreToolsMenuBadge(int count) {
    auto *badge = new QLabel(QString::number(count));
    QFont font(QStringLiteral("SourceSansPro-Regular"));
    font.setPixelSize(12);
    badge->setFont(font);
    badge->setContentsMargins(4, 2, 4, 2);
    badge->setStyleSheet(
        QStringLiteral("color: %1; background: %2; border-radius: 4px")
            .arg(Assets::color(Colors::staticLight()).name(), Assets::color(Colors::semanticErrorDefault()).name()));
    return badge;
}

}  // namespace

CoreToolsMenu::CoreToolsMenu(std::optional<int> detailsMaxHeight, QWidget *parent)
    : QWidget(parent), m_detailsMaxHeight(detailsMaxHeight), m_aiToolCardState(std::make_unique<AIToolCardState>()) {
    m_stack = new QVBoxLayout(this);
    m_stack->setContentsMargins(0, 0, 0, 0);
    m_stack->setSpacing(8);
    m_stack->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    m_feedback = new QWidget;
    m_feedback->setMaximumWidth(menuWidth);
    auto *feedback = new QVBoxLayout(m_feedback);
    feedback->setContentsMargins(0, 0, 0, 0);
    auto *divider = new QFrame;
    divider->setFrameShape(QFrame::HLine);
    divider->setFrameShadow(QFrame::Plain);
    divider->setForegroundRole(QPalette::Mid);
    feedback->addWidget(divider);
    feedback->addWidget(new CoreToolsFeedbackRow);
    rebuild();
    m_stack->addWidget(m_feedback);
    // In a host taller than the list the room goes below the feedback row, and to the card
    // while one shows.
    m_stack->addStretch(1);
    CoreToolsController::shared()->selectedItemID.subscribe(this, [this](const std::optional<int> &item) {
        m_feedback->setVisible(!item);
        m_stack->setStretchFactor(m_menu, item ? 1 : 0);
        m_stack->setStretch(m_stack->count() - 1, item ? 0 : 1);
    });
}

CoreToolsMenu::~CoreToolsMenu() {
    // The cards read the grammar card's state while they go.
    delete m_menu;
    m_menu = nullptr;
}

int CoreToolsMenu::rowCount() { return CoreToolsMenuRows::rowCount(); }

void CoreToolsMenu::sendFeedback() {
    if (const std::optional<QUrl> address = URL::desktopSurvey(QStringLiteral("Core Tools Menu")))
        Platform::Workspace::shared()->openUrl(*address);
    ProposalCardState::shared()->clearActiveProposal();
}

void CoreToolsMenu::showEvent(QShowEvent *event) {
    QWidget::showEvent(event);
    if (event->spontaneous())
        return;
    const std::optional<ToolDefinition> tool = availableGrammarFixTool();
    const bool changed = tool.has_value() != m_grammarFixTool.has_value() || (tool && tool->id != m_grammarFixTool->id);
    m_grammarFixTool = tool;
    if (changed)
        rebuild();
}

void CoreToolsMenu::goBack() {
    CoreToolsController::shared()->selectedItemID.set(std::nullopt);
    coreToolsMenuTrack(QStringLiteral("opened-toolbox"), QStringLiteral("clicked-back"));
}

void CoreToolsMenu::rebuild() {
    const bool several = CoreToolsMenuRows::selectionHasSeveralSentences();
    const auto back = [this] { goBack(); };
    QList<MenuWithDetailViews::Item> items;
    const int count = CoreToolsMenuRows::proposalCountInSelection();
    if (m_grammarFixTool && count > 0) {
        const ToolDefinition tool = *m_grammarFixTool;
        items.append({.id = tool.id,
                      .icon = tool.icon,
                      .label = tool.localizedTitle,
                      .labelAccessoryViewBuilder = [count] { return coreToolsMenuBadge(count); },
                      .detailViewBuilder = [this, back] { return new AIToolCardView(*m_aiToolCardState, back); },
                      .onSelect =
                          [this, tool] {
                              m_aiToolCardState->start(tool);
                              coreToolsMenuTrack(QStringLiteral("opened-ai-tool"), QStringLiteral("clicked-ai-tool"),
                                                 {{QStringLiteral("aiToolId"), tool.id}});
                          }});
    }
    const auto openedParaphraser = [] {
        coreToolsMenuTrack(QStringLiteral("opened-paraphraser"), QStringLiteral("clicked-paraphraser"));
    };
    items.append({.id = QStringLiteral("humanize"),
                  .icon = Images::pphrModeHumanizer(),
                  .label = several ? QStringLiteral("CoreToolsHumanizeSelection") : QStringLiteral("CoreToolsHumanize"),
                  .detailViewBuilder =
                      [back] {
                          auto state = std::make_unique<CoreToolsParaphrasingCardState>();
                          state->setFixedModes(QList<ParaphrasingMode>{ParaphrasingMode::natural()});
                          return new CoreToolsMenuCard<CoreToolsParaphrasingCardState, CoreToolsParaphrasingCardView>(
                              std::move(state), back);
                      },
                  .onSelect = openedParaphraser});
    items.append(
        {.id = QStringLiteral("paraphrase"),
         .icon = Images::iconParaphrase(),
         .label = several ? QStringLiteral("CoreToolsParaphraseSelection") : QStringLiteral("CoreToolsParaphrase"),
         .detailViewBuilder =
             [back] {
                 return new CoreToolsMenuCard<CoreToolsParaphrasingCardState, CoreToolsParaphrasingCardView>(
                     std::make_unique<CoreToolsParaphrasingCardState>(), back);
             },
         .onSelect = openedParaphraser});
    items.append(
        {.id = QStringLiteral("translate"),
         .icon = Images::iconTranslate(),
         .label = several ? QStringLiteral("CoreToolsTranslateSelection") : QStringLiteral("CoreToolsTranslate"),
         .detailViewBuilder =
             [back] {
                 return new CoreToolsMenuCard<TranslationCardState, CoreToolsTranslationCardView>(
                     std::make_unique<TranslationCardState>(), back);
             },
         .onSelect =
             [] { coreToolsMenuTrack(QStringLiteral("opened-translator"), QStringLiteral("clicked-translator")); }});

    auto *menu = new MenuWithDetailViews(std::move(items),
                                         Binding<std::optional<int>>::to(CoreToolsController::shared()->selectedItemID),
                                         menuWidth, m_detailsMaxHeight);
    if (m_menu) {
        delete m_stack->replaceWidget(m_menu, menu);  // the old layout item is ours
        m_menu->hide();
        m_menu->deleteLater();
    } else {
        m_stack->insertWidget(0, menu);
    }
    m_menu = menu;
}

bool isStaffAccount() {
    const std::optional<QString> username = UserAccountStore::shared()->username();
    if (!username)
        return false;
    const QString address = username->toLower();
    const QString domains = Platform::Configuration::shared()->value(QStringLiteral("staff_email_domains"), QString());
    for (const QString &domain : domains.split(u',', Qt::SkipEmptyParts)) {
        const QString trimmed = domain.trimmed().toLower();
        if (trimmed.startsWith(u'@') && address.endsWith(trimmed))
            return true;
    }
    return false;
}

}  // namespace Orthova

#include "moc_CoreToolsMenu.cpp"
