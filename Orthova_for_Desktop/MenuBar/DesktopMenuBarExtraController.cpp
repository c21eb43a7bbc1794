#include "Orthova_for_Desktop/MenuBar/DesktopMenuBarExtraController.h"

#include "Orthova_for_Desktop/AccountAndAnalytics/TermsUpdateJuly2026.h"
#include "Orthova_for_Desktop/AppGroup/AppGroupDefaults.h"
#include "Orthova_for_Desktop/AppGroup/DebugModeLogging.h"
#include "Orthova_for_Desktop/Assets/ResourceBundle.h"
#include "Orthova_for_Desktop/MenuBar/MenuBarPopopverView.h"
#include "Orthova_for_Desktop/MenuBar/PopoverPlacement.h"
#include "Orthova_for_Desktop/RatingPrompt/RatingPromptSchedule.h"
#include "Orthova_for_Desktop/Seams/AXMonitor.h"
#include "Orthova_for_Desktop/Seams/AccountController.h"
#include "Orthova_for_Desktop/Seams/MenuBarHintController.h"
#include "Orthova_for_Desktop/Seams/Tracker.h"
#include "Orthova_for_Desktop/Seams/UpdateController.h"
#include "Orthova_for_Desktop/Utilities/AppLog.h"
#include "Orthova_for_Desktop/Utilities/NotificationNames.h"
#include "Orthova_for_Desktop/Utilities/WidgetExtensions.h"
#include "Platform/Accessibility/AXBackend.h"
#include "Platform/Notifications/NotificationCenter.h"
#include "Platform/Screens/ScreenWithMouse.h"
#include "Platform/StatusItem/StatusItemFactory.h"
#include "Platform/Tasks/MainActor.h"
#include "Platform/Tasks/Sleep.h"
#include "Platform/Tasks/ThreadContext.h"
#include "ScreenOverlay/DisplayLinkTimer.h"

#include <QCoreApplication>
#include <QGuiApplication>
#include <QPalette>
#include <QWindow>

#include <chrono>

namespace Orthova {

using namespace Platform;
using namespace std::chrono_literals;

namespace {
const Logger &menuBarExtraLog() { return appLogger(u"MenuBarExtra"); }

// Each tray frame is a D-Bus message, so about ten a second.
constexpr int ringFramesPerSecond = 10;

QString backendDescription(StatusItem::Kind kind) {
    return kind == StatusItem::Kind::tray ? QStringLiteral("the tray")
                                          : QStringLiteral("the fallback button at the top right");
}
}  // namespace

DesktopMenuBarExtraController::DesktopMenuBarExtraController(Neighbours neighbours)
    : m_neighbours(std::move(neighbours)),
      m_icons(MenuBarIcons::load(resourceBundle())),
      m_popover(std::make_unique<PopoverWindow>()),
      m_itemVisible(AppGroupDefaults::shared()->showMenuBarExtrasIcon()) {
    refreshStatusItem();
    setupSubscriptions();
    observeWindowResignKey();
    startTimers();
}

DesktopMenuBarExtraController::~DesktopMenuBarExtraController() {
    m_lifetime.cancel();
    if (popoverAlignmentTask)
        popoverAlignmentTask->cancel();
    delete m_ringTicker;
    // The program's slot lets go of the controller at exit, after the application object: windows
    // can no longer be destroyed then, and the process is ending anyway.
    if (!QCoreApplication::instance()) {
        static_cast<void>(m_item.release());
        static_cast<void>(m_popover.release());
        return;
    }
    if (m_loadingView && !m_loadingView->parent())
        delete m_loadingView;
}

void DesktopMenuBarExtraController::refreshStatusItem() {
    const auto factory = StatusItemFactory::shared();
    const StatusItem::Kind kind = factory->isTrayAvailable() ? StatusItem::Kind::tray : StatusItem::Kind::window;
    if (m_item && m_item->kind() == kind)
        return;
    if (m_loadingView && !m_loadingView->parent())
        delete m_loadingView;
    m_item = factory->make(kind);
    menuBarExtraLog().info("🧭 %{public}s > status item in %{public}s", "refreshStatusItem()",
                           backendDescription(kind));
    connect(m_item.get(), &StatusItem::activated, this, [this](QPoint point) {
        m_lastActivation = point;
        togglePopover();
    });
    makeLoadingView();
    delete m_ringTicker;
    followRing();
    // A tray icon shows only once it has an image.
    m_renderedFrame.reset();
    render();
    m_item->setVisible(m_itemVisible);
}

void DesktopMenuBarExtraController::makeLoadingView() {
    QWidget *view = m_item->view();
    m_loadingView = new MenuBarLoadingView(view);
    const int side = m_item->imageSize();
    if (view)
        m_loadingView->setGeometry((view->width() - side) / 2, (view->height() - side) / 2, side, side);
    m_loadingView->setImage(m_icons.image(MenuBarIcons::loadingName, QSize(side, side), m_item->devicePixelRatio(),
                                          QGuiApplication::palette().color(QPalette::Text)));
}

void DesktopMenuBarExtraController::startTimers() {
    startOnMainActor([self = QPointer(this), token = m_lifetime.token()]() -> QCoro::Task<void> {
        while (!token.isCancelled()) {
            co_await pauseFor(60s, token);
            if (token.isCancelled() || !self)
                co_return;
            self->updateBadges();
            // A panel that started later takes the item over.
            self->refreshStatusItem();
        }
    });
    startOnMainActor([self = QPointer(this), terms = TermsUpdateJuly2026::shared(),
                      token = m_lifetime.token()]() -> QCoro::Task<void> {
        terms->loadStoredState();
        co_await terms->fetchTermsConfig();
        co_await pauseFor(3s, token);
        if (self)
            self->updateBadges();
    });
}

void DesktopMenuBarExtraController::setupSubscriptions() {
    const std::shared_ptr<Checker> &checker = m_neighbours.checker;
    connect(checker.get(), &Checker::statusChanged, this,
            [this](const Checker::Status &status, const Checker::Status &previous) {
                deliver(snapshot(status, previous));
            });
    // Its current value on subscription is the pipeline's first delivery.
    checker->checkingPauseState.subscribe(this, [this](const CheckingPauseState &) {
        const Checker::Status status = m_neighbours.checker->status.value();
        deliver(snapshot(status, status));
    });
    connect(&NotificationCenter::defaultCenter(), &NotificationCenter::posted, this, [this](const QString &name) {
        if (name != NotificationName::accessibilityPermissionsChanged())
            return;
        const Checker::Status status = m_neighbours.checker->status.value();
        deliver(snapshot(status, status));
    });
    m_popover->shown.subscribe(this, [monitor = m_neighbours.monitor](bool shown) {
        if (shown)
            return;
        // Once the popover no longer holds the focus, the application in front is read again.
        startOnMainActor([monitor]() -> QCoro::Task<void> { co_await monitor->updateActiveAppWhenFocusAvailable(); });
    });
}

void DesktopMenuBarExtraController::observeWindowResignKey() {
    // A popover that grows or shrinks keeps its edge at the item.
    connect(m_popover.get(), &PopoverWindow::resized, this, [this] { alignPopoverWindow(); });
    connect(m_popover.get(), &PopoverWindow::hidden, this, [this] {
        closePopover();
        updateBadges();
    });
    connect(qGuiApp, &QGuiApplication::focusWindowChanged, this, [this](QWindow *window) {
        if (!window || !m_popover->shown.value() || window == m_popover->windowHandle())
            return;
        // A menu that the popover opens keeps it open.
        if (window->type() == Qt::Popup)
            return;
        closePopover();
    });
}

StatusSnapshot DesktopMenuBarExtraController::snapshot(const Checker::Status &newStatus,
                                                       const Checker::Status &previousStatus) const {
    return {newStatus, previousStatus, m_neighbours.checker->checkingPauseState.value(),
            AXBackend::shared()->isProcessTrusted()};
}

void DesktopMenuBarExtraController::deliver(const StatusSnapshot &snapshot) {
    if (m_lastSnapshot && m_lastSnapshot->deliversLike(snapshot))
        return;
    m_lastSnapshot = snapshot;
    updateIcon(snapshot);
    updateBadges();
}

void DesktopMenuBarExtraController::updateIcon(const StatusSnapshot &snapshot) {
    m_look = apply(m_look, snapshot, AppGroupDefaults::shared()->showFloatingWidget(),
                   m_neighbours.checker->checkingPauseState.value());
    followRing();
    render();
}

NotificationState DesktopMenuBarExtraController::notificationState() const {
    return Orthova::notificationState(
        {m_neighbours.updates->isUpdateAvailable.value(), AXBackend::shared()->isProcessTrusted(),
         AppGroupDefaults::shared()->onboardingCompleted(), m_neighbours.checker->status.value(),
         TermsUpdateJuly2026::shared()->showTermsUpdateNotice()});
}

void DesktopMenuBarExtraController::updateBadges() {
    m_badge = badgeFor(notificationState());
    render();
}

void DesktopMenuBarExtraController::followRing() {
    if (!m_look.ring) {
        delete m_ringTicker;
        if (m_loadingView) {
            m_loadingView->stopSpinning();
            m_loadingView->hide();
        }
        return;
    }
    const bool overButton = m_item && m_item->view();
    if (m_loadingView) {
        m_loadingView->setVisible(overButton);
        m_loadingView->startSpinning();
    }
    if (m_ringTicker || overButton)
        return;
    m_ringTicker = new QObject(this);
    ScreenOverlay::DisplayLinkTimer::schedule(m_ringTicker, ringFramesPerSecond, [this] { render(); });
}

void DesktopMenuBarExtraController::render() {
    if (!m_item)
        return;
    MenuBarFrame frame{m_look, m_badge, 0};
    if (m_item->view())
        frame.look.ring = false;  // the loading view turns over the button
    else if (frame.look.ring && m_loadingView)
        frame.ringAngle = m_loadingView->angle();
    if (m_renderedFrame && m_renderedFrame->look == frame.look && m_renderedFrame->badge == frame.badge &&
        m_renderedFrame->ringAngle == frame.ringAngle)
        return;
    m_renderedFrame = frame;
    const QColor tint = QGuiApplication::palette().color(QPalette::Text);
    m_item->setImage(composeMenuBarIcon(frame, m_icons, m_item->imageSize(), m_item->devicePixelRatio(), tint));
    m_item->setToolTip(m_look.accessibilityLabel);
    m_item->setAccessibility({QStringLiteral("Orthova"), QStringLiteral("OrthovaMenuBarExtraButton"),
                              m_look.accessibilityLabel,
                              m_look.accessibilityValue ? QString::number(*m_look.accessibilityValue) : QString()});
}

void DesktopMenuBarExtraController::setup() {
    auto *content = new MenuBarPopopverView({.checker = m_neighbours.checker,
                                             .monitor = m_neighbours.monitor,
                                             .account = m_neighbours.account,
                                             .updates = m_neighbours.updates,
                                             .menuBar = this});
    m_popover->setContent(content);
    registerAsAccessibilityChildOfApp(content);
    followDebugModeInLogging(this);
}

void DesktopMenuBarExtraController::togglePopover() {
    if (!m_popover->content()) {
        menuBarExtraLog().error("%s > popover.contentViewController is not initialized", "togglePopover(_:)");
        return;
    }
    showRatingPrompt.set(false);
    if (m_popover->shown.value())
        closePopover();
    else if (m_popover->holdsFocusItLost())
        showPopoverOnceItLostTheFocus();
    else
        showPopover();
}

void DesktopMenuBarExtraController::showPopoverOnceItLostTheFocus() {
    if (m_openingAfterFocusLoss)
        return;
    m_openingAfterFocusLoss = connect(qGuiApp, &QGuiApplication::focusWindowChanged, this, [this] {
        disconnect(std::exchange(m_openingAfterFocusLoss, {}));
        // After the application's own handlers of that change (its resignation closes the popover).
        Platform::queueOn(this, [this] {
            if (!m_popover->shown.value())
                showPopover();
        });
    });
}

void DesktopMenuBarExtraController::showPopover() {
    MenuBarHintController::shared()->hideHint();
    const std::optional<AXMonitor::Focus> focus = m_neighbours.monitor->focus.value();
    Tracker::shared()->trackAmplitudeEvent(
        TrackerEvent::opened_menubar_popover, TrackerContext::menu_bar_popover, false, Tracker::EventType::user,
        focus ? std::optional<QString>(focus->app.appInfo.normalizedName()) : std::nullopt, {},
        {{QStringLiteral("notificationState"), analyticsText(notificationState())}});
    if (!m_item)
        return;
    // After the click's reset: a due prompt shows in this opening and goes with the next click.
    if (RatingPromptSchedule::standard().takeIfDue())
        showRatingPrompt.set(true);
    const std::optional<QRect> anchor = statusButtonScreenFrame();
    const QList<ScreenDescription> screens = ScreenSource::shared()->screens();
    if (const std::optional<int> limit = popoverHeightLimit(anchor, screens, screenDescriptionWithMouse()))
        m_popover->setHeightLimit(*limit);
    m_popover->move(popoverOrigin(anchor, m_popover->size(), screens, screenDescriptionWithMouse()));
    m_popover->show();
    alignPopoverWindow();
    startPopoverAlignmentTask();
    m_popover->activateWindow();
    NotificationCenter::defaultCenter().post(NotificationName::menubarPopoverOpened());
    startOnMainActor(
        [account = m_neighbours.account]() -> QCoro::Task<void> { co_await account->checkAccountStatus(); });
    updateBadges();
}

std::optional<QRect> DesktopMenuBarExtraController::statusButtonScreenFrame() const {
    StatusButtonFacts facts;
    facts.itemVisible = m_itemVisible;
    if (m_item && m_item->isVisible()) {
        if (m_item->kind() == StatusItem::Kind::tray)
            facts.trayGeometry = m_item->geometry();
        else
            facts.fallbackGeometry = m_item->geometry();
    }
    facts.lastActivation = m_lastActivation;
    facts.primary = ScreenSource::shared()->primary();
    return statusButtonFrame(facts);
}

void DesktopMenuBarExtraController::alignPopoverWindow() {
    if (!m_popover->isVisible() || m_popover->width() <= 0 || m_popover->height() <= 0)
        return;
    const QPoint origin = popoverOrigin(statusButtonScreenFrame(), m_popover->size(), ScreenSource::shared()->screens(),
                                        screenDescriptionWithMouse());
    if (m_popover->pos() != origin)
        m_popover->move(origin);
}

void DesktopMenuBarExtraController::startPopoverAlignmentTask() {
    if (!m_popover->shown.value())
        return;
    if (popoverAlignmentTask)
        popoverAlignmentTask->cancel();
    const CancellationSource source;
    popoverAlignmentTask = source;
    startOnMainActor([self = QPointer(this), token = source.token()]() -> QCoro::Task<void> {
        if (token.isCancelled() || !self)
            co_return;
        self->alignPopoverWindow();
        co_await pauseFor(100ms, token);
        if (!token.isCancelled() && self)
            self->alignPopoverWindow();
    });
}

}  // namespace Orthova

#include "moc_DesktopMenuBarExtraController.cpp"
