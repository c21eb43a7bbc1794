// The editor window controller on fakes: the text handed to the page, sign-in, the session's
// age, the activation policy and what happens once the window is in front.
#include "Orthova_for_Desktop/WebWindows/DesktopEditorViewController.h"
#include "Orthova_for_Desktop/WebWindows/EditorControllerFixture.h"
#include "Platform/WebView/WebProfile.h"
#include "support/TemporaryXdgHome.h"
#include "support/TestFiles.h"

#include <gtest/gtest.h>

using namespace Orthova;
using namespace Platform;
using namespace TestSupport;
using namespace std::chrono_literals;

namespace {

class EditorController : public EditorControllerDesktop {};

TEST_F(EditorController, PlainTextBecomesEscapedHtmlOnceAndHtmlStaysAsItIs) {
    content->ready = true;
    const struct {
        const char *name;
        std::optional<QString> text;
        bool isHTML;
        QStringList sent;
    } cases[] = {
        {"line breaks", QStringLiteral("a\r\nb\nc"), false, {QStringLiteral("a<br>b<br>c")}},
        {"markup characters", QStringLiteral("x < y & z"), false, {QStringLiteral("x &lt; y &amp; z")}},
        {"quotes", QStringLiteral("\"a\" 'b' <i>"), false, {QStringLiteral("&quot;a&quot; &#39;b&#39; &lt;i&gt;")}},
        {"HTML unchanged", QStringLiteral("<b>x</b>\n<br>"), true, {QStringLiteral("<b>x</b>\n<br>")}},
        {"no text", std::nullopt, false, {}},
        {"empty text", QString(), false, {QString()}},
    };
    for (const auto &testCase : cases) {
        SCOPED_TRACE(testCase.name);
        content->sent.clear();
        openAndSettle(testCase.text, testCase.isHTML, QStringLiteral("mac:shortcut"));
        EXPECT_EQ(content->checkTexts(), testCase.sent);
        for (const EditorScriptDefaultRequest &message : content->sent) {
            EXPECT_EQ(message.isHTML, true);
            EXPECT_EQ(message.trackingEvent, QStringLiteral("mac:shortcut"));
            EXPECT_EQ(message.service, std::nullopt);
        }
        EXPECT_EQ(controller->tempHTMLText, std::nullopt);
    }
}

TEST_F(EditorController, SignedOutTheLoginAlertShowsAndTheTextWaits) {
    account->clearCredentials();
    clock->setWallNow(std::chrono::system_clock::time_point(1'700'000'000s));
    controller->openEditor(QStringLiteral("a < b\nc"), false, std::nullopt);
    drain();
    EXPECT_EQ(alerts->loginsRequired, std::vector{LoginRequiredReason::editor});
    EXPECT_EQ(controller->loginPreventedOpenAt, QDateTime::fromSecsSinceEpoch(1'700'000'000));
    EXPECT_EQ(controller->tempHTMLText, QStringLiteral("a &lt; b<br>c"));
    EXPECT_EQ(controller->editorWindow(), nullptr);
    EXPECT_TRUE(policy->calls().isEmpty());

    // The sign-in's reopen: the window is built, and the page takes the text at its READY.
    account->setCredentials(QStringLiteral("token"), QStringLiteral("me@example.com"), 1);
    openAndSettle(controller->tempHTMLText, true);
    EXPECT_EQ(controller->loginPreventedOpenAt, std::nullopt);
    ASSERT_NE(controller->editorWindow(), nullptr);
    EXPECT_TRUE(content->sent.empty());
    content->reportReady();
    EXPECT_EQ(content->checkTexts(), QStringList{QStringLiteral("a &lt; b<br>c")});
}

TEST_F(EditorController, TheSessionReloadsOnlyWhenMoreThanTwelveHoursOld) {
    openAndSettle(std::nullopt);
    ASSERT_TRUE(controller->hasInitializedView());
    // Each open's task takes 200 ms.
    advance(43200s - 200ms);
    openAndSettle(std::nullopt);
    EXPECT_EQ(content->reloads, 0);
    advance(800ms);
    openAndSettle(std::nullopt);
    EXPECT_EQ(content->reloads, 1);
    openAndSettle(std::nullopt);
    EXPECT_EQ(content->reloads, 1) << "the reload counts as the last refresh";
}

TEST_F(EditorController, TheWindowIsBuiltOnFirstUseAndReleasedWithItsContentOnClose) {
    EXPECT_EQ(controller->editorWindow(), nullptr);
    EXPECT_EQ(content->view()->parentWidget(), nullptr);
    openAndSettle(std::nullopt);
    QWidget *window = controller->editorWindow();
    ASSERT_NE(window, nullptr);
    EXPECT_EQ(window->windowTitle(), QStringLiteral("Editor"));
    EXPECT_EQ(window->size(), QSize(1140, 720));
    EXPECT_TRUE(window->isVisible());
    EXPECT_EQ(content->window, window);
    EXPECT_EQ(content->view()->parentWidget(), window);
    EXPECT_EQ(content->sizes.first(), QSize(1140, 720));

    window->resize(800, 600);
    drain();
    EXPECT_EQ(content->sizes.last(), QSize(800, 600));

    // Closed, the window, its view and the content behind them go; open again, they are built
    // anew and shown, as often as the user opens and closes the editor.
    for (int round = 0; round < 2; ++round) {
        SCOPED_TRACE(round);
        const QPointer<QWidget> closed = controller->editorWindow();
        const QPointer<QWidget> closedView = controller->content().view();
        closed->close();
        drain();
        EXPECT_TRUE(closed.isNull());
        EXPECT_TRUE(closedView.isNull());
        EXPECT_EQ(controller->editorWindow(), nullptr);
        EXPECT_FALSE(controller->hasInitializedView());

        openAndSettle(std::nullopt);
        content = &static_cast<FakeEditorContent &>(controller->content());
        ASSERT_NE(controller->editorWindow(), nullptr);
        EXPECT_TRUE(controller->editorWindow()->isVisible());
        EXPECT_EQ(content->window, controller->editorWindow());
        EXPECT_EQ(content->view()->parentWidget(), controller->editorWindow());
    }
}

// A window shown again before its release ran keeps its content.
TEST_F(EditorController, AWindowShownAgainRightAfterItsCloseStays) {
    openAndSettle(std::nullopt);
    QWidget *window = controller->editorWindow();
    window->close();
    window->show();
    drain();
    EXPECT_EQ(controller->editorWindow(), window);
    EXPECT_EQ(&controller->content(), content);
}

TEST_F(EditorController, OpeningMakesTheProgramRegularOnceAndClosingMakesItAnAccessory) {
    openAndSettle(QStringLiteral("one"));
    openAndSettle(QStringLiteral("two"));
    EXPECT_EQ(policy->calls(), (QStringList{"setActivationPolicy(regular)", "activate(ignoringOtherApps: true)",
                                            "activate(ignoringOtherApps: true)", "activate(ignoringOtherApps: true)"}));
    controller->editorWindow()->close();
    drain();
    EXPECT_EQ(policy->activationPolicy(), ActivationPolicy::Policy::accessory);
    EXPECT_EQ(policy->calls().mid(4),
              (QStringList{"setActivationPolicy(accessory)", "activate(ignoringOtherApps: true)"}));

    // Regular before the editor opened, an accessory after it closed all the same.
    policy->setActivationPolicy(ActivationPolicy::Policy::regular);
    openAndSettle(std::nullopt);
    controller->editorWindow()->close();
    drain();
    EXPECT_EQ(policy->activationPolicy(), ActivationPolicy::Policy::accessory);
}

TEST_F(EditorController, ADockAmongTheRunningApplicationsIsActivatedFirst) {
    SimulatedDesktop::ApplicationFacts dock;
    dock.pid = 40;
    dock.bundleIdentifier = QStringLiteral("com.apple.dock");
    desktop->launchApplication(dock);
    launchHost(41, QStringLiteral("org.example.Notes"));
    controller->openEditor(std::nullopt, false, std::nullopt);
    drain();
    EXPECT_EQ(Workspace::shared()->frontmostApplication()->bundleIdentifier(), QStringLiteral("com.apple.dock"));
    EXPECT_EQ(policy->calls(), QStringList{"setActivationPolicy(regular)"});
    advance(199ms);
    EXPECT_EQ(policy->calls().size(), 1);
    advance(1ms);
    EXPECT_EQ(policy->calls().value(1), QStringLiteral("activate(ignoringOtherApps: true)"));
}

TEST_F(EditorController, InFrontTheFocusLosesItsElementAndCheckingIsBlocked) {
    const Host host = launchHost(50, QStringLiteral("org.example.Notes"), QStringLiteral("some text"));
    monitor->updateFocus(host.field);
    ASSERT_TRUE(monitor->focus.value() && monitor->focus.value()->element);
    CorrectionProposal proposal(QStringLiteral("m1"));
    checker->applyPlacedProposals({proposal});
    checker->status.set(Checker::Status::Case::checking);

    controller->openEditor(QStringLiteral("x"), false, std::nullopt);
    advance(199ms);
    EXPECT_TRUE(monitor->focus.value()->element) << "nothing changes before the window is in front";
    clock->advance(1ms);
    ASSERT_TRUE(monitor->focus.value());
    EXPECT_EQ(monitor->focus.value()->element, std::nullopt);
    EXPECT_EQ(monitor->focus.value()->app.appInfo.bundleID, QStringLiteral("org.example.Notes"));
    EXPECT_EQ(checker->status.value(), Checker::Status(Checker::Status::Case::blocked));
    EXPECT_TRUE(checker->outcome().value().correctionProposals.isEmpty());
}

TEST_F(EditorController, PendingTextReachesThePageOnceSoNoLaterReadyOverwritesTheUsersWork) {
    // The page is ready: the open's task sends the text.
    openAndSettle(std::nullopt);
    content->reportReady();
    openAndSettle(QStringLiteral("first"));
    EXPECT_EQ(content->checkTexts(), QStringList{QStringLiteral("first")});
    EXPECT_EQ(controller->tempHTMLText, std::nullopt);
    content->reportReady();
    EXPECT_EQ(content->checkTexts().size(), 1) << "a later READY sends nothing";

    // The page loads (the twelve-hour reload): nothing from the task, one message at READY.
    content->sent.clear();
    content->reloadEditor();
    openAndSettle(QStringLiteral("second"));
    EXPECT_TRUE(content->sent.empty());
    content->reportReady();
    content->reportReady();
    EXPECT_EQ(content->checkTexts(), QStringList{QStringLiteral("second")});

    // Two quick opens: the newest text, once.
    content->sent.clear();
    controller->openEditor(QStringLiteral("old"), false, std::nullopt);
    controller->openEditor(QStringLiteral("new"), false, std::nullopt);
    advance(200ms);
    EXPECT_EQ(content->checkTexts(), QStringList{QStringLiteral("new")});
}

TEST_F(EditorController, WithoutAWebViewNothingIsSentAndTheWindowStillComesForward) {
    content->hasWebView = false;
    content->ready = true;
    openAndSettle(QStringLiteral("text"));
    EXPECT_TRUE(content->sent.empty());
    EXPECT_TRUE(controller->editorWindow()->isVisible());
}

TEST_F(EditorController, SettingsPagesOpenInTheShownWindowAndSignOutCleansTheSession) {
    runToCompletion(controller->openEditorSettings(QStringLiteral("dictionary")));
    ASSERT_NE(controller->editorWindow(), nullptr);
    EXPECT_TRUE(controller->editorWindow()->isVisible());
    EXPECT_EQ(policy->activationPolicy(), ActivationPolicy::Policy::regular);
    EXPECT_EQ(content->calls, QStringList{QStringLiteral("openSettingsPage dictionary")});

    content->calls.clear();
    runToCompletion(controller->resetEditorSession());
    EXPECT_EQ(content->calls, (QStringList{"cleanAllCookies", "refreshEditorSession"}));
}

// A signed-out program signs out at each start: that must not start the web engine.
TEST(EditorSessionReset, BeforeTheFirstOpenTheStoredSessionGoesWithoutStartingTheEngine) {
    TemporaryXdgHome dataHome("XDG_DATA_HOME");
    const QString stored = WebProfile::storageFolder(QStringLiteral("Editor")) + QStringLiteral("/Storage/Cookies");
    ASSERT_TRUE(writeTestFile(stored, "session"));
    const auto controller = std::make_shared<DesktopEditorController>();
    runToCompletion(controller->resetEditorSession());
    EXPECT_FALSE(QFile::exists(stored));
    EXPECT_EQ(static_cast<DesktopEditorViewController &>(controller->content()).profile(), nullptr);
    EXPECT_EQ(controller->editorWindow(), nullptr);
}

}  // namespace
