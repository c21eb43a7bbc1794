#include "Orthova_for_Desktop/EditorAssistant/DesktopEditorAssistantController.h"

#include "AccessibilityExtensions/AXUIElementTextRanges.h"
#include "Orthova_for_Desktop/AppGroup/AppGroupDefaults.h"
#include "Orthova_for_Desktop/AppGroup/PreferenceKey.h"
#include "Orthova_for_Desktop/EditorAssistant/EditorAssistantTitleBar.h"
#include "Orthova_for_Desktop/EditorAssistant/EditorAssistantWindow.h"
#include "Orthova_for_Desktop/Seams/AccountController.h"
#include "Orthova_for_Desktop/Seams/Alerts.h"
#include "Orthova_for_Desktop/Seams/MenuBarExtraController.h"
#include "Orthova_for_Desktop/Seams/ProposalCardState.h"
#include "Orthova_for_Desktop/Seams/Tracker.h"
#include "Orthova_for_Desktop/UIKit/WindowFrame.h"
#include "Orthova_for_Desktop/Utilities/AppLog.h"
#include "Orthova_for_Desktop/Utilities/WidgetExtensions.h"
#include "Platform/Screens/AccessibilitySpace.h"
#include "Platform/Screens/ScreenSource.h"
#include "Platform/Tasks/MainActor.h"
#include "Platform/UserDefaults/UserDefaults.h"

#include <QCoreApplication>
#include <QVBoxLayout>

#include <algorithm>

namespace Orthova {

namespace {

QString assistantActionSource(EditorAssistantOpenSource source) {
    switch (source) {
    case EditorAssistantOpenSource::widget:
        return QStringLiteral("clicked-widget");
    case EditorAssistantOpenSource::menuBar:
        return QStringLiteral("clicked-menu-bar");
    case EditorAssistantOpenSource::correctionCard:
        return QStringLiteral("correction-card");
    }
    return {};
}

// Whether the sidebar may show for the focus: in an enabled application that is ever checked.
bool assistantFollowsFocus(const std::optional<AXMonitor::Focus> &focus) {
    if (!focus)
        return false;
    const AppInfo &app = focus->app.appInfo;
    return AppGroupDefaults::shared()->enabledAppList().contains(app) && !AppInfo::neverEnabled().contains(app);
}

}  // namespace

std::shared_ptr<DesktopEditorAssistantController> DesktopEditorAssistantController::make(Neighbours neighbours,
                                                                                         bool tabbedLayoutEnabled) {
    std::shared_ptr<DesktopEditorAssistantController> controller(
        new DesktopEditorAssistantController(std::move(neighbours), tabbedLayoutEnabled));
    controller->m_floatingWindow->windowActionDelegate = controller;
    controller->m_view->setAIChatDelegate(controller);
    return controller;
}

DesktopEditorAssistantController::DesktopEditorAssistantController(Neighbours neighbours, bool tabbedLayoutEnabled)
    : m_neighbours(std::move(neighbours)),
      m_tabbedLayoutEnabled(tabbedLayoutEnabled),
      m_floatingWindow(std::make_unique<EditorAssistantWindow>()),
      m_assistantState({.monitor = m_neighbours.monitor,
                        .checker = m_neighbours.checker,
                        .cardState = m_neighbours.cardState,
                        .card = m_neighbours.card,
                        .navigation = m_neighbours.navigation}) {
    setUpWindow();
    m_floatingWindow->hide();
    connect(m_floatingWindow.get(), &EditorAssistantWindow::closed, this, [this] { windowWillClose(); });
    m_neighbours.monitor->focus.subscribe(this,
                                          [this](const std::optional<AXMonitor::Focus> &focus) { followFocus(focus); });
    m_assistantState.selectedTab.subscribe(this, [this](EditorAssistantTab tab) { followTab(tab); });
}

DesktopEditorAssistantController::~DesktopEditorAssistantController() {
    // A panel outliving the application cannot be deleted any more.
    if (!QCoreApplication::instance())
        (void)m_floatingWindow.release();
}

void DesktopEditorAssistantController::setUpWindow() {
    m_view = new EditorAssistantView(m_assistantState, m_tabbedLayoutEnabled);
    auto *layout = new QVBoxLayout(m_floatingWindow.get());
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(m_view);
    connect(m_view->titleBar(), &EditorAssistantTitleBar::closeRequested, m_floatingWindow.get(), &QWidget::close);
    // Nothing stored: the default size, which the panel's limits cut to their height, centred until
    // it opens beside the focused field.
    if (!standardUserDefaults().object(frameKey).isValid()) {
        m_floatingWindow->resize(defaultFrameSize);
        m_floatingWindow->move(100, 100);
        centerOnCurrentScreen(m_floatingWindow.get());
        m_placesBesideField = true;
    } else {
        // Even an unreadable value is tried; it leaves the frame as it is.
        restoreWindowFrame(m_floatingWindow.get(), frameKey);
    }
    m_hasInitializedView = true;
}

bool DesktopEditorAssistantController::isFloatingWindowVisible() const { return m_floatingWindow->isVisible(); }

void DesktopEditorAssistantController::closeFloatingWindow() { m_floatingWindow->close(); }

void DesktopEditorAssistantController::clearSelectedProposal() { m_assistantState.selectedProposal.set(std::nullopt); }

QCoro::Task<void> DesktopEditorAssistantController::showAssistant(EditorAssistantOpenSource source) {
    if (!m_neighbours.account->isLoggedIn.value()) {
        m_neighbours.alerts->showLoginRequired(LoginRequiredReason::sidebar);
        co_return;
    }
    co_await presentWindow();
    m_isActive = true;
    const std::optional<AXMonitor::Focus> focus = m_neighbours.monitor->focus.value();
    const bool chat = m_assistantState.selectedTab.value() == EditorAssistantTab::aiChat;
    Tracker::shared()->trackAmplitudeEvent(
        TrackerEvent::sidebar_interaction, TrackerContext::floating_sidebar, false, Tracker::EventType::user,
        focus ? std::optional(focus->app.appInfo.bundleID) : std::nullopt, {},
        {{QStringLiteral("action"), chat ? QStringLiteral("opened-chat") : QStringLiteral("opened-gc")},
         {QStringLiteral("actionSource"), assistantActionSource(source)}});
}

QRect DesktopEditorAssistantController::frameBesideField(const QRect &field, QSize size, const QRect &available) {
    int x = available.right() + 1 - size.width();
    if (field.right() + fieldGap + size.width() <= available.right() + 1)
        x = field.right() + 1 + fieldGap;
    else if (field.left() - fieldGap - size.width() >= available.left())
        x = field.left() - fieldGap - size.width();
    const int height = std::min(size.height(), available.height());
    const int y = std::clamp(field.top(), available.top(), available.bottom() + 1 - height);
    return {std::max(x, available.left()), y, size.width(), height};
}

void DesktopEditorAssistantController::placeBesideFocusedField() {
    const std::optional<AXMonitor::Focus> focus = m_neighbours.monitor->focus.value();
    const std::optional<QRectF> field =
        focus && focus->element ? AccessibilityExtensions::frame(*focus->element) : std::optional<QRectF>();
    if (!field)
        return;
    m_placesBesideField = false;
    const QRect onScreen = Platform::qtRectFromAccessibility(*field).toAlignedRect();
    std::optional<Platform::ScreenDescription> screen = Platform::ScreenSource::shared()->primary();
    for (const Platform::ScreenDescription &candidate : Platform::ScreenSource::shared()->screens())
        if (candidate.geometry.contains(onScreen.center()))
            screen = candidate;
    if (!screen)
        return;
    const QRect available = screen->availableGeometry.isEmpty() ? screen->geometry : screen->availableGeometry;
    // The frame, title bar and borders included, goes beside the field.
    const QSize decorations = m_floatingWindow->frameGeometry().size() - m_floatingWindow->size();
    const QRect frame = frameBesideField(onScreen, m_floatingWindow->size() + decorations, available);
    m_floatingWindow->resize(frame.size() - decorations);
    m_floatingWindow->move(frame.topLeft());
}

QCoro::Task<void> DesktopEditorAssistantController::presentWindow() {
    if (!m_hasInitializedView)
        setUpWindow();
    if (m_placesBesideField)
        placeBesideFocusedField();
    m_floatingWindow->show();
    m_floatingWindow->raise();
    if (const WId number = m_floatingWindow->winId(); number > 0)
        m_neighbours.monitor->nonActivatingPanelWindowIDs.insert(static_cast<uint32_t>(number));
    // Every presentation of an account not known to be paid asks for its plan again.
    if (!AppGroupDefaults::shared()->defaults().boolForKey(PreferenceKey::hasPremiumSubscription))
        co_await m_neighbours.account->checkAccountStatus();
}

void DesktopEditorAssistantController::followFocus(const std::optional<AXMonitor::Focus> &focus) {
    if (m_isActive && assistantFollowsFocus(focus)) {
        Platform::startOnMainActor([weak = weak_from_this()]() -> QCoro::Task<void> {
            if (const auto controller = weak.lock())
                co_await controller->presentWindow();
        });
        return;
    }
    m_floatingWindow->hide();
    m_assistantState.selectedProposal.set(std::nullopt);
}

void DesktopEditorAssistantController::followTab(EditorAssistantTab tab) {
    // The panel can never hold the keyboard, so asking it to take or give up the keyboard
    // changes nothing; what it would accept follows the tab all the same.
    m_floatingWindow->setAcceptsKey(tab != EditorAssistantTab::writing);
}

void DesktopEditorAssistantController::windowWillClose() {
    if (const WId number = m_floatingWindow->winId(); number > 0)
        m_neighbours.monitor->nonActivatingPanelWindowIDs.remove(static_cast<uint32_t>(number));
    saveWindowFrame(m_floatingWindow.get(), frameKey);
    m_isActive = false;
    m_neighbours.cardState->clearActiveProposal();
}

void DesktopEditorAssistantController::windowDidReceiveMouseDown() { m_neighbours.menuBar->closePopover(); }

}  // namespace Orthova

#include "moc_DesktopEditorAssistantController.cpp"
