#include "Orthova_for_Desktop/AppDelegate/AppDelegate.h"
#include "Orthova_for_Desktop/AppDelegate/MainMenuCommands.h"
#include "Orthova_for_Desktop/AppDelegateFakes.h"
#include "Orthova_for_Desktop/MockTracker.h"
#include "Orthova_for_Desktop/RecordingWorkspace.h"
#include "Orthova_for_Desktop/Seams/SettingsController.h"
#include "Orthova_for_Desktop/Texts/LocalizedText.h"
#include "Orthova_for_Desktop/WebLinks/WebURLs.h"
#include "Platform/Application/ActivationPolicy.h"
#include "Platform/Application/Application.h"
#include "Platform/Json/Json.h"
#include "Platform/Workspace/Workspace.h"
#include "SlotDelegateNeighbours.h"
#include "support/QStringPrinting.h"
#include "support/RunTask.h"

#include <QAction>
#include <QMainWindow>
#include <QMenu>
#include <QMenuBar>
#include <QTest>

#include <gmock/gmock.h>

using namespace Orthova;
using namespace Platform;
using testing::Optional;
using testing::Return;
using testing::ReturnRef;
using TestSupport::waitUntil;

namespace {

class MenuSettingsController final : public SettingsController {
public:
    QCoro::Task<void> showSettings(SettingsTab tab) override {
        shownTabs.push_back(tab);
        co_return;
    }
    std::vector<SettingsTab> shownTabs;
};

class MenuEditorPage final : public EditorViewController {
public:
    QWidget *webView() const override { return page; }
    void sendMessage(const EditorScriptDefaultRequest &message) override { sent.push_back(message); }
    void reloadEditor() override {}

    QWidget *page = nullptr;
    std::vector<EditorScriptDefaultRequest> sent;
};

class MenuApplication final : public Application {
public:
    int exits = 0;

protected:
    void exitEventLoop(int) override { ++exits; }
};

QCoro::Task<void> finishedAtOnce() { co_return; }

class MainMenu : public testing::Test {
protected:
    void SetUp() override {
        ON_CALL(*editor, editorViewController()).WillByDefault(ReturnRef(page));
        ON_CALL(*editor, openWithClipboardContent()).WillByDefault([] { return finishedAtOnce(); });
        ON_CALL(*editor, openFileWithPanel()).WillByDefault([] { return finishedAtOnce(); });
    }

    // Runs the tasks the commands queued.
    static void settle() {
        for (int round = 0; round < 5; ++round)
            QCoreApplication::processEvents();
    }

    std::shared_ptr<MenuSettingsController> settings = std::make_shared<MenuSettingsController>();
    MenuEditorPage page;
    std::shared_ptr<FakeEditorController> editor = std::make_shared<testing::NiceMock<FakeEditorController>>();
    std::shared_ptr<RecordingWorkspace> workspace = std::make_shared<RecordingWorkspace>();
    std::shared_ptr<MenuApplication> application = std::make_shared<MenuApplication>();
    // No command records an event of its own.
    std::shared_ptr<MockTracker> tracker = std::make_shared<testing::StrictMock<MockTracker>>();
    ScopedService<EditorController> scopedEditor{EditorController::slot(), editor};
    ScopedService<Workspace> scopedWorkspace{Workspace::slot(), workspace};
    ScopedService<Application> scopedApplication{Application::slot(), application};
    ScopedService<Tracker> scopedTracker{Tracker::slot(), tracker};
    MainMenuCommands menu{settings};
};

TEST_F(MainMenu, TitlesShortcutsAndPlacement) {
    const struct {
        QString title;
        QKeySequence shortcut;
    } expected[] = {
        {LocalizedText::MainMenuSettings(), QKeySequence(QStringLiteral("Ctrl+,"))},
        {LocalizedText::MainMenuNew(), QKeySequence(QStringLiteral("Ctrl+N"))},
        {LocalizedText::MainMenuNew(), QKeySequence(QStringLiteral("Ctrl+Alt+Shift+V"))},
        {LocalizedText::MainMenuOpen(), QKeySequence(QStringLiteral("Ctrl+O"))},
        {LocalizedText::MainMenuFind(), QKeySequence(QStringLiteral("Ctrl+F"))},
        {LocalizedText::MainMenuHelp(), QKeySequence()},
    };
    const std::vector<QAction *> commands = menu.commands();
    ASSERT_EQ(commands.size(), std::size(expected));
    for (std::size_t index = 0; index < commands.size(); ++index) {
        EXPECT_EQ(commands[index]->text(), expected[index].title) << index;
        EXPECT_EQ(commands[index]->shortcut(), expected[index].shortcut) << index;
        EXPECT_TRUE(commands[index]->isEnabled()) << index;
    }
    EXPECT_EQ(menu.quitAction().shortcut(), QKeySequence(QStringLiteral("Ctrl+Q")));

    QWidget window;
    menu.attach(window);
    ASSERT_EQ(window.actions().size(), 7);
    for (const QAction *action : window.actions())
        EXPECT_EQ(action->shortcutContext(), Qt::WindowShortcut);

    QMainWindow mainWindow;
    menu.attach(mainWindow);
    QStringList placement;
    for (const QAction *entry : mainWindow.menuBar()->actions()) {
        QStringList items;
        for (const QAction *item : entry->menu()->actions())
            items << item->text() + u' ' + item->shortcut().toString();
        placement << entry->menu()->title() + QStringLiteral(": ") + items.join(QStringLiteral(", "));
    }
    EXPECT_EQ(
        placement,
        QStringList({
            "Orthova: " + LocalizedText::MainMenuSettings() + " Ctrl+,, Quit Ctrl+Q",
            "File: " + LocalizedText::MainMenuNew() + " Ctrl+N, " + LocalizedText::MainMenuOpen() + " Ctrl+O",
            "Edit: " + LocalizedText::MainMenuNew() + " Ctrl+Alt+Shift+V, " + LocalizedText::MainMenuFind() + " Ctrl+F",
            "Help: " + LocalizedText::MainMenuHelp() + " ",
        }));
}

TEST_F(MainMenu, EachCommandCallsItsOwnerFromATaskButHelpAtOnce) {
    QWidget webView;
    page.page = &webView;
    EXPECT_CALL(*editor, openEditor(Optional(QString()), false, std::optional<QString>()));
    EXPECT_CALL(*editor, openWithClipboardContent());
    EXPECT_CALL(*editor, openFileWithPanel());
    for (QAction *command : menu.commands())
        command->trigger();

    // Help opens the support desk before the event loop turns; the others wait for it.
    ASSERT_EQ(workspace->opened.size(), 1u);
    EXPECT_EQ(workspace->opened[0], URL::supportDesk());
    EXPECT_TRUE(settings->shownTabs.empty());
    settle();
    EXPECT_EQ(settings->shownTabs, std::vector<SettingsTab>{SettingsTab::general});
    ASSERT_EQ(page.sent.size(), 1u);
    EXPECT_EQ(nlohmann::ordered_json(page.sent[0]).dump(), R"({"command":"SEARCH"})");
}

TEST_F(MainMenu, FindWithoutAWebViewSendsNothing) {
    menu.commands()[4]->trigger();
    settle();
    EXPECT_TRUE(page.sent.empty());
}

TEST_F(MainMenu, KeyClicksOnAnAttachedWindowTriggerTheCommands) {
    EXPECT_CALL(*editor, openEditor(Optional(QString()), false, std::optional<QString>()));
    EXPECT_CALL(*editor, openWithClipboardContent());
    EXPECT_CALL(*editor, openFileWithPanel());
    QWidget window;
    menu.attach(window);
    window.show();
    window.activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&window));

    QTest::keyClick(&window, Qt::Key_Comma, Qt::ControlModifier);
    QTest::keyClick(&window, Qt::Key_N, Qt::ControlModifier);
    QTest::keyClick(&window, Qt::Key_V, Qt::ControlModifier | Qt::AltModifier | Qt::ShiftModifier);
    QTest::keyClick(&window, Qt::Key_O, Qt::ControlModifier);
    settle();
    EXPECT_EQ(settings->shownTabs, std::vector<SettingsTab>{SettingsTab::general});
}

TEST_F(MainMenu, QuitInRegularModeIsCancelledAndTheApplicationStaysInTheMenuBar) {
    const auto policy = std::make_shared<RecordingActivationPolicy>(ActivationPolicy::Policy::regular);
    const ScopedService<ActivationPolicy> scopedPolicy{ActivationPolicy::slot(), policy};
    const auto delegate = std::make_shared<AppDelegate>(delegateNeighboursOverSlots());
    application->setTerminationDelegate(delegate);
    QWidget window;
    menu.attach(window);
    window.show();
    window.activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&window));

    QTest::keyClick(&window, Qt::Key_Q, Qt::ControlModifier);

    EXPECT_TRUE(waitUntil([&] { return policy->calls().size() == 2; }));
    EXPECT_EQ(policy->calls(), QStringList({"setActivationPolicy(accessory)", "activate(ignoringOtherApps: true)"}));
    EXPECT_EQ(application->exits, 0);
}

}  // namespace
