// The editor controller with its window in a child process (here a stand-in child of this test):
// the child starts at the first open, the text goes to its page after its READY, and the window's
// end, closed by the user or not, releases the content; a released content asks its child to close.
#include "EditorControllerFixture.h"
#include "Orthova_for_Desktop/RecordingWorkspace.h"
#include "Orthova_for_Desktop/WebLinks/LoginRequests.h"
#include "Orthova_for_Desktop/WebLinks/WebURLs.h"
#include "Orthova_for_Desktop/WebWindows/ChildEditorWindowContent.h"
#include "Orthova_for_Desktop/WebWindows/EditorWindowMessages.h"
#include "Platform/Json/Json.h"
#include "Platform/Processes/ChildLineChannel.h"
#include "Platform/Tasks/MainActor.h"
#include "support/ChildProcess.h"
#include "support/TimeBudget.h"

#include "Orthova_for_Desktop/Seams/ApplicationMenu.h"

#include <QAction>
#include <QFile>
#include <QTemporaryDir>
#include <QUrlQuery>

#include <unistd.h>

using namespace Orthova;
using namespace Platform;
using namespace TestSupport;
using nlohmann::json;
using namespace std::chrono_literals;

namespace {

const char *const commandLogVariable = "EDITOR_WINDOW_STAND_IN_LOG";

// Child: an editor window without a web engine. It writes each command it takes to the log as
// {"pid", "command"}, is READY at once when shown, presses the first shortcut it is given, takes the page's way to sign
// in with the desktop app when told to reload, closes (as its user would)
// on a SEARCH request and ends without a word on UNDO, as a crash would.
const bool registeredStandIn = registerChildMode("editor-window-stand-in", [](const QStringList &) {
    std::unique_ptr<ChildLineChannel> channel = ChildLineChannel::inheritedChildEnd();
    if (!channel)
        return 3;
    QFile log(qEnvironmentVariable(commandLogVariable));
    if (!log.open(QIODevice::Append))
        return 4;
    channel->setMessageHandler([&](const json &message) {
        log.write(QByteArray::fromStdString(json{{"pid", ::getpid()}, {"command", message}}.dump()) + '\n');
        log.flush();
        const std::optional<EditorWindowCommand> command = decodeEditorWindowCommand(message);
        if (!command)
            return;
        if (command->kind == EditorWindowCommand::Kind::show)
            channel->send(encodeEditorWindowEvent({EditorWindowEvent::Kind::ready}));
        // Its user presses the first of the program's shortcuts.
        if (command->kind == EditorWindowCommand::Kind::shortcuts && !command->keySequences.isEmpty())
            channel->send(encodeEditorWindowEvent(
                {EditorWindowEvent::Kind::shortcut, WebLoadingState::done, command->keySequences.constFirst()}));
        if (command->kind == EditorWindowCommand::Kind::reload)
            channel->send(encodeEditorWindowEvent({EditorWindowEvent::Kind::signIn}));
        const bool request = command->kind == EditorWindowCommand::Kind::pageRequest;
        if (request && command->request->command == EditorScriptRequestCommand::UNDO)
            std::_Exit(9);
        if ((request && command->request->command == EditorScriptRequestCommand::SEARCH) ||
            command->kind == EditorWindowCommand::Kind::close) {
            channel->send(encodeEditorWindowEvent({EditorWindowEvent::Kind::closed}));
            channel->close();
            QCoreApplication::exit(0);
        }
    });
    channel->setClosedHandler([] { QCoreApplication::exit(0); });
    return QCoreApplication::exec();
});

// Child: an editor window that takes no command and never ends on its own.
const bool registeredDeafStandIn =
    registerChildMode("editor-window-deaf-stand-in", [](const QStringList &) { return QCoreApplication::exec(); });

// The program's menu: one command, Find, on Ctrl+F.
class FindOnlyMenu final : public ApplicationMenu {
public:
    FindOnlyMenu() {
        find.setShortcut(QKeySequence(Qt::CTRL | Qt::Key_F));
        QObject::connect(&find, &QAction::triggered, [this] { ++finds; });
    }
    void attach(QWidget &window) override { window.addAction(&find); }
    QAction find;
    int finds = 0;
};

class ChildEditorWindow : public EditorControllerDesktop {
protected:
    ChildEditorWindow() {
        qputenv(commandLogVariable, logPath.toLocal8Bit());
        controller = std::make_shared<DesktopEditorController>([] {
            return std::make_unique<ChildEditorWindowContent>(
                QCoreApplication::applicationFilePath(),
                QStringList{QStringLiteral("--child"), QStringLiteral("editor-window-stand-in")});
        });
    }
    ~ChildEditorWindow() override { qunsetenv(commandLogVariable); }

    ChildEditorWindowContent &childContent() { return static_cast<ChildEditorWindowContent &>(controller->content()); }
    // The commands the stand-ins took, in order, with the process that took each.
    std::vector<json> commands() const {
        QFile log(logPath);
        std::vector<json> lines;
        if (log.open(QIODevice::ReadOnly))
            for (const QByteArray &line : log.readAll().split('\n'))
                if (!line.isEmpty())
                    lines.push_back(json::parse(line.toStdString()));
        return lines;
    }
    bool tookCommand(const json &command) const {
        for (const json &line : commands())
            if (line["command"] == command)
                return true;
        return false;
    }
    static bool waitLong(const std::function<bool()> &condition) {
        return waitUntil(
            [&] {
                drain();
                return condition();
            },
            std::chrono::milliseconds(timeBudget(15000)));
    }

    std::shared_ptr<FindOnlyMenu> menu = std::make_shared<FindOnlyMenu>();
    ScopedService<ApplicationMenu> installMenu{ApplicationMenu::slot(), menu};
    QTemporaryDir folder;
    QString logPath = folder.filePath(QStringLiteral("commands.log"));
};

TEST_F(ChildEditorWindow, TheTextReachesTheChildsPageAfterItsReadyOnceAndAReleasedContentClosesIt) {
    EXPECT_EQ(childContent().childProcessId(), 0) << "a child before the first open";
    openAndSettle(QStringLiteral("a < b"));
    const json text{{"type", "pageRequest"},
                    {"request", {{"command", "CHECK_TEXT"}, {"text", "a &lt; b"}, {"isHTML", true}}}};
    ASSERT_TRUE(waitLong([&] { return tookCommand(text); })) << "the text never reached the child's page";
    EXPECT_TRUE(childContent().isPageReady());
    EXPECT_EQ(controller->tempHTMLText, std::nullopt);
    const std::vector<json> taken = commands();
    ASSERT_EQ(taken.size(), 3u);
    // The menu's shortcuts come first; pressed in the child's window, they run the command here.
    EXPECT_EQ(taken[0]["command"], json({{"type", "shortcuts"}, {"keySequences", {"Ctrl+F"}}}));
    EXPECT_EQ(taken[1]["command"], json({{"type", "show"}}));
    EXPECT_TRUE(waitLong([&] { return menu->finds == 1; })) << "the shortcut did not reach the menu";
    // Shown again: no second child, and the text is not sent again.
    openAndSettle(std::nullopt);
    ASSERT_TRUE(waitLong([&] { return commands().size() == 4; }));
    EXPECT_EQ(commands()[3]["command"], json({{"type", "show"}}));
    EXPECT_EQ(commands()[2]["pid"], taken[0]["pid"]);

    // Settings pages go as their section; the program's end releases the content, which asks
    // the child to close.
    runToCompletion(controller->openEditorSettings(QStringLiteral("account")));
    ASSERT_TRUE(waitLong([&] { return tookCommand({{"type", "openSettings"}, {"section", "account"}}); }));
    // Hidden at a sign-out or a quit request, the window stays in its process for the next open.
    controller->hideEditorWindow();
    ASSERT_TRUE(waitLong([&] { return tookCommand({{"type", "hide"}}); }));
    EXPECT_TRUE(controller->hasInitializedView());
    const pid_t child = pid_t(childContent().childProcessId());
    ASSERT_GT(child, 0);
    controller.reset();
    ASSERT_TRUE(waitLong([&] { return tookCommand({{"type", "close"}}); }));
    EXPECT_TRUE(waitLong([&] { return ::kill(child, 0) != 0; })) << "the child still runs";
}

// The page's way to sign in with the desktop app, taken in the child's window: the program opens
// its own sign-in page, whose one-time state the login link must bring back.
TEST_F(ChildEditorWindow, ThePagesSignInOpensTheProgramsSignInPageWhoseStateTheLoginLinkBringsBack) {
    const auto workspace = std::make_shared<RecordingWorkspace>();
    ScopedService<Workspace> installRecording{Workspace::slot(), workspace};
    ScopedService<LoginRequests> installRequests{LoginRequests::slot(), LoginRequests::makeStandIn()};
    openAndSettle(std::nullopt);
    childContent().reloadEditor();
    ASSERT_TRUE(waitLong([&] { return !workspace->opened.empty(); })) << "the program opened no sign-in page";
    ASSERT_EQ(workspace->opened.size(), 1u);
    const QUrl page = workspace->opened.front();
    EXPECT_EQ(page.adjusted(QUrl::RemoveQuery), URL::appLoginPage());
    const QString state = QUrlQuery(page).queryItemValue(QString::fromLatin1(LoginRequests::stateItem));
    ASSERT_FALSE(state.isEmpty());
    const auto link = [](const QString &withState) {
        return QUrl(QStringLiteral("orthova://login?user=a%2540b.example&userId=1&token=t&state=") + withState);
    };
    EXPECT_FALSE(LoginRequests::shared()->redeem(link(QStringLiteral("forged"))));
    EXPECT_TRUE(LoginRequests::shared()->redeem(link(state)));
    EXPECT_FALSE(LoginRequests::shared()->redeem(link(state))) << "a state counts once";
}

TEST_F(ChildEditorWindow, AWindowThatEndsClosedOrNotReleasesTheContentAndTheNextOpenStartsAnother) {
    const struct {
        const char *name;
        EditorScriptRequestCommand ending;
    } cases[] = {{"closed by its user", EditorScriptRequestCommand::SEARCH},
                 {"ended without a word", EditorScriptRequestCommand::UNDO}};
    for (const auto &testCase : cases) {
        SCOPED_TRACE(testCase.name);
        openAndSettle(std::nullopt);
        ASSERT_TRUE(waitLong([&] { return childContent().isPageReady(); }));
        const qint64 child = childContent().childProcessId();
        controller->editorViewController().sendMessage({testCase.ending});
        ASSERT_TRUE(waitLong([&] { return !controller->hasInitializedView(); })) << "the content was kept";
        EXPECT_EQ(childContent().childProcessId(), 0);
        EXPECT_FALSE(childContent().hasPage());
        EXPECT_TRUE(waitLong([&] { return ::kill(pid_t(child), 0) != 0; })) << "the child still runs";
    }
    openAndSettle(std::nullopt);
    ASSERT_TRUE(waitLong([&] { return childContent().isPageReady(); }));
    std::set<qint64> children;
    for (const json &line : commands())
        children.insert(line["pid"].get<qint64>());
    EXPECT_EQ(children.size(), 3u);
}

// A released content's child that has not ended when the program's tasks end (at a quit, or a
// case's end) is not left behind: it is killed and waited for.
TEST(ChildEditorWindowEnd, AChildStillRunningWhenTheTasksEndIsKilledAndWaitedFor) {
    auto content = std::make_unique<ChildEditorWindowContent>(
        QCoreApplication::applicationFilePath(),
        QStringList{QStringLiteral("--child"), QStringLiteral("editor-window-deaf-stand-in")});
    content->showOwnWindow();
    const pid_t child = pid_t(content->childProcessId());
    ASSERT_GT(child, 0);
    content.reset();
    EXPECT_EQ(::kill(child, 0), 0) << "the child was not given time to end on its own";
    endDetachedTasks();
    EXPECT_NE(::kill(child, 0), 0) << "the child outlived the program's tasks";
}

}  // namespace
