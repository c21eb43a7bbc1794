#include "Orthova_for_Desktop/MenuBar/MenuBarPopopverView.h"

#include "Orthova_for_Desktop/AccountAndAnalytics/TermsUpdateJuly2026.h"
#include "Orthova_for_Desktop/AppGroup/AppGroupDefaults.h"
#include "Orthova_for_Desktop/AppGroup/PreferenceKey.h"
#include "Orthova_for_Desktop/MenuBar/MBEditorCardView.h"
#include "Orthova_for_Desktop/MenuBar/MBFooterView.h"
#include "Orthova_for_Desktop/MenuBar/MBGrantAXPermissionsRowView.h"
#include "Orthova_for_Desktop/MenuBar/MBUserAccountCardView.h"
#include "Orthova_for_Desktop/MenuBar/MenuBarCardBackground.h"
#include "Orthova_for_Desktop/MenuBar/MenuBarPopoverHeaderView.h"
#include "Orthova_for_Desktop/MenuBar/PopoverCards.h"
#include "Orthova_for_Desktop/RatingPrompt/RatingPromptView.h"
#include "Orthova_for_Desktop/Seams/AXMonitor.h"
#include "Orthova_for_Desktop/Seams/AccountController.h"
#include "Orthova_for_Desktop/Seams/Checker.h"
#include "Orthova_for_Desktop/Seams/MenuBarExtraController.h"
#include "Orthova_for_Desktop/Seams/OnboardingController.h"
#include "Orthova_for_Desktop/Seams/SettingsController.h"
#include "Orthova_for_Desktop/Seams/Tracker.h"
#include "Orthova_for_Desktop/Seams/UpdateController.h"
#include "Orthova_for_Desktop/Texts/LocalizedText.h"
#include "Orthova_for_Desktop/Texts/Placeholders.h"
#include "Orthova_for_Desktop/Texts/ProductName.h"
#include "Orthova_for_Desktop/Utilities/AppLog.h"
#include "Orthova_for_Desktop/Utilities/NotificationNames.h"
#include "Platform/Accessibility/WindowOriginSource.h"
#include "Platform/LocalBackendAccess/LocalBackendAccess.h"
#include "Platform/Notifications/NotificationCenter.h"
#include "Platform/Tasks/MainActor.h"
#include "Platform/Tasks/TaskClock.h"
#include "Platform/Tasks/ThreadContext.h"
#include "Platform/UserDefaults/UserDefaults.h"

#include <QEvent>
#include <QVBoxLayout>

#include <algorithm>

namespace Orthova {

using namespace Platform;

namespace {
const Logger &menuBarPopoverLog() { return appLogger(u"MenuBarPopopver"); }

// A restart that takes longer than this shows: a shorter one goes unseen.
constexpr std::chrono::seconds backendStartingShown{2};

std::optional<QString> localBackendProblem() {
    const LocalBackendAccess::State state = LocalBackendAccess::shared()->state.value();
    if (state.phase != LocalBackendAccess::Phase::failed)
        return std::nullopt;
    return state.problem;
}

template <typename T>
void rebuildOnChange(Published<T> &value, QObject *context, std::function<void()> rebuild) {
    value.subscribe(context, [rebuild = std::move(rebuild)](const T &) { rebuild(); });
}

// The rating question as plain text, for when its markdown does not parse.
QString plainRatingPromptText() {
    return replacingPlaceholder(LocalizedText::FeedbackRatingDescription(), productName).remove(QLatin1Char('*'));
}
}  // namespace

MenuBarPopopverView::MenuBarPopopverView(Neighbours neighbours, QWidget *parent)
    : QWidget(parent),
      m_neighbours(std::move(neighbours)),
      m_settingsController(SettingsController::shared()),
      m_pauseCheckingViewModel(m_neighbours.checker, m_neighbours.monitor),
      m_column(new QVBoxLayout(this)) {
    setObjectName(QStringLiteral("PopOver"));
    m_column->setContentsMargins(padding, padding, padding, padding);
    m_column->setSpacing(spacing);
    m_column->setAlignment(Qt::AlignTop);
    subscribe();
    rebuild();
}

MenuBarPopopverView::~MenuBarPopopverView() = default;

void MenuBarPopopverView::subscribe() {
    const auto later = [this] { scheduleRebuild(); };
    const std::shared_ptr<Checker> &checker = m_neighbours.checker;
    rebuildOnChange(checker->status, this, later);
    rebuildOnChange(checker->checkingPauseState, this, later);
    const std::shared_ptr<AXMonitor> &monitor = m_neighbours.monitor;
    rebuildOnChange(monitor->axPermissions, this, later);
    rebuildOnChange(monitor->focus, this, later);
    rebuildOnChange(m_neighbours.account->isLoggedIn, this, later);
    const std::shared_ptr<UpdateController> &updates = m_neighbours.updates;
    rebuildOnChange(updates->isUpdateAvailable, this, later);
    rebuildOnChange(updates->isCheckingForUpdates, this, later);
    const auto terms = TermsUpdateJuly2026::shared();
    rebuildOnChange(terms->config, this, later);
    rebuildOnChange(terms->termsAccepted, this, later);
    rebuildOnChange(terms->termsLastDismissed, this, later);
    rebuildOnChange(m_neighbours.menuBar->showRatingPrompt, this, later);
    rebuildOnChange(WindowOriginSource::shared()->placesWindows, this, later);
    rebuildOnChange(WindowServiceSetup::shared()->stage, this, later);
    // Queued: the lifecycle reports from its own turns of the event loop.
    LocalBackendAccess::shared()->state.subscribe(
        this,
        [this, later](const LocalBackendAccess::State &state) {
            if (state.phase != LocalBackendAccess::Phase::starting) {
                m_backendStartingSince.reset();
            } else if (!m_backendStartingSince) {
                m_backendStartingSince = TaskClock::shared()->now();
                TaskClock::shared()->schedule(backendStartingShown, this, later);
            }
            later();
        },
        Delivery::Queued);
    connect(&AppGroupDefaults::shared()->defaults(), &UserDefaults::valueChanged, this, [this](const QString &key) {
        if (key == PreferenceKey::serverType || key == PreferenceKey::debugMode)
            scheduleRebuild();
    });
    connect(&NotificationCenter::defaultCenter(), &NotificationCenter::posted, this, [this](const QString &name) {
        if (name == NotificationName::menubarPopoverOpened())
            popoverOpened();
    });
}

PopoverInputs MenuBarPopopverView::inputs() const {
    const std::shared_ptr<Checker> &checker = m_neighbours.checker;
    const std::shared_ptr<AXMonitor> &monitor = m_neighbours.monitor;
    const auto defaults = AppGroupDefaults::shared();
    const std::optional<AXMonitor::Focus> focus = monitor->focus.value();
    return {
        .status = checker->status.value(),
        .pauseState = checker->checkingPauseState.value(),
        .axPermissions = monitor->axPermissions.value(),
        .focusedBundleID = focus ? std::optional(focus->app.appInfo.bundleID) : std::nullopt,
        // An unknown stored value reads as the cloud, as the checking server does.
        .serverType = ServerType::fromRawValue(defaults->serverType()).value_or(ServerType::cloud),
        .isLoggedIn = m_neighbours.account->isLoggedIn.value(),
        .shouldShowUpdateBanner = m_neighbours.updates->shouldShowUpdateBanner(),
        .showTermsUpdateNotice = TermsUpdateJuly2026::shared()->showTermsUpdateNotice(),
        .showRatingPrompt = m_neighbours.menuBar->showRatingPrompt.value(),
        .debugMode = defaults->debugMode(),
        .localBackendProblem = localBackendProblem(),
        .localBackendStarting =
            m_backendStartingSince && TaskClock::shared()->now() - *m_backendStartingSince >= backendStartingShown,
        .windowsCannotBePlaced = !WindowOriginSource::shared()->placesWindows.value(),
        .windowServiceStage = WindowServiceSetup::shared()->stage.value(),
    };
}

QWidget *MenuBarPopopverView::card(PopoverCardKind kind) const {
    const auto found =
        std::find_if(m_cards.begin(), m_cards.end(), [kind](const PlacedCard &card) { return card.slot.kind == kind; });
    return found == m_cards.end() ? nullptr : found->widget.data();
}

void MenuBarPopopverView::closeMenubarPopover() { MenuBarExtraController::shared()->closePopover(); }

void MenuBarPopopverView::scheduleRebuild() {
    if (m_rebuildScheduled)
        return;
    m_rebuildScheduled = true;
    Platform::queueOn(this, [this] { rebuild(); });
}

void MenuBarPopopverView::rebuild() {
    m_rebuildScheduled = false;
    PopoverLayout next = choosePopoverSlots(inputs());
    const bool popoverIsOpen = m_neighbours.menuBar->popover().isShown();
    QList<PlacedCard> previous = std::exchange(m_cards, {});
    for (const PopoverSlot &slot : next.slots) {
        const auto kept = std::find_if(previous.begin(), previous.end(),
                                       [&slot](const PlacedCard &card) { return card.widget && card.slot == slot; });
        if (kept != previous.end()) {
            m_cards.append(std::move(*kept));
            previous.erase(kept);
            continue;
        }
        m_cards.append({slot, makeCard(slot)});
        if (popoverIsOpen)
            cardShown(slot);
    }
    // Later, not at once: a card's own click (a modal alert, say) may be what led here.
    for (const PlacedCard &gone : previous) {
        if (!gone.widget)
            continue;
        gone.widget->hide();
        gone.widget->deleteLater();
    }
    while (QLayoutItem *item = m_column->takeAt(0))
        delete item;
    for (const PlacedCard &card : m_cards)
        m_column->addWidget(card.widget);
    setFixedWidth(next.width);
    m_layout = std::move(next);
    fitHeight();
}

void MenuBarPopopverView::fitHeight() {
    const int height =
        m_column->hasHeightForWidth() ? m_column->totalHeightForWidth(width()) : m_column->totalSizeHint().height();
    setFixedHeight(height);
}

bool MenuBarPopopverView::event(QEvent *event) {
    const bool handled = QWidget::event(event);
    // A card that grew or shrank inside asks for a new layout: the popover follows its height.
    if (event->type() == QEvent::LayoutRequest)
        fitHeight();
    return handled;
}

QWidget *MenuBarPopopverView::makeCard(const PopoverSlot &slot) {
    QWidget *card = nullptr;
    switch (slot.kind) {
    case PopoverCardKind::header:
        card = new MenuBarPopoverHeaderView(m_neighbours.updates, m_settingsController);
        break;
    case PopoverCardKind::grantAccessibility:
        card = new MBGrantAXPermissionsRowView(OnboardingController::shared());
        break;
    case PopoverCardKind::userAccount:
        card = new MBUserAccountCardView;
        break;
    case PopoverCardKind::ratingPrompt:
        card = menuBarCardBackground(new RatingPromptView(
            m_neighbours.monitor, true, RatingPromptView::FeedbackState::prompt, plainRatingPromptText()));
        break;
    case PopoverCardKind::editor:
        card = new MBEditorCardView(m_neighbours.monitor, m_settingsController, &closeMenubarPopover);
        break;
    case PopoverCardKind::footer:
        card = new MBFooterView;
        break;
    default:
        card = PopoverCards::shared()->make(slot, {m_pauseCheckingViewModel,
                                                   &closeMenubarPopover,
                                                   {.checker = m_neighbours.checker, .monitor = m_neighbours.monitor}});
        break;
    }
    if (card->objectName().isEmpty())
        card->setObjectName(viewName(slot.kind));
    return card;
}

void MenuBarPopopverView::cardShown(const PopoverSlot &slot) {
    if (slot.kind != PopoverCardKind::userAccount)
        return;
    Tracker::shared()->trackAmplitudeEvent(TrackerEvent::shown_account_banner, TrackerContext::menu_bar_popover, false,
                                           Tracker::EventType::system);
}

void MenuBarPopopverView::popoverOpened() {
    fetchTermsConfig();
    for (const PlacedCard &card : std::as_const(m_cards))
        cardShown(card.slot);
}

void MenuBarPopopverView::showEvent(QShowEvent *event) {
    if (!m_hasAppeared) {
        m_hasAppeared = true;
        fetchTermsConfig();
    }
    QWidget::showEvent(event);
}

void MenuBarPopopverView::fetchTermsConfig() {
    menuBarPopoverLog().debug("📜 %{public}s > fetching the terms notice", "fetchTermsConfig()");
    startOnMainActor(
        [terms = TermsUpdateJuly2026::shared()]() -> QCoro::Task<void> { co_await terms->fetchTermsConfig(); });
}

}  // namespace Orthova
