#include "SidebarControllerDesktop.h"

#include "Orthova_for_Desktop/EditorAssistant/EditorAssistantTitleBar.h"
#include "Orthova_for_Desktop/UIKit/WindowFrame.h"

#include <QGuiApplication>
#include <QScreen>
#include <QTest>
#include <QToolButton>

using namespace Orthova;

namespace {

class EditorAssistantControllerTest : public SidebarControllerDesktop {
protected:
    std::shared_ptr<DesktopEditorAssistantController> makeController() {
        auto made = DesktopEditorAssistantController::make(neighbours());
        drain();
        return made;
    }
    void open(DesktopEditorAssistantController &controller, EditorAssistantOpenSource source) {
        drive(controller.showAssistant(source));
    }
    uint32_t windowNumber(const DesktopEditorAssistantController &controller) const {
        return static_cast<uint32_t>(controller.floatingWindow().winId());
    }
    bool registered(const DesktopEditorAssistantController &controller) const {
        return monitor->nonActivatingPanelWindowIDs.contains(windowNumber(controller));
    }
};

TEST_F(EditorAssistantControllerTest, EachSourceOpensThePanelAndRecordsWhereFrom) {
    const std::pair<EditorAssistantOpenSource, const char *> sources[] = {
        {EditorAssistantOpenSource::widget, "clicked-widget"},
        {EditorAssistantOpenSource::menuBar, "clicked-menu-bar"},
        {EditorAssistantOpenSource::correctionCard, "correction-card"},
    };
    focusOn(sidebarWriter, std::nullopt);
    const auto controller = makeController();
    EXPECT_FALSE(controller->isFloatingWindowVisible());  // built hidden
    for (const auto &[source, actionSource] : sources) {
        SCOPED_TRACE(actionSource);
        tracker->events.clear();
        open(*controller, source);
        EXPECT_TRUE(controller->isFloatingWindowVisible());
        EXPECT_TRUE(controller->isActive());
        EXPECT_TRUE(registered(*controller));
        ASSERT_EQ(tracker->events.size(), 1);
        EXPECT_EQ(tracker->events[0].event, TrackerEvent::sidebar_interaction);
        EXPECT_EQ(tracker->events[0].context, TrackerContext::floating_sidebar);
        EXPECT_EQ(tracker->events[0].appID, sidebarWriter);
        EXPECT_EQ(tracker->events[0].properties,
                  (QVariantMap{{"action", "opened-gc"}, {"actionSource", QString::fromLatin1(actionSource)}}));
    }
    EXPECT_FALSE(controller->floatingWindow().canBecomeKeyWindow());
    EXPECT_EQ(controller->floatingWindow().accessibleName(), QStringLiteral("EditorAssistantWindow"));
}

TEST_F(EditorAssistantControllerTest, ASignedOutUserIsAskedToSignInAndNothingOpens) {
    account->isLoggedIn.set(false);
    const auto controller = makeController();
    open(*controller, EditorAssistantOpenSource::widget);
    EXPECT_EQ(alerts->reasons, QList<LoginRequiredReason>{LoginRequiredReason::sidebar});
    EXPECT_FALSE(controller->isFloatingWindowVisible());
    EXPECT_FALSE(controller->isActive());
    EXPECT_TRUE(tracker->events.isEmpty());
    EXPECT_EQ(account->checks, 0);
}

TEST_F(EditorAssistantControllerTest, ThePanelHidesOutsideTheEnabledApplicationsAndReturnsWithTheFocus) {
    const Platform::AXUIElement window = launch(sidebarWriter);
    focusOn(sidebarWriter, window);
    const auto controller = makeController();
    open(*controller, EditorAssistantOpenSource::widget);
    const OVCore::TextError match = sidebarMatch("m", "tset", "a |tset|", {QStringLiteral("test")});

    const std::optional<QString> away[] = {sidebarDisabled, std::nullopt, AppInfo::neverEnabled().cbegin()->bundleID};
    for (const std::optional<QString> &elsewhere : away) {
        SCOPED_TRACE(elsewhere.value_or("no focus").toStdString());
        controller->assistantState().selectedProposal.set(match);
        if (elsewhere)
            focusOn(*elsewhere, std::nullopt);
        else
            monitor->focus.set(std::nullopt);
        drain();
        EXPECT_FALSE(controller->isFloatingWindowVisible());
        EXPECT_EQ(controller->assistantState().selectedProposal.value(), std::nullopt);
        EXPECT_TRUE(controller->isActive());
        EXPECT_TRUE(registered(*controller));  // hiding keeps the registration

        focusOn(sidebarWriter, window);
        drain();
        EXPECT_TRUE(controller->isFloatingWindowVisible());
    }
    EXPECT_EQ(tracker->events.size(), 1);  // returning records nothing
}

TEST_F(EditorAssistantControllerTest, ClosingEndsTheSessionStoresTheFrameAndClearsTheActiveProposal) {
    focusOn(sidebarWriter, std::nullopt);
    const auto controller = makeController();
    open(*controller, EditorAssistantOpenSource::menuBar);
    const uint32_t number = windowNumber(*controller);
    calls.calls.clear();

    // The title bar's close button, as the user closes it.
    controller->assistantView().titleBar()->closeButton()->click();
    drain();
    EXPECT_FALSE(controller->isFloatingWindowVisible());
    EXPECT_FALSE(controller->isActive());
    EXPECT_FALSE(monitor->nonActivatingPanelWindowIDs.contains(number));
    EXPECT_EQ(calls.calls, QStringList{QStringLiteral("clear")});
    EXPECT_TRUE(standardUserDefaults().stringForKey(DesktopEditorAssistantController::frameKey).has_value());

    // Inactive, a qualifying focus does not bring it back.
    focusOn(sidebarWriter, std::nullopt);
    drain();
    EXPECT_FALSE(controller->isFloatingWindowVisible());

    // Another subsystem's close does the same.
    open(*controller, EditorAssistantOpenSource::widget);
    controller->closeFloatingWindow();
    EXPECT_FALSE(controller->isActive());
    EXPECT_FALSE(controller->isFloatingWindowVisible());
}

TEST_F(EditorAssistantControllerTest, AFreeAccountChecksItsPlanOnEveryPresentation) {
    const Platform::AXUIElement window = launch(sidebarWriter);
    focusOn(sidebarWriter, window);
    const auto controller = makeController();
    open(*controller, EditorAssistantOpenSource::widget);
    EXPECT_EQ(account->checks, 1);
    for (int round = 0; round < 3; ++round) {
        focusOn(sidebarWriter, window);  // an equal focus presents again too
        drain();
    }
    EXPECT_EQ(account->checks, 4);
    focusOn(sidebarDisabled, std::nullopt);
    drain();
    EXPECT_EQ(account->checks, 4);

    AppGroupDefaults::shared()->defaults().setObject(PreferenceKey::hasPremiumSubscription, true);
    focusOn(sidebarWriter, window);
    drain();
    EXPECT_TRUE(controller->isFloatingWindowVisible());
    EXPECT_EQ(account->checks, 4);
}

TEST_F(EditorAssistantControllerTest, APressInThePanelClosesTheMenuBarPopover) {
    focusOn(sidebarWriter, std::nullopt);
    const auto controller = makeController();
    open(*controller, EditorAssistantOpenSource::widget);
    QTest::mousePress(controller->floatingWindow().windowHandle(), Qt::LeftButton, {}, QPoint(160, 200));
    QTest::mouseRelease(controller->floatingWindow().windowHandle(), Qt::LeftButton, {}, QPoint(160, 200));
    drain();
    EXPECT_EQ(menuBar->shownPopover.closes, 1);
}

TEST_F(EditorAssistantControllerTest, TheStoredFrameIsAppliedWhenItCanBeRead) {
    const QRect screen = QGuiApplication::primaryScreen()->geometry();
    const auto savedFrame = [](const QRect &frame) {
        QWidget window;
        window.setGeometry(frame);
        saveWindowFrame(&window, QStringLiteral("scratchFrame"));
        const QString saved = standardUserDefaults().stringForKey(QStringLiteral("scratchFrame")).value();
        standardUserDefaults().removeObject(QStringLiteral("scratchFrame"));
        return saved;
    };
    // What a panel without a stored frame gets, and one whose stored frame cannot be read.
    const QSize defaultSize(320, 560);
    const QRect centred(QPoint(screen.x() + (screen.width() - defaultSize.width()) / 2,
                               screen.y() + (screen.height() - defaultSize.height()) / 2),
                        defaultSize);
    const QRect unchanged(QPoint(0, 0), EditorAssistantWindow::minimumFrameSize);
    struct Case {
        const char *name;
        std::optional<QString> stored;
        std::function<void(const QRect &)> expect;
    };
    const Case cases[] = {
        {"nothing", std::nullopt, [&](const QRect &frame) { EXPECT_EQ(frame, centred); }},
        {"empty", QString(), [&](const QRect &frame) { EXPECT_EQ(frame, unchanged); }},
        {"garbage", QStringLiteral("%%not a frame%%"), [&](const QRect &frame) { EXPECT_EQ(frame, unchanged); }},
        {"valid", savedFrame(QRect(40, 60, 360, 480)),
         [&](const QRect &frame) { EXPECT_EQ(frame, QRect(40, 60, 360, 480)); }},
        {"off-screen", savedFrame(QRect(screen.right() + 2000, screen.bottom() + 2000, 340, 500)),
         [&](const QRect &frame) {
             EXPECT_EQ(frame.size(), QSize(340, 500));
             EXPECT_TRUE(screen.intersects(frame)) << frame.x() << "," << frame.y();
         }},
    };
    for (const Case &example : cases) {
        SCOPED_TRACE(example.name);
        if (example.stored)
            standardUserDefaults().setObject(DesktopEditorAssistantController::frameKey, *example.stored);
        else
            standardUserDefaults().removeObject(DesktopEditorAssistantController::frameKey);
        const auto controller = makeController();
        example.expect(controller->floatingWindow().geometry());
    }
}

TEST(EditorAssistantPlacement, ThePanelOpensBesideTheFieldNotOverItsText) {
    const QRect available(0, 28, 1600, 872);
    const QSize panel(322, 665);
    const struct {
        const char *name;
        QRect field;
        QSize size;
        QRect frame;
        bool besideTheField;
    } cases[] = {
        {"room on the right", QRect(300, 120, 800, 600), panel, QRect(1112, 120, 322, 665), true},
        {"room on the left only", QRect(500, 200, 1000, 500), panel, QRect(166, 200, 322, 665), true},
        {"no room on either side: at the right edge", QRect(40, 60, 1500, 800), panel, QRect(1278, 60, 322, 665),
         false},
        {"kept above the bottom", QRect(300, 700, 400, 150), panel, QRect(712, 235, 322, 665), true},
        {"taller than the area", QRect(300, 120, 400, 300), QSize(322, 1000), QRect(712, 28, 322, 872), true},
    };
    for (const auto &example : cases) {
        SCOPED_TRACE(example.name);
        const QRect frame = DesktopEditorAssistantController::frameBesideField(example.field, example.size, available);
        EXPECT_EQ(frame, example.frame);
        EXPECT_TRUE(available.contains(frame));
        EXPECT_EQ(!frame.intersects(example.field), example.besideTheField);
    }
}

}  // namespace
