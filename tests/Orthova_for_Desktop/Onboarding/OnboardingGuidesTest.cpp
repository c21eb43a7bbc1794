#include "OnboardingFixture.h"

#include "Orthova_for_Desktop/Assets/Assets.h"
#include "Orthova_for_Desktop/Assets/ImageSymbols.h"

#include "support/ViewRender.h"

#include <QImage>
#include <QPainter>

#include <gtest/gtest.h>

using namespace Orthova;
using namespace std::chrono_literals;
using Platform::KeyEvent;
using Platform::KeyEventType;

namespace {

class OnboardingGuidesTest : public OnboardingFixture {
protected:
    void settingsInFront(const QRectF &frame) {
        const pid_t pid =
            launch(QStringLiteral("com.apple.systempreferences"), QStringLiteral("System Settings"), true);
        windows->setWindows({OnboardingFakes::windowInfo(QStringLiteral("System Settings"), frame, pid)});
    }

    int completions = 0;
};

TEST_F(OnboardingGuidesTest, TheAccessibilityGuideCompletesOnceAtTheTickAfterTheGrant) {
    desktop->setTrusted(false);
    // Top-left frame; bottom-left it starts at y = 900 - 100 - 500.
    settingsInFront(QRectF(100, 100, 700, 500));
    const auto guide = std::make_shared<AXPermissionsGuide>(true, false);
    guide->start([this] { ++completions; });
    pass(200ms);
    ASSERT_NE(guide->overlay().window(), nullptr);
    EXPECT_TRUE(guide->overlay().window()->isVisible());
    // Bottom-left (100, 300 - 72, 720, 660), top-left y = 900 - 228 - 660.
    EXPECT_EQ(guide->overlay().window()->geometry(), QRect(100, 12, 720, 660));

    pass(300ms);
    desktop->setTrusted(true);
    pass(100ms);
    EXPECT_EQ(completions, 1);
    EXPECT_EQ(recorded(TrackerEvent::granted_permission).size(), 1u);
    EXPECT_EQ(recorded(TrackerEvent::granted_permission)[0].context, TrackerContext::onboarding_step_ax);
    EXPECT_FALSE(guide->overlay().window()->isVisible());
    EXPECT_FALSE(guide->isPolling());
    // The settings application stays open when asked to.
    EXPECT_NE(workspace->frontmostApplication(), std::nullopt);
    pass(1s);
    EXPECT_EQ(completions, 1);
}

TEST_F(OnboardingGuidesTest, TheAccessibilityGuideQuitsTheSettingsUnlessKeptOpen) {
    settingsInFront(QRectF(100, 100, 700, 500));
    const auto guide = std::make_shared<AXPermissionsGuide>(false, false);
    guide->start([this] { ++completions; });
    pass(200ms);
    EXPECT_EQ(completions, 1);
    EXPECT_EQ(workspace->frontmostApplication(), std::nullopt);
}

TEST_F(OnboardingGuidesTest, ACheckSlowerThanATickIsCancelledEveryTime) {
    detector->installed = {QStringLiteral("com.google.Chrome")};
    detector->delay = 300ms;
    const auto guide = std::make_shared<ChromeExtensionGuide>();
    guide->start([this] { ++completions; });
    pass(2s);
    EXPECT_EQ(detector->questions, 10);
    EXPECT_EQ(completions, 0);
    EXPECT_TRUE(recorded(TrackerEvent::chrome_extension_activated).empty());

    detector->delay = 100ms;
    pass(350ms);
    EXPECT_EQ(completions, 1);
}

TEST_F(OnboardingGuidesTest, TheChromeGuideHidesTheWindowWhileChromeIsInFront) {
    QWidget window;
    window.show();
    const auto guide = std::make_shared<ChromeExtensionGuide>();
    guide->onboardingWindow = &window;
    guide->start([this] { ++completions; });

    const pid_t chrome = launch(QStringLiteral("com.google.Chrome"), QStringLiteral("Google Chrome"), true);
    pass(200ms);
    EXPECT_FALSE(window.isVisible());
    pass(200ms);
    EXPECT_FALSE(window.isVisible());

    launch(QStringLiteral("org.gnome.TextEditor"), QStringLiteral("Text Editor"), true);
    pass(200ms);
    EXPECT_TRUE(window.isVisible());
    EXPECT_TRUE(window.testAttribute(Qt::WA_ShowWithoutActivating));

    desktop->activate(chrome);
    detector->installed = {QStringLiteral("com.google.Chrome")};
    pass(200ms);
    EXPECT_EQ(completions, 1);
    EXPECT_TRUE(window.isVisible());
    ASSERT_EQ(recorded(TrackerEvent::chrome_extension_activated).size(), 1u);
    EXPECT_EQ(recorded(TrackerEvent::chrome_extension_activated)[0].context,
              TrackerContext::onboarding_step_web_extension);
}

TEST_F(OnboardingGuidesTest, TheSafariGuideClosesOnlyAFrontSettingsWindow) {
    detector->installed = {QStringLiteral("com.apple.Safari")};
    const struct {
        bool safariInFront;
        QSizeF windowSize;
        bool closes;
    } rows[] = {{true, {835, 600}, true}, {false, {835, 600}, false}, {true, {840, 600}, false}};
    for (const auto &row : rows) {
        keys->clearPosted();
        completions = 0;
        const pid_t safari = launch(QStringLiteral("com.apple.Safari"), QStringLiteral("Safari"), row.safariInFront);
        if (!row.safariInFront)
            launch(QStringLiteral("org.gnome.TextEditor"), QStringLiteral("Text Editor"), true);
        windows->setWindows(
            {OnboardingFakes::windowInfo(QStringLiteral("Safari"), QRectF(QPointF(50, 50), row.windowSize), safari)});
        const auto guide = std::make_shared<SafariExtensionGuide>();
        guide->start([this] { ++completions; });
        pass(200ms);
        EXPECT_EQ(completions, 1);
        if (!row.closes) {
            EXPECT_TRUE(keys->posted().empty());
            continue;
        }
        ASSERT_EQ(keys->posted().size(), 2u);
        const KeyEvent &down = keys->posted()[0];
        const KeyEvent &up = keys->posted()[1];
        EXPECT_EQ(down.keyCode, Platform::KeyCode::w);
        EXPECT_EQ(down.type, KeyEventType::keyDown);
        EXPECT_EQ(down.flags, Platform::KeyEventFlag::command);
        EXPECT_TRUE(down.hasPrivateSource);
        EXPECT_EQ(up.keyCode, Platform::KeyCode::w);
        EXPECT_EQ(up.type, KeyEventType::keyUp);
        EXPECT_EQ(up.flags, 0u);
    }
}

TEST_F(OnboardingGuidesTest, TheSafariOverlayHangsBelowTheSettingsWindow) {
    const pid_t safari = launch(QStringLiteral("com.apple.Safari"), QStringLiteral("Safari"), true);
    windows->setWindows({OnboardingFakes::windowInfo(QStringLiteral("Safari"), QRectF(50, 100, 835, 600), safari)});
    const auto guide = std::make_shared<SafariExtensionGuide>();
    guide->start([this] { ++completions; });
    pass(200ms);
    EXPECT_EQ(completions, 0);
    ASSERT_NE(guide->overlay().window(), nullptr);
    // Bottom-left (50, 200 - 80, 260, 100).
    EXPECT_EQ(guide->overlay().window()->geometry(), QRect(50, 680, 260, 100));
    guide->stop();
    EXPECT_FALSE(guide->overlay().window()->isVisible());
}

TEST_F(OnboardingGuidesTest, StopBeforeStartIsHarmlessAndTheOverlayFollowsTheSystem) {
    AXPermissionsGuide never(true, true);
    never.stop();
    EXPECT_FALSE(never.isPolling());
    EXPECT_EQ(never.overlay().window(), nullptr);

    const QRectF settings(100, 200, 700, 500);
    EXPECT_EQ(AXPermissionsGuide(true, true).overlayRect(settings), QRectF(100, 62, 656, 456));
    EXPECT_EQ(AXPermissionsGuide(true, false).overlayRect(settings), QRectF(100, 128, 720, 660));
    EXPECT_EQ(AXPermissionsGuide(true, true).overlay().imageName(), QStringLiteral("annotation_settings_ventura"));
    EXPECT_EQ(AXPermissionsGuide(true, false).overlay().imageSize(), QSize(720, 660));
}

TEST_F(OnboardingGuidesTest, RendersTheThreeAnnotations) {
    const struct {
        const char *name;
        QSize size;
    } rows[] = {{"annotation_settings", {720, 660}},
                {"annotation_settings_ventura", {656, 456}},
                {"annotation_safari", {258, 97}}};
    for (const auto &row : rows) {
        AnnotationOverlay overlay(QString::fromLatin1(row.name), row.size, QStringLiteral("Annotation"));
        overlay.show(QRectF(QPointF(0, 0), QSizeF(row.size)));
        ASSERT_NE(overlay.window(), nullptr);
        EXPECT_EQ(overlay.window()->windowTitle(), QStringLiteral("Annotation"));
        // On a window-like backdrop, as they show over the settings window.
        QImage sheet(row.size, QImage::Format_ARGB32_Premultiplied);
        sheet.fill(QColor(236, 236, 236));
        QPainter painter(&sheet);
        painter.drawImage(0, 0, TestSupport::renderImage(*overlay.window()));
        painter.end();
        EXPECT_FALSE(TestSupport::saveRender(sheet, QStringLiteral("onboarding/%1.png").arg(row.name)).isEmpty());
    }
}

}  // namespace
