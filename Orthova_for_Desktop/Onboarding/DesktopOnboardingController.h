#pragma once

#include "Orthova_for_Desktop/Onboarding/AXPermissionsGuide.h"
#include "Orthova_for_Desktop/Onboarding/ChromeExtensionGuide.h"
#include "Orthova_for_Desktop/Onboarding/OnboardingContent.h"
#include "Orthova_for_Desktop/Onboarding/OnboardingWindow.h"
#include "Orthova_for_Desktop/Onboarding/SafariExtensionGuide.h"
#include "Orthova_for_Desktop/Seams/OnboardingController.h"
#include "Orthova_for_Desktop/Seams/TrackerEvent.h"
#include "Platform/Workspace/RunningApplication.h"

#include <QCoro/QCoroTask>
#include <QPointer>
#include <QRectF>

#include <memory>
#include <optional>

namespace Orthova {

// The installed OnboardingController: one floating onboarding window at a time, the guides of
// its steps, its placement beside the settings windows it opens, and the hint it leaves under
// the menu-bar item when it closes. Reads Checker, Tracker, AXBackend, AXMonitor, Workspace,
// MenuBarHintController and the window list through their slots. Main actor.
class DesktopOnboardingController : public OnboardingController {
public:
    static inline const QString windowTitle = QStringLiteral("Onboarding");

    explicit DesktopOnboardingController(OnboardingContentFactory content = emptyOnboardingPage);
    ~DesktopOnboardingController() override;

    void showOnboarding(SetupStep step, std::optional<QString> browserNeedingExtension = std::nullopt) override;

    // The opening events of the step and of the steps before it, then an analytics sync.
    void trackStepOpened(SetupStep step);
    // Asks the desktop to switch accessibility on, as the user asked.
    QCoro::Task<void> requestAccessibilityPermission();
    bool isSettingsAppRunningWithoutWindow();
    std::optional<Platform::RunningApplication> runningSettingsApp();
    // The window's delegate: a window with another title is ignored.
    void windowWillClose(QWidget &window);

    // Opens the accessibility settings and moves the window beside them; without a configured
    // settings address asks for the permission and leaves the window where it is.
    QCoro::Task<void> openSystemSettingsAndRepositionOnboarding();
    // Opens the browser's extension settings and moves the window beside them; a failure is
    // reported and the window stays.
    QCoro::Task<void> openSafariSettingsAndRepositionOnboarding();
    QCoro::Task<void> openSystemSettings();
    // settingsFrame in bottom-left global coordinates (y upwards).
    void repositionOnboardingWindow(const std::optional<QRectF> &settingsFrame, bool preferRightEdge);

    AXPermissionsGuide &axGuide();
    SafariExtensionGuide &safariGuide();
    ChromeExtensionGuide &chromeGuide();

    // Null while no onboarding window exists.
    OnboardingWindow *onboardingWindow() const { return m_window.data(); }
    // Whether the settings application ran when onboarding was first shown in this process.
    std::optional<bool> wasSettingsAppRunningBefore() const { return m_wasSettingsAppRunningBefore; }

    // The step on screen; the onboarding pages write it.
    std::optional<SetupStep> activeStep;

private:
    void createOnboardingWindow(SetupStep step, const std::optional<QString> &browserNeedingExtension);

    OnboardingContentFactory m_content;
    std::shared_ptr<AXPermissionsGuide> m_axGuide;
    std::shared_ptr<SafariExtensionGuide> m_safariGuide;
    std::shared_ptr<ChromeExtensionGuide> m_chromeGuide;
    QPointer<OnboardingWindow> m_window;
    std::optional<bool> m_wasSettingsAppRunningBefore;
};

// The analytics context of a step.
TrackerContext trackerContext(SetupStep step);

}  // namespace Orthova
