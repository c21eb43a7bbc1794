#include "OnboardingFixture.h"

#include "Orthova_for_Desktop/Assets/Appearance.h"
#include "Orthova_for_Desktop/Assets/Assets.h"
#include "Orthova_for_Desktop/Onboarding/ConfettiController.h"
#include "Orthova_for_Desktop/Onboarding/OnboardingFooter.h"
#include "Orthova_for_Desktop/Onboarding/OnboardingView.h"
#include "Orthova_for_Desktop/Onboarding/Step1WelcomeView.h"
#include "Orthova_for_Desktop/Onboarding/Step2AppSelectionView.h"
#include "Orthova_for_Desktop/Onboarding/Step3AccessibilityView.h"
#include "Orthova_for_Desktop/Onboarding/Step4OpenAppView.h"
#include "Orthova_for_Desktop/PlayerView/ChildPlayerView.h"
#include "Orthova_for_Desktop/UIKit/KitButton.h"
#include "Orthova_for_Desktop/Utilities/NotificationNames.h"
#include "Platform/Notifications/NotificationCenter.h"
#include "support/ViewRender.h"
#include "support/WaitFor.h"

#include <QFile>
#include <QScopeGuard>

#include <gtest/gtest.h>

using namespace Orthova;
using namespace std::chrono_literals;

namespace {

class OnboardingFlowTest : public OnboardingFixture {
protected:
    void SetUp() override {
        OnboardingFixture::SetUp();
        desktop->setTrusted(false);
        QObject::connect(&Platform::NotificationCenter::defaultCenter(), &Platform::NotificationCenter::posted,
                         &listener, [this](const QString &name, const QVariantMap &) {
                             if (name == NotificationName::accessibilityPermissionsChanged())
                                 ++permissionNotices;
                         });
    }

    OnboardingView &view() {
        auto *view = dynamic_cast<OnboardingView *>(controller.onboardingWindow()->content());
        EXPECT_NE(view, nullptr);
        return *view;
    }
    template <typename Page>
    Page *page() {
        return dynamic_cast<Page *>(view().page());
    }
    OnboardingFooter &footer() {
        QWidget *shown = view().page();
        if (auto *step2 = dynamic_cast<Step2AppSelectionView *>(shown))
            return *step2->footer();
        auto *step3 = dynamic_cast<Step3AccessibilityView *>(shown);
        EXPECT_NE(step3, nullptr);
        return *step3->footer();
    }

    // No real confetti windows in these cases.
    Platform::ScopedService<ConfettiController> installConfetti{
        ConfettiController::slot(), std::make_shared<ConfettiController>([] { return false; })};
    DesktopOnboardingController controller{makeOnboardingView};
    QObject listener;
    int permissionNotices = 0;
};

TEST_F(OnboardingFlowTest, StartedOnTheAccessibilityPageThereIsNoBackAndSkipCompletes) {
    controller.showOnboarding(SetupStep::accessibility_3);
    ASSERT_NE(page<Step3AccessibilityView>(), nullptr);
    EXPECT_EQ(footer().backButton(), nullptr);
    EXPECT_EQ(controller.activeStep, SetupStep::accessibility_3);
    ASSERT_NE(footer().skipButton(), nullptr);
    footer().skipButton()->click();
    EXPECT_TRUE(store->onboardingCompleted());
    EXPECT_EQ(controller.onboardingWindow(), nullptr);
    EXPECT_FALSE(controller.axGuide().isPolling());
}

TEST_F(OnboardingFlowTest, TheGrantPostsTheNoticeOnceAndLeadsToTheLastPage) {
    controller.showOnboarding(SetupStep::appSelect_2);
    store->setEnabledApps(QStringList{QStringLiteral("com.apple.mail")});
    pass(200ms);
    footer().primaryButton()->click();
    ASSERT_NE(page<Step3AccessibilityView>(), nullptr);
    EXPECT_EQ(recorded(TrackerEvent::clicked_grant_permission).size(), 1u);
    ASSERT_NE(footer().backButton(), nullptr);
    pass(400ms);
    // Without a settings address the permission is asked at once.
    EXPECT_EQ(desktop->trustRequestCount(), 1);
    EXPECT_TRUE(controller.axGuide().isPolling());
    EXPECT_FALSE(store->onboardingCompleted());

    desktop->setTrusted(true);
    pass(400ms);
    EXPECT_EQ(permissionNotices, 1);
    ASSERT_NE(page<Step4OpenAppView>(), nullptr);
    EXPECT_EQ(controller.activeStep, SetupStep::openApp_4);
    EXPECT_TRUE(store->onboardingCompleted());
    EXPECT_EQ(recorded(TrackerEvent::finished_onboarding).size(), 1u);
    pass(1s);
    EXPECT_EQ(permissionNotices, 1);
}

// The whole view on each step of the first run, light and dark: the window fits the page, and
// below the header band the page stands on the ground of the appearance.
TEST_F(OnboardingFlowTest, EveryStepOfTheFirstRunRendersLightAndDark) {
    const auto render = [this](const QString &name) {
        QCoreApplication::sendPostedEvents();
        QWidget &page = *view().page();
        EXPECT_GE(page.height(),
                  page.hasHeightForWidth() ? page.heightForWidth(page.width()) : page.sizeHint().height())
            << name.toStdString() << ": the window squeezes the page";
        for (const Appearance appearance : {Appearance::light, Appearance::dark}) {
            const ScopedAppearance forced(appearance);
            const QString suffix = appearance == Appearance::dark ? QStringLiteral("dark") : QStringLiteral("light");
            const QImage image = TestSupport::renderImage(view());
            TestSupport::saveRender(image, QStringLiteral("onboarding/view-%1-%2.png").arg(name, suffix));
            EXPECT_EQ(image.pixelColor(2, 2).name(), Assets::color(QStringLiteral("color-brand-default")).name());
            EXPECT_EQ(image.pixelColor(2, 102).name(), Assets::color(QStringLiteral("color-bgnd-default")).name())
                << name.toStdString() << ' ' << suffix.toStdString();
        }
    };
    controller.showOnboarding(SetupStep::welcome_1);
    render(QStringLiteral("welcome"));
    page<Step1WelcomeView>()->footer()->primaryButton()->click();
    store->setEnabledApps(QStringList{QStringLiteral("com.apple.mail")});
    pass(200ms);
    render(QStringLiteral("app-select"));
    footer().primaryButton()->click();
    pass(400ms);
    render(QStringLiteral("accessibility"));
    desktop->setTrusted(true);
    pass(400ms);
    ASSERT_NE(page<Step4OpenAppView>(), nullptr);
    render(QStringLiteral("open-app"));
}

TEST_F(OnboardingFlowTest, BackReturnsToTheApplicationChoiceAndStopsTheGuide) {
    controller.showOnboarding(SetupStep::appSelect_2);
    store->setEnabledApps(QStringList{QStringLiteral("com.apple.mail")});
    footer().primaryButton()->click();
    pass(400ms);
    footer().backButton()->click();
    ASSERT_NE(page<Step2AppSelectionView>(), nullptr);
    EXPECT_FALSE(controller.axGuide().isPolling());
}

TEST_F(OnboardingFlowTest, SkipOnTheApplicationChoiceCompletesAndTheCloseButtonWritesNothing) {
    controller.showOnboarding(SetupStep::appSelect_2);
    footer().skipButton()->click();
    EXPECT_TRUE(store->onboardingCompleted());
    EXPECT_EQ(controller.onboardingWindow(), nullptr);

    store->setOnboardingCompleted(false);
    events.clear();
    controller.showOnboarding(SetupStep::welcome_1);
    controller.onboardingWindow()->close();
    EXPECT_FALSE(store->onboardingCompleted());
    EXPECT_EQ(recorded(TrackerEvent::closed_onboarding_window).size(), 1u);
}

// Closed, the window goes with its pages and the accessibility page's clip player process; opened
// again, a new window shows the page.
TEST_F(OnboardingFlowTest, AClosedWindowLeavesNoPlayerAndOpensAgain) {
    ChildPlayerView::setPlayerProgram(QStringLiteral(ORTHOVA_BIN_DIR "/orthova"));
    const auto programPlayer = qScopeGuard([] { ChildPlayerView::setPlayerProgram({}); });
    for (int round = 0; round < 2; ++round) {
        SCOPED_TRACE(round);
        controller.showOnboarding(SetupStep::accessibility_3);
        ASSERT_NE(page<Step3AccessibilityView>(), nullptr);
        const QPointer<QWidget> window = controller.onboardingWindow();
        const QPointer<ChildPlayerView> clip = window->findChild<ChildPlayerView *>();
        ASSERT_FALSE(clip.isNull());
        const qint64 player = clip->playerProcessId();
        ASSERT_GT(player, 0);
        window->close();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        EXPECT_TRUE(window.isNull());
        EXPECT_TRUE(clip.isNull());
        // The closed channel ends the player.
        EXPECT_TRUE(TestSupport::waitFor([&] { return !QFile::exists(QStringLiteral("/proc/%1").arg(player)); }));
    }
}

}  // namespace
