#include "OnboardingFixture.h"

#include "Platform/Screens/KeepOnScreen.h"

#include "Orthova_for_Desktop/Onboarding/SafariServices.h"
#include "Orthova_for_Desktop/Seams/CrashReporter.h"
#include "Platform/Configuration/Configuration.h"
#include "Platform/Json/Json.h"
#include "Platform/WindowList/ScreenRectangles.h"

#include "support/LogCapture.h"

#include <gtest/gtest.h>

#include <stdexcept>

using namespace Orthova;
using namespace std::chrono_literals;
using Platform::PlatformError;

namespace {

// The onboarding window's frame in bottom-left coordinates (y upwards): top-left is its origin.
QRectF bottomLeftFrame(const QWidget &window) {
    return Platform::flippedForPrimaryScreen(QRectF(window.frameGeometry()));
}

class OnboardingPlacementTest : public OnboardingFixture {
protected:
    void SetUp() override {
        OnboardingFixture::SetUp();
        controller.showOnboarding(SetupStep::accessibility_3);
        pass(200ms);
        ASSERT_NE(controller.onboardingWindow(), nullptr);
    }

    void configure(const nlohmann::json &file) {
        installConfiguration.reset();
        installConfiguration.emplace(
            Platform::Configuration::slot(),
            std::make_shared<Platform::Configuration>(Platform::Configuration::fromSources(file, {})));
    }

    QCoro::Task<void> run(QCoro::Task<void> task, bool &done) {
        co_await std::move(task);
        done = true;
    }

    std::optional<Platform::ScopedService<Platform::Configuration>> installConfiguration;
    DesktopOnboardingController controller;
};

TEST_F(OnboardingPlacementTest, TheWindowGoesBesideTheSettingsWindowOrToAScreenEdge) {
    const QRectF primary(0, 0, 1440, 900);
    const QRectF secondary(1440, 0, 1920, 1080);
    const struct {
        const char *name;
        QList<QRect> screens;
        std::optional<QRectF> settings;
        bool preferRightEdge;
        QPointF origin;
    } rows[] = {
        // 500 from the left edge: left of it, 40 away, but never left of the screen.
        {"500 left", {primary.toRect()}, QRectF(500, 100, 700, 500), false, QPointF(0, 100)},
        {"300 each side, settings", {primary.toRect()}, QRectF(300, 100, 840, 500), false, QPointF(40, 100)},
        {"300 each side, safari", {primary.toRect()}, QRectF(300, 100, 840, 500), true, QPointF(1440 - 480 - 40, 100)},
        // Exactly 480 on the left does not do; 520 on the right does.
        {"exactly 480", {primary.toRect()}, QRectF(480, 50, 440, 500), false, QPointF(960, 50)},
        {"far right", {primary.toRect()}, QRectF(1000, 50, 400, 500), false, QPointF(480, 50)},
        // The settings window's top edge lies on the second screen.
        {"secondary screen",
         {primary.toRect(), secondary.toRect()},
         QRectF(2000, 100, 800, 500),
         false,
         QPointF(2000 - 480 - 40, 100)},
        {"no settings window", {primary.toRect()}, std::nullopt, false, QPointF(40, 40)},
        {"no screen", {}, QRectF(500, 100, 700, 500), false, QPointF(40, 40)},
    };
    for (const auto &row : rows) {
        screens->setScreens(Platform::SimulatedScreens::withGeometries(row.screens)->screens());
        controller.repositionOnboardingWindow(row.settings, row.preferRightEdge);
        OnboardingWindow &window = *controller.onboardingWindow();
        const QRectF frame(window.frameGeometry());
        // Placed there, then kept inside its screen with its frame.
        const QRect placed = Platform::flippedForPrimaryScreen(QRectF(row.origin, frame.size())).toRect();
        EXPECT_EQ(frame, QRectF(Platform::frameInsideScreens(placed, screens->screens()))) << row.name;
        EXPECT_EQ(window.height(), window.fittingHeight() + 40) << row.name;
        EXPECT_EQ(window.width(), 480) << row.name;
    }
}

TEST_F(OnboardingPlacementTest, AConfiguredAddressLooksSixTimesThenGoesToTheCorner) {
    configure({{"accessibility_settings_url", "settings://accessibility"}});
    const LogCapture log({QString(), QStringLiteral("OnboardingController"), Platform::LogLevel::Error});
    bool done = false;
    run(controller.openSystemSettingsAndRepositionOnboarding(), done);
    EXPECT_EQ(workspace->openedUrls(), std::vector<QUrl>{QUrl(QStringLiteral("settings://accessibility"))});
    ASSERT_EQ(recorded(TrackerEvent::opened_system_settings).size(), 1u);
    pass(5100ms);
    EXPECT_FALSE(done);
    pass(100ms);
    EXPECT_TRUE(done);
    EXPECT_EQ(log.lines(),
              QStringList{QStringLiteral("openSystemSettingsAndRepositionOnboarding() > No Settings frame found")});
    EXPECT_EQ(bottomLeftFrame(*controller.onboardingWindow()).topLeft(), QPointF(40, 40));
}

TEST_F(OnboardingPlacementTest, AConfiguredAddressFindsTheSettingsWindowAtALaterLook) {
    configure({{"accessibility_settings_url", "settings://accessibility"}});
    bool done = false;
    run(controller.openSystemSettingsAndRepositionOnboarding(), done);
    pass(1200ms);
    EXPECT_FALSE(done);
    windows->setWindows(
        {OnboardingFakes::windowInfo(QStringLiteral("System Settings"), QRectF(700, 100, 700, 500), 9)});
    pass(1s);
    EXPECT_TRUE(done);
    // Bottom-left the settings window starts at y = 900 - 600.
    EXPECT_EQ(bottomLeftFrame(*controller.onboardingWindow()).topLeft(), QPointF(700 - 480 - 40, 300));
}

TEST_F(OnboardingPlacementTest, WithoutAnAddressThePermissionIsAskedAndTheWindowStaysCentred) {
    const QPoint centred = controller.onboardingWindow()->pos();
    bool done = false;
    run(controller.openSystemSettingsAndRepositionOnboarding(), done);
    EXPECT_TRUE(done);
    EXPECT_TRUE(workspace->openedUrls().empty());
    EXPECT_EQ(desktop->trustRequestCount(), 1);
    EXPECT_EQ(recorded(TrackerEvent::requested_permission).size(), 1u);
    EXPECT_TRUE(recorded(TrackerEvent::opened_system_settings).empty());
    EXPECT_EQ(controller.onboardingWindow()->pos(), centred);
}

TEST_F(OnboardingPlacementTest, ASafariFailureIsReportedOnceAndTheWindowStays) {
    const auto reporter = std::make_shared<InMemoryCrashReporter>();
    const Platform::ScopedService<CrashReporter> installReporter(CrashReporter::slot(), reporter);
    const QPoint before = controller.onboardingWindow()->pos();
    for (int call = 0; call < 2; ++call) {
        bool done = false;
        run(controller.openSafariSettingsAndRepositionOnboarding(), done);
        pass(6s);
        EXPECT_TRUE(done);
    }
    EXPECT_EQ(reporter->captures().size(), 1u);
    EXPECT_EQ(controller.onboardingWindow()->pos(), before);
}

TEST(SafariServices, ExceptionsBecomeErrorsAndNeverCrossTheBoundary) {
    EXPECT_EQ(tryBlock([] {}), std::nullopt);
    const std::optional<PlatformError> error = tryBlock([] { throw std::runtime_error("no extension"); });
    ASSERT_TRUE(error);
    EXPECT_EQ(error->domain(), QStringLiteral("TNSafariServicesExceptionDomain"));
    EXPECT_EQ(error->code(), 1);
    EXPECT_EQ(std::get<nlohmann::json>(error->userInfo().at(QStringLiteral("name"))), "std::runtime_error");
    EXPECT_EQ(std::get<nlohmann::json>(error->userInfo().at(QStringLiteral("reason"))), "no extension");

    std::vector<PlatformError> answers;
    showSafariExtensionPreferences(QStringLiteral("org.example.extension"),
                                   [&answers](std::optional<PlatformError> answer) {
                                       ASSERT_TRUE(answer);
                                       answers.push_back(*answer);
                                   });
    ASSERT_EQ(answers.size(), 1u);
    EXPECT_EQ(answers[0].domain(), QStringLiteral("SFErrorDomain"));
    EXPECT_EQ(answers[0].code(), 1);
    showSafariExtensionPreferences(QStringLiteral("org.example.extension"), nullptr);
}

}  // namespace
