#include "Orthova_for_Desktop/Onboarding/DesktopOnboardingController.h"

#include "Orthova_for_Desktop/AppGroup/AppGroupDefaults.h"
#include "Orthova_for_Desktop/InstallationShared/SafariServicesFailure.h"
#include "Orthova_for_Desktop/MenuBar/AccessibilityPermissionPrompt.h"
#include "Orthova_for_Desktop/Onboarding/OnboardingWindow.h"
#include "Orthova_for_Desktop/Onboarding/SafariServices.h"
#include "Orthova_for_Desktop/Onboarding/impl/SettingsWindowOwners.h"
#include "Orthova_for_Desktop/Seams/AXMonitor.h"
#include "Orthova_for_Desktop/Seams/Checker.h"
#include "Orthova_for_Desktop/Seams/MenuBarHintController.h"
#include "Orthova_for_Desktop/Seams/Tracker.h"
#include "Orthova_for_Desktop/Texts/LocalizedText.h"
#include "Orthova_for_Desktop/Texts/Placeholders.h"
#include "Orthova_for_Desktop/Texts/ProductName.h"
#include "Orthova_for_Desktop/Utilities/AppLog.h"
#include "Orthova_for_Desktop/Utilities/CalendarExtensions.h"
#include "Orthova_for_Desktop/Utilities/GeometryDescriptions.h"
#include "Orthova_for_Desktop/Utilities/OperatingSystem.h"
#include "Orthova_for_Desktop/Utilities/WidgetExtensions.h"
#include "Orthova_for_Desktop/WebLinks/WebURLs.h"
#include "Platform/Accessibility/AXBackend.h"
#include "Platform/Application/ActivationPolicy.h"
#include "Platform/Processes/FreedMemory.h"
#include "Platform/Screens/ScreenSource.h"
#include "Platform/Tasks/MainActor.h"
#include "Platform/Tasks/Sleep.h"
#include "Platform/Tasks/TaskClock.h"
#include "Platform/WindowList/ScreenRectangles.h"
#include "Platform/WindowList/WindowHelper.h"
#include "Platform/Workspace/Workspace.h"

#include <QCoreApplication>

#include <cmath>

namespace Orthova {

using namespace Platform;
using namespace std::chrono_literals;

namespace {
const Logger &onboardingControllerLog() { return appLogger(u"OnboardingController"); }

TrackerEvent openingEvent(SetupStep step) {
    switch (step.value()) {
    case SetupStep::welcome_1:
        return TrackerEvent::opened_onboarding_step_welcome;
    case SetupStep::appSelect_2:
        return TrackerEvent::opened_onboarding_step_app_select;
    case SetupStep::accessibility_3:
        return TrackerEvent::opened_onboarding_step_ax;
    case SetupStep::webExtension_4:
        return TrackerEvent::opened_onboarding_step_webextension;
    case SetupStep::openApp_4:
        return TrackerEvent::opened_onboarding_step_get_started;
    }
    return TrackerEvent::opened_onboarding_step_welcome;
}

// The step given first, then the steps before it; the last step skips the web extension.
QList<SetupStep> stepsOpenedUpTo(SetupStep step) {
    switch (step.value()) {
    case SetupStep::welcome_1:
        return {SetupStep::welcome_1};
    case SetupStep::appSelect_2:
        return {SetupStep::appSelect_2, SetupStep::welcome_1};
    case SetupStep::accessibility_3:
        return {SetupStep::accessibility_3, SetupStep::appSelect_2, SetupStep::welcome_1};
    case SetupStep::webExtension_4:
        return {SetupStep::webExtension_4, SetupStep::accessibility_3, SetupStep::appSelect_2, SetupStep::welcome_1};
    case SetupStep::openApp_4:
        return {SetupStep::openApp_4, SetupStep::accessibility_3, SetupStep::appSelect_2, SetupStep::welcome_1};
    }
    return {};
}

bool isTodayInLocalCalendar(const QDateTime &date) {
    return date.toLocalTime().date() == calendarNow().toLocalTime().date();
}

// Looks for the settings window once after 200 ms, then up to five more times a second apart.
QCoro::Task<std::optional<QRectF>> lookForSettingsWindow(QStringList ownerNames,
                                                         std::function<bool(const QRectF &)> where) {
    co_await pauseFor(200ms);
    std::optional<QRectF> frame = WindowHelper::firstWindowFrame(ownerNames, where);
    for (int look = 0; !frame && look < 5; ++look) {
        co_await pauseFor(1s);
        frame = WindowHelper::firstWindowFrame(ownerNames, where);
    }
    co_return frame;
}
}  // namespace

TrackerContext trackerContext(SetupStep step) {
    switch (step.value()) {
    case SetupStep::welcome_1:
        return TrackerContext::onboarding_step_welcome;
    case SetupStep::appSelect_2:
        return TrackerContext::onboarding_step_app_select;
    case SetupStep::accessibility_3:
        return TrackerContext::onboarding_step_ax;
    case SetupStep::webExtension_4:
        return TrackerContext::onboarding_step_web_extension;
    case SetupStep::openApp_4:
        return TrackerContext::onboarding_step_get_started;
    }
    return TrackerContext::onboarding;
}

DesktopOnboardingController::DesktopOnboardingController(OnboardingContentFactory content)
    : m_content(std::move(content)) {}

DesktopOnboardingController::~DesktopOnboardingController() {
    // A window outliving the application cannot be deleted any more.
    if (m_window && QCoreApplication::instance())
        delete m_window.data();
}

AXPermissionsGuide &DesktopOnboardingController::axGuide() {
    if (!m_axGuide)
        m_axGuide = std::make_shared<AXPermissionsGuide>(true, isMacOS13OrLater());
    return *m_axGuide;
}

SafariExtensionGuide &DesktopOnboardingController::safariGuide() {
    if (!m_safariGuide)
        m_safariGuide = std::make_shared<SafariExtensionGuide>();
    return *m_safariGuide;
}

ChromeExtensionGuide &DesktopOnboardingController::chromeGuide() {
    if (!m_chromeGuide)
        m_chromeGuide = std::make_shared<ChromeExtensionGuide>();
    return *m_chromeGuide;
}

void DesktopOnboardingController::showOnboarding(SetupStep step, std::optional<QString> browserNeedingExtension) {
    // An open window stays as it is, on its own step.
    if (!m_window)
        createOnboardingWindow(step, browserNeedingExtension);
    const std::shared_ptr<Checker> checker = Checker::shared();
    checker->resetProposals();
    // The checker's next publication replaces it; nothing here restores it.
    checker->status.set(Checker::Status::Case::blocked);
    ActivationPolicy::shared()->activate(true);
    if (const std::optional<QDateTime> firstUse = AppGroupDefaults::shared()->firstUse();
        firstUse && isTodayInLocalCalendar(*firstUse))
        Tracker::shared()->trackAmplitudeEvent(TrackerEvent::started_onboarding, TrackerContext::onboarding, true,
                                               Tracker::EventType::user);
    const bool settingsAppRuns = runningSettingsApp().has_value();
    if (!m_wasSettingsAppRunningBefore)
        m_wasSettingsAppRunningBefore = settingsAppRuns;
}

void DesktopOnboardingController::createOnboardingWindow(SetupStep step,
                                                         const std::optional<QString> &browserNeedingExtension) {
    delete m_window.data();
    auto *window = new OnboardingWindow(windowTitle);
    m_window = window;
    window->onWillClose = [this](QWidget &closing) { windowWillClose(closing); };
    // Its pages, clip and images go with it on close.
    releaseFreedMemoryWhenDestroyed(*window);
    std::unique_ptr<QWidget> content = m_content({*this, *window, step, browserNeedingExtension});
    content->setAccessibleName(QStringLiteral("OnboardingView"));
    content->setObjectName(QStringLiteral("OnboardingView"));
    window->setContent(std::move(content));
    window->setAccessibleName(QStringLiteral("OnboardingWindow"));
    registerAsAccessibilityChildOfApp(window->content());
    // Hidden while the content lays out; shown a moment later.
    window->hide();
    // A plain timer, not a sleeping task: a task still asleep when the program ends is never freed.
    // Nothing fires once the window is gone.
    OnboardingWindow *shown = window;
    TaskClock::shared()->schedule(200ms, shown, [shown] {
        centerOnCurrentScreen(shown);
        shown->show();
        shown->raise();
    });
}

void DesktopOnboardingController::trackStepOpened(SetupStep step) {
    const std::shared_ptr<Tracker> tracker = Tracker::shared();
    for (const SetupStep opened : stepsOpenedUpTo(step))
        tracker->trackAmplitudeEvent(openingEvent(opened), trackerContext(opened), true, Tracker::EventType::user);
    startOnMainActor([]() -> QCoro::Task<void> { co_await Tracker::shared()->sync(5s); });
}

std::optional<RunningApplication> DesktopOnboardingController::runningSettingsApp() {
    return firstRunningApplication(systemSettingsBundleID);
}

bool DesktopOnboardingController::isSettingsAppRunningWithoutWindow() {
    const std::optional<RunningApplication> settings = runningSettingsApp();
    if (!settings)
        return false;
    return WindowHelper::windows(WindowHelper::getWindows({}, {WindowLayer::apps}), settings).isEmpty();
}

QCoro::Task<void> DesktopOnboardingController::requestAccessibilityPermission() {
    if (isSettingsAppRunningWithoutWindow()) {
        if (const std::optional<RunningApplication> settings = runningSettingsApp())
            Workspace::shared()->terminate(*settings);
        co_await pauseFor(1s);
    }
    Tracker::shared()->trackAmplitudeEvent(TrackerEvent::requested_permission, TrackerContext::onboarding_step_ax, true,
                                           Tracker::EventType::user);
    requestAccessibilityPermissionWithPrompt();
}

void DesktopOnboardingController::windowWillClose(QWidget &window) {
    if (window.windowTitle() != windowTitle)
        return;
    onboardingControllerLog().debug("windowWillClose(_:)");
    m_window = nullptr;
    axGuide().stop();
    safariGuide().stop();
    chromeGuide().stop();

    const bool isComplete =
        AXBackend::shared()->isProcessTrusted() && !AppGroupDefaults::shared()->enabledAppList().isEmpty();
    const std::shared_ptr<Tracker> tracker = Tracker::shared();
    QString title;
    const TrackerEvent hintEvent =
        isComplete ? TrackerEvent::shown_onboarding_complete_hint : TrackerEvent::shown_onboarding_incomplete_hint;
    if (isComplete) {
        title = replacingPlaceholder(LocalizedText::MenuBarHintReadyTitle(), productName);
    } else {
        title = LocalizedText::MenuBarHintCompleteSetupTitle();
        const std::optional<TrackerContext> context =
            activeStep ? std::optional<TrackerContext>(trackerContext(*activeStep)) : std::nullopt;
        tracker->trackAmplitudeEvent(
            TrackerEvent::closed_onboarding_window, context, false, Tracker::EventType::user, std::nullopt, {},
            {{QStringLiteral("step"), activeStep ? activeStep->rawValue() : QStringLiteral("nil")}});
    }

    std::optional<QString> focusedAppID;
    if (const std::optional<AXMonitor::Focus> focus = AXMonitor::shared()->focus.value())
        focusedAppID = focus->app.appInfo.bundleID;

    const std::shared_ptr<MenuBarHintController> hints = MenuBarHintController::shared();
    MenuBarHint &hint = hints->hint();
    hint.lineOffsetX.set(0);
    hint.title.set(title);
    hint.subtitle.set(LocalizedText::MenuBarHintReadySubtitle());
    hint.trackingId.set(QStringLiteral("ov_is_ready"));
    hint.icon.set(std::nullopt);
    hints->showHint(hintEvent, focusedAppID);
}

QCoro::Task<void> DesktopOnboardingController::openSystemSettings() {
    if (isSettingsAppRunningWithoutWindow()) {
        if (const std::optional<RunningApplication> settings = runningSettingsApp())
            Workspace::shared()->terminate(*settings);
        co_await pauseFor(1s);
    }
    // No address configured counts as an open that failed.
    const QUrl address = URL::accessibilityPrivacySettings();
    if (!address.isEmpty() && Workspace::shared()->openUrl(address))
        Tracker::shared()->trackAmplitudeEvent(TrackerEvent::opened_system_settings, TrackerContext::onboarding_step_ax,
                                               true, Tracker::EventType::user);
    else
        co_await requestAccessibilityPermission();
}

QCoro::Task<void> DesktopOnboardingController::openSystemSettingsAndRepositionOnboarding() {
    co_await openSystemSettings();
    // Without an address no settings window opens: looking for one would only wait five seconds
    // and then drop the window in a corner.
    if (URL::accessibilityPrivacySettings().isEmpty())
        co_return;
    const std::optional<QRectF> frame =
        co_await lookForSettingsWindow(systemSettingsOwnerNames(), &WindowHelper::isSystemSettingsWindowFrame);
    if (!frame)
        onboardingControllerLog().error("%s > No Settings frame found", "openSystemSettingsAndRepositionOnboarding()");
    repositionOnboardingWindow(frame, false);
}

QCoro::Task<void> DesktopOnboardingController::openSafariSettingsAndRepositionOnboarding() {
    std::optional<PlatformError> failure;
    bool answered = false;
    showSafariExtensionPreferences(SafariServicesFailure::extensionIdentifier(),
                                   [&failure, &answered](std::optional<PlatformError> error) {
                                       if (answered)
                                           return;
                                       answered = true;
                                       failure = std::move(error);
                                   });
    if (failure) {
        SafariServicesFailure::reportIfNeeded(*failure, SafariServicesFailure::CallSite::showPreferences);
        co_return;
    }
    const std::optional<QRectF> frame =
        co_await lookForSettingsWindow(safariSettingsOwnerNames(), &WindowHelper::isSafariSettingsWindowFrame);
    if (!frame)
        onboardingControllerLog().error("%s > No Safari Settings frame found",
                                        "openSafariSettingsAndRepositionOnboarding()");
    repositionOnboardingWindow(frame, true);
}

void DesktopOnboardingController::repositionOnboardingWindow(const std::optional<QRectF> &settingsFrame,
                                                             bool preferRightEdge) {
    static constexpr const char *operation = "repositionOnboardingWindow(settingsFrame:preferRightEdge:)";
    OnboardingWindow *window = m_window.data();
    if (!window)
        return;
    const QList<ScreenDescription> screens = ScreenSource::shared()->screens();
    // Screen frames turned once into bottom-left coordinates, as the settings frame comes.
    std::optional<QRectF> screenFrame;
    if (!screens.isEmpty())
        screenFrame = flippedForPrimaryScreen(QRectF(screens.first().geometry));
    if (settingsFrame) {
        const QPointF topMiddle(settingsFrame->center().x(), settingsFrame->bottom());
        for (const ScreenDescription &screen : screens) {
            const QRectF frame = flippedForPrimaryScreen(QRectF(screen.geometry));
            if (frame.contains(topMiddle)) {
                screenFrame = frame;
                break;
            }
        }
    }
    const qreal width = window->width();
    qreal x = 40;
    qreal y = 40;
    if (settingsFrame && screenFrame) {
        // QRectF's top() and bottom() are the smaller and larger y: here the bottom and top edges.
        const QRectF &settings = *settingsFrame;
        const QRectF &screen = *screenFrame;
        const Logger &log = onboardingControllerLog();
        log.debug("%s > settings window: %s screeen: %s", operation, logDescription(settings), logDescription(screen));
        if (settings.left() > screen.left() && std::abs(settings.left() - screen.left()) > 480) {
            x = settings.left() - width - 40;
            log.debug("%s > position left: %f", operation, x);
        } else if (screen.right() > settings.right() && std::abs(screen.right() - settings.right()) > 480) {
            x = settings.right() + 40;
            log.debug("%s > position right: %f", operation, x);
        } else if (preferRightEdge) {
            x = screen.right() - width - 40;
            log.debug("%s > position right: %f", operation, x);
        } else {
            x = screen.left() + 40;
            log.debug("%s > position left screen edge: %f", operation, x);
        }
        y = std::max(settings.top(), screen.top());
        x = std::max(x, screen.left());
        log.debug("%s > capped to screen size: (%f, %f", operation, x, y);
    }
    const qreal height = window->content() ? std::ceil(qreal(window->fittingHeight())) + 40 : 40;
    window->resize(int(width), int(height));
    // The frame, title bar included, stands on (x, y); Qt places it from its top-left corner.
    const int decorations = window->frameGeometry().height() - window->height();
    const QRectF placed = flippedForPrimaryScreen(QRectF(x, y, width, height + decorations));
    window->move(placed.topLeft().toPoint());
}

}  // namespace Orthova
