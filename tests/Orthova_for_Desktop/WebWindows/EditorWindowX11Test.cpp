// The editor window on a private desktop: in front and in the taskbar while open, off it after
// closing, the user's typed text still there when it opens again, and the shortcut's selection
// from a real application reaching the local editor page.
#include "LocalBackend/LocalBackendServer.h"
#include "Orthova_for_Desktop/AXMonitoring/DesktopAXMonitor.h"
#include "Orthova_for_Desktop/MemoryAccountStore.h"
#include "Orthova_for_Desktop/RecordingAlertRunner.h"
#include "Orthova_for_Desktop/Seams/Checker.h"
#include "Orthova_for_Desktop/Seams/CrashReporter.h"
#include "Orthova_for_Desktop/SilentTracker.h"
#include "Orthova_for_Desktop/WebWindows/DesktopEditorController.h"
#include "Orthova_for_Desktop/WebWindows/DesktopEditorViewController.h"
#include "Orthova_for_Desktop/X11Probes.h"
#include "Platform/Application/X11/X11ActivationPolicy.h"
#include "Platform/AtSpiTestHost.h"
#include "Platform/Configuration/Configuration.h"
#include "Platform/KeyEvents/X11/X11KeyEventPoster.h"
#include "Platform/Pasteboard/Pasteboard.h"
#include "Platform/WebView/WebPage.h"
#include "support/DesktopSession.h"
#include "support/TestFiles.h"
#include "support/ViewRender.h"
#include "support/web/WebPageHarness.h"

#include <QPointer>
#include <QProcess>
#include <QTemporaryDir>
#include <QWidget>

#include <gtest/gtest.h>

using namespace Orthova;
using namespace Platform;
using namespace TestSupport;

namespace {

TEST(EditorWindowX11Session, RunsInAPrivateDesktop) {
    if (!requireDesktopPrograms() || !requirePrograms({QStringLiteral("xdotool")}))
        return;
    EXPECT_EQ(runSuiteInDesktopSession(QStringLiteral("EditorWindowX11"), 300000), 0);
}

bool editorWindowSkipsTaskbar(const QWidget &window) {
    return X11Probes::run(QStringLiteral("xprop"),
                          {QStringLiteral("-id"), QString::number(window.winId()), QStringLiteral("_NET_WM_STATE")})
        .contains(u"_NET_WM_STATE_SKIP_TASKBAR");
}

class EditorWindowX11 : public ChildSuite {
protected:
    void SetUp() override {
        prepareWebEngineChild();
        webDataHome();
        server.emplace(LocalBackend::LocalBackendServer::Options{
            0,
            serverData.filePath(QStringLiteral("data")),
            {{"grammar", {{"enabled", false}}}, {"accounts", {{{"userName", "me@example.com"}, {"token", "x"}}}}}});
        const auto started = server->start();
        ASSERT_TRUE(started) << started.error().description().toStdString();
        // The display's name too, which the workspace's connection needs.
        QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
        environment.insert(QStringLiteral("ORTHOVA_LOCAL_BACKEND_URL"), server->baseURL().toString());
        configuration.emplace(Configuration::slot(),
                              std::make_shared<Configuration>(Configuration::fromSources({}, environment)));
        account->setCredentials(QStringLiteral("x"), QStringLiteral("me@example.com"), 1);

        ASSERT_TRUE(host.start());
        installedDesktop.emplace(AXBackend::slot(), host.desktop);
        installedWorkspace.emplace(Workspace::slot(), host.workspace);
        const std::shared_ptr<X11KeyEventPoster> poster = X11KeyEventPoster::create();
        ASSERT_TRUE(poster);
        installedPoster.emplace(KeyEventPoster::slot(), poster);
        policy->setActivationPolicy(ActivationPolicy::Policy::accessory);
        controller = std::make_shared<DesktopEditorController>();
    }
    void TearDown() override {
        controller.reset();
        installedPoster.reset();
        installedWorkspace.reset();
        installedDesktop.reset();
        if (server)
            server->stop();
    }

    // The editor opened with the text the program sends, or none, its page loaded and in front.
    void openLoaded(const std::optional<QString> &text) {
        controller->openEditor(text, false, std::nullopt);
        ASSERT_NE(controller->editorWindow(), nullptr);
        const WId window = controller->editorWindow()->winId();
        ASSERT_TRUE(waitFor([&] { return X11Probes::activeWindow() == window; }, 30000));
        ASSERT_TRUE(waitFor(
            [&] { return page().isPageReady() && page().editorState()->loadingState.value() == WebLoadingState::done; },
            60000));
    }
    // Closes the editor window and waits until it and its web engine page went.
    void closeEditor() {
        const QPointer<QWidget> window = controller->editorWindow();
        ASSERT_FALSE(window.isNull());
        window->close();
        ASSERT_TRUE(waitFor([&] { return window.isNull(); }));
    }

    DesktopEditorViewController &page() { return static_cast<DesktopEditorViewController &>(controller->content()); }
    // The text the local editor page shows.
    QString pageText() {
        if (!page().page())
            return {};
        return evaluatedInPage(*page().page(), QStringLiteral("document.getElementById('text').textContent"))
            .toString();
    }
    // Copied HTML brings the line breaks of its document around the text.
    bool pageShows(const QString &text) {
        return waitFor([&] { return page().isPageReady() && pageText().trimmed() == text; }, 60000);
    }
    // The host in front, with its editor field holding the text and the range selected.
    void selectInHost(const QString &text, int start, int end) {
        host.host.send({{"command", "set-text"}, {"field", "Editor"}, {"text", text.toStdString()}});
        host.host.send({{"command", "focus"}, {"field", "Editor"}});
        host.host.send({{"command", "select"}, {"field", "Editor"}, {"start", start}, {"end", end}});
        ASSERT_TRUE(waitFor([&] {
            if (const auto application = host.workspace->application(host.host.pid()))
                host.workspace->activate(*application);
            return waitFor([&] { return X11Probes::activeWindow() == host.host.windowId(); }, 1000);
        }));
    }

    QTemporaryDir serverData;
    std::optional<LocalBackend::LocalBackendServer> server;
    std::optional<ScopedService<Configuration>> configuration;
    std::shared_ptr<MemoryAccountStore> account = std::make_shared<MemoryAccountStore>();
    ScopedService<UserAccountStore> installAccount{UserAccountStore::slot(), account};
    ScopedService<Tracker> installTracker{Tracker::slot(), std::make_shared<SilentTracker>()};
    ScopedService<CrashReporter> installReporter{CrashReporter::slot(), std::make_shared<InMemoryCrashReporter>()};
    ScopedService<AlertRunner> installAlerts{AlertRunner::slot(), std::make_shared<RecordingAlertRunner>()};
    std::shared_ptr<X11ActivationPolicy> policy = std::make_shared<X11ActivationPolicy>();
    ScopedService<ActivationPolicy> installPolicy{ActivationPolicy::slot(), policy};
    ScopedService<AXMonitor> installMonitor{
        AXMonitor::slot(), std::make_shared<DesktopAXMonitor>(DesktopAXMonitor::Neighbours::installed())};
    ScopedService<Checker> installChecker{Checker::slot(), Checker::makeStandIn()};
    AtSpiTestHost host;
    std::optional<ScopedService<AXBackend>> installedDesktop;
    std::optional<ScopedService<Workspace>> installedWorkspace;
    std::optional<ScopedService<KeyEventPoster>> installedPoster;
    std::shared_ptr<DesktopEditorController> controller;
};
TESTSUPPORT_CHILD_CASES("EditorWindowX11.*");

}  // namespace

TEST_F(EditorWindowX11, OpenTheEditorIsActiveAndListedClosedOurWindowsLeaveTheTaskbar) {
    QWidget other;
    other.setGeometry(50, 50, 200, 100);
    ASSERT_TRUE(X11Probes::shown(other));
    ASSERT_TRUE(waitFor([&] { return editorWindowSkipsTaskbar(other); }));

    QTemporaryDir files;
    const QString notes = files.filePath(QStringLiteral("notes.md"));
    ASSERT_TRUE(writeTestFile(notes, "# Notes\nThe editor shows this file.\n"));
    controller->handleOpenFileURL(QUrl::fromLocalFile(notes));
    ASSERT_NE(controller->editorWindow(), nullptr);
    QWidget &window = *controller->editorWindow();
    ASSERT_TRUE(waitFor([&] { return X11Probes::activeWindow() == window.winId(); }, 30000))
        << X11Probes::activeWindow();
    EXPECT_FALSE(editorWindowSkipsTaskbar(window));
    EXPECT_FALSE(editorWindowSkipsTaskbar(other));
    ASSERT_TRUE(pageShows(QStringLiteral("# NotesThe editor shows this file."))) << pageText().toStdString();

    // The page once it has painted and holds still (its bar stands apart from its text area).
    page().page()->evaluate(
        QStringLiteral("window.painted = false; requestAnimationFrame(function () { requestAnimationFrame(function () {"
                       " window.painted = true; }); });"));
    ASSERT_TRUE(waitFor([&] { return evaluatedInPage(*page().page(), QStringLiteral("window.painted")).toBool(); }));
    QImage shown;
    ASSERT_TRUE(waitFor(
        [&] {
            const QImage previous = shown;
            shown = window.grab().toImage();
            return page().editorState()->loadingState.value() == WebLoadingState::done && shown == previous &&
                   shown.pixelColor(40, 20) != shown.pixelColor(40, 300);
        },
        30000));
    saveRender(shown, QStringLiteral("web-windows/editor-window.png"));

    // Closed, the window goes with its web view.
    const QPointer<QWidget> closed = &window;
    window.close();
    EXPECT_TRUE(waitFor([&] { return editorWindowSkipsTaskbar(other); }));
    EXPECT_EQ(policy->activationPolicy(), ActivationPolicy::Policy::accessory);
    EXPECT_TRUE(waitFor([&] { return closed.isNull(); }));
}

// Closing releases the page; what the user typed there and did not download comes back on the
// next open, until the program sends a text of its own.
TEST_F(EditorWindowX11, TypedTextIsThereWhenTheEditorOpensAgain) {
    ASSERT_NO_FATAL_FAILURE(openLoaded(std::nullopt));
    // A click into the text field and keys, as the user types.
    const auto fieldAt = [&](const char *edge) {
        return evaluatedInPage(*page().page(),
                               QStringLiteral("document.getElementById('text').getBoundingClientRect().%1 + 20")
                                   .arg(QLatin1String(edge)))
            .toInt();
    };
    const QPoint inField = page().webView()->mapToGlobal(QPoint(fieldAt("left"), fieldAt("top")));
    ASSERT_EQ(QProcess::execute(QStringLiteral("xdotool"), {"mousemove", "--sync", QString::number(inField.x()),
                                                            QString::number(inField.y()), "click", "1"}),
              0);
    ASSERT_EQ(QProcess::execute(QStringLiteral("xdotool"), {"type", "--delay", "20", "my draft"}), 0);
    ASSERT_TRUE(pageShows(QStringLiteral("my draft"))) << pageText().toStdString();

    ASSERT_NO_FATAL_FAILURE(closeEditor());
    ASSERT_NO_FATAL_FAILURE(openLoaded(std::nullopt));
    EXPECT_TRUE(pageShows(QStringLiteral("my draft"))) << "the typed text was lost: " << pageText().toStdString();

    ASSERT_NO_FATAL_FAILURE(closeEditor());
    ASSERT_NO_FATAL_FAILURE(openLoaded(QStringLiteral("sent by the program")));
    EXPECT_TRUE(pageShows(QStringLiteral("sent by the program"))) << pageText().toStdString();
}

TEST_F(EditorWindowX11, ACopyListHostsSelectionIsCopiedWithARealCtrlC) {
    Pasteboard::general().setString(QStringLiteral("the user's clipboard"));
    selectInHost(QStringLiteral("copy this please"), 5, 9);
    controller->setCopyBundleIdentifiers({QStringLiteral("text-host")});
    controller->executeEditorShortcut(TrackerContext::lifecycle);
    EXPECT_TRUE(pageShows(QStringLiteral("this"))) << pageText().toStdString();
    EXPECT_EQ(Pasteboard::general().text(), QStringLiteral("the user's clipboard"));
}

TEST_F(EditorWindowX11, AnyOtherHostsSelectionIsReadThroughAccessibility) {
    selectInHost(QStringLiteral("read <this> please"), 5, 11);
    const qint64 changeCount = Pasteboard::general().changeCount();
    controller->executeEditorShortcut(TrackerContext::lifecycle);
    EXPECT_TRUE(pageShows(QStringLiteral("<this>"))) << pageText().toStdString();
    EXPECT_EQ(Pasteboard::general().changeCount(), changeCount);
}
