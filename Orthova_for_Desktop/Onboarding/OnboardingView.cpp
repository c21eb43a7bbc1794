#include "Orthova_for_Desktop/Onboarding/OnboardingView.h"

#include "Orthova_for_Desktop/AppGroup/AppGroupDefaults.h"
#include "Orthova_for_Desktop/Assets/Assets.h"
#include "Orthova_for_Desktop/Assets/ImageSymbols.h"
#include "Orthova_for_Desktop/Onboarding/DesktopOnboardingController.h"
#include "Orthova_for_Desktop/Onboarding/Step1WelcomeView.h"
#include "Orthova_for_Desktop/Onboarding/Step2AppSelectionView.h"
#include "Orthova_for_Desktop/Onboarding/Step3AccessibilityView.h"
#include "Orthova_for_Desktop/Onboarding/Step4OpenAppView.h"
#include "Orthova_for_Desktop/Onboarding/Step4WebExtensionView.h"
#include "Orthova_for_Desktop/Onboarding/impl/SettingsWindowOwners.h"
#include "Orthova_for_Desktop/Seams/Tracker.h"
#include "Orthova_for_Desktop/Utilities/AppLog.h"
#include "Orthova_for_Desktop/Utilities/NotificationNames.h"
#include "Orthova_for_Desktop/Utilities/OperatingSystem.h"
#include "Orthova_for_Desktop/Utilities/WidgetExtensions.h"
#include "Orthova_for_Desktop/WebLinks/WebURLs.h"
#include "Platform/Accessibility/AXBackend.h"
#include "Platform/Notifications/NotificationCenter.h"
#include "Platform/Tasks/MainActor.h"
#include "Platform/Workspace/Workspace.h"

#include <QLabel>
#include <QPainter>
#include <QVBoxLayout>

#include <algorithm>

namespace Orthova {

namespace {
const Platform::Logger &onboardingViewLog() { return appLogger(u"OnboardingView"); }

constexpr int onboardingWidth = 480;

// The band above every page: the header picture on the brand colour.
class OnboardingHeaderBand final : public QWidget {
public:
    explicit OnboardingHeaderBand(QWidget *parent) : QWidget(parent) { setFixedSize(onboardingWidth, 100); }

protected:
    void paintEvent(QPaintEvent *) override {
        QPainter painter(this);
        painter.fillRect(rect(), Assets::color(QStringLiteral("color-brand-default")));
        painter.drawPixmap(rect(), Assets::pixmap(Images::onboardingHeader(), size(), devicePixelRatioF()));
    }
};
// The window as tall as its content wants at its width: adjustSize() stops at two thirds of the
// screen's height, where a taller page would be squeezed into overlapping rows.
void fitToContent(QWidget &window) {
    if (QLayout *layout = window.layout())
        layout->activate();
    const int wanted = window.hasHeightForWidth() ? window.heightForWidth(window.width()) : window.sizeHint().height();
    window.resize(window.width(), std::max(wanted, window.minimumSizeHint().height()));
}
}  // namespace

std::unique_ptr<QWidget> makeOnboardingView(const OnboardingContentRequest &request) {
    return std::make_unique<OnboardingView>(request.controller, &request.window, request.step,
                                            request.browserNeedingExtension);
}

OnboardingView::OnboardingView(DesktopOnboardingController &controller, QWidget *window, SetupStep startStep,
                               std::optional<QString> browserNeedingExtension, QWidget *parent)
    : QWidget(parent),
      m_controller(controller),
      m_window(window),
      m_startStep(startStep),
      m_browserNeedingExtension(std::move(browserNeedingExtension)),
      m_activeStep(startStep) {
    setFixedWidth(onboardingWidth);
    auto *column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(0);
    column->addWidget(new OnboardingHeaderBand(this));
    m_pageLayout = new QVBoxLayout;
    m_pageLayout->setContentsMargins(0, 0, 0, 0);
    column->addLayout(m_pageLayout, 1);
    m_controller.activeStep = m_activeStep;
    showPage();
    checkIfBrowserExtensionNeedsInstall();
}

void OnboardingView::paintEvent(QPaintEvent *) {
    QPainter painter(this);
    painter.fillRect(rect(), Assets::color(QStringLiteral("color-bgnd-default")));
}

void OnboardingView::setActiveStep(SetupStep step) {
    m_activeStep = step;
    m_controller.activeStep = step;
    showPage();
}

void OnboardingView::showPage() {
    if (m_page) {
        m_page->hide();
        m_page->deleteLater();
    }
    m_page = makePage(m_activeStep);
    m_page->setFixedWidth(onboardingWidth);
    m_pageLayout->addWidget(m_page);
    // A page added to a shown view would show only later, after the window has fitted itself
    // to the view without it, and then get no more than its minimum height.
    if (isVisible())
        m_page->show();
    if (m_window)
        fitToContent(*m_window);
    // What each page does when it comes on screen.
    switch (m_activeStep.value()) {
    case SetupStep::welcome_1:
    case SetupStep::appSelect_2:
        m_controller.trackStepOpened(m_activeStep);
        break;
    case SetupStep::accessibility_3:
        accessibilityPageShown();
        break;
    case SetupStep::webExtension_4:
        webExtensionPageShown();
        break;
    case SetupStep::openApp_4:
        if (m_window)
            centerOnCurrentScreen(m_window);
        m_controller.trackStepOpened(SetupStep::openApp_4);
        Tracker::shared()->trackAmplitudeEvent(TrackerEvent::finished_onboarding, TrackerContext::onboarding, true,
                                               Tracker::EventType::user);
        AppGroupDefaults::shared()->setOnboardingCompleted(true);
        break;
    }
}

QWidget *OnboardingView::makePage(SetupStep step) {
    switch (step.value()) {
    case SetupStep::welcome_1:
        return new Step1WelcomeView([this] { setActiveStep(SetupStep::appSelect_2); });
    case SetupStep::appSelect_2:
        return new Step2AppSelectionView(
            [this] {
                Tracker::shared()->trackAmplitudeEvent(TrackerEvent::clicked_grant_permission,
                                                       TrackerContext::onboarding_step_ax, false,
                                                       Tracker::EventType::user);
                setActiveStep(SetupStep::accessibility_3);
            },
            [this] { completeOnboarding(); });
    case SetupStep::accessibility_3: {
        Step3AccessibilityView::Actions actions;
        actions.next = [] {};
        actions.skip = [this] {
            m_controller.axGuide().stop();
            if (m_browserNeedingExtension)
                setActiveStep(SetupStep::webExtension_4);
            else
                completeOnboarding();
        };
        if (m_startStep != SetupStep::accessibility_3)
            actions.back = [this] {
                setActiveStep(SetupStep::appSelect_2);
                m_controller.axGuide().stop();
                if (m_window)
                    centerOnCurrentScreen(m_window);
            };
        const QPointer<OnboardingView> view = this;
        actions.requestPermission = [view] {
            Platform::startOnMainActor([view]() -> QCoro::Task<void> {
                if (view)
                    co_await view->m_controller.requestAccessibilityPermission();
            });
        };
        return new Step3AccessibilityView(std::move(actions), isMacOS13OrLater());
    }
    case SetupStep::webExtension_4: {
        Step4WebExtensionView::Actions actions;
        actions.install = [this] { installWebExtension(); };
        actions.skip = [this] {
            m_controller.safariGuide().stop();
            m_controller.chromeGuide().stop();
            if (Platform::AXBackend::shared()->isProcessTrusted())
                setActiveStep(SetupStep::openApp_4);
            else
                completeOnboarding();
        };
        return new Step4WebExtensionView(std::move(actions), webExtensionBrowser());
    }
    case SetupStep::openApp_4:
        return new Step4OpenAppView([this] { closeOnboardingWindow(); });
    }
    return new QWidget;
}

QString OnboardingView::webExtensionBrowser() const { return m_browserNeedingExtension.value_or(safariBundleID); }

void OnboardingView::closeOnboardingWindow() {
    if (QWidget *window = m_controller.onboardingWindow())
        window->close();
}

void OnboardingView::completeOnboarding() {
    AppGroupDefaults::shared()->setOnboardingCompleted(true);
    closeOnboardingWindow();
}

void OnboardingView::checkIfBrowserExtensionNeedsInstall() {
    onboardingViewLog().info("%s > browser extension bundling disabled", "checkIfBrowserExtensionNeedsInstall()");
    m_browserNeedingExtension = std::nullopt;
}

void OnboardingView::accessibilityPageShown() {
    m_controller.trackStepOpened(SetupStep::accessibility_3);
    const QPointer<OnboardingView> view = this;
    Platform::startOnMainActor([view]() -> QCoro::Task<void> {
        // The page may be gone by the time the queued task runs, or by the end of the opening.
        if (!view)
            co_return;
        DesktopOnboardingController &controller = view->m_controller;
        co_await controller.openSystemSettingsAndRepositionOnboarding();
        if (!view)
            co_return;
        AXPermissionsGuide &guide = controller.axGuide();
        guide.keepSettingsOpenOnFinish = controller.wasSettingsAppRunningBefore().value_or(true);
        guide.start([view] {
            Platform::NotificationCenter::defaultCenter().post(NotificationName::accessibilityPermissionsChanged());
            if (!view)
                return;
            view->setActiveStep(view->m_browserNeedingExtension ? SetupStep::webExtension_4 : SetupStep::openApp_4);
        });
    });
}

void OnboardingView::webExtensionPageShown() {
    if (m_window)
        centerOnCurrentScreen(m_window);
    m_controller.trackStepOpened(SetupStep::webExtension_4);
    const QPointer<OnboardingView> view = this;
    const auto toOpenApp = [view] {
        if (view)
            view->setActiveStep(SetupStep::openApp_4);
    };
    if (m_browserNeedingExtension == chromeBundleID) {
        m_controller.chromeGuide().onboardingWindow = m_controller.onboardingWindow();
        m_controller.chromeGuide().start(toOpenApp);
    } else {
        m_controller.safariGuide().start(toOpenApp);
    }
}

void OnboardingView::installWebExtension() {
    const QPointer<OnboardingView> view = this;
    const auto toOpenApp = [view] {
        if (view)
            view->setActiveStep(SetupStep::openApp_4);
    };
    if (m_browserNeedingExtension == chromeBundleID) {
        Platform::Workspace::shared()->openUrl(URL::chromeExtensionStorePage());
        m_controller.chromeGuide().onboardingWindow = m_controller.onboardingWindow();
        m_controller.chromeGuide().start(toOpenApp);
        return;
    }
    Platform::startOnMainActor([view, toOpenApp]() -> QCoro::Task<void> {
        if (!view)
            co_return;
        DesktopOnboardingController &controller = view->m_controller;
        co_await controller.openSafariSettingsAndRepositionOnboarding();
        if (view)
            controller.safariGuide().start(toOpenApp);
    });
}

}  // namespace Orthova
