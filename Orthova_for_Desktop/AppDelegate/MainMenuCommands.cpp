#include "Orthova_for_Desktop/AppDelegate/MainMenuCommands.h"

#include "Orthova_for_Desktop/Seams/EditorController.h"
#include "Orthova_for_Desktop/Seams/SettingsController.h"
#include "Orthova_for_Desktop/Texts/LocalizedText.h"
#include "Orthova_for_Desktop/Texts/ProductName.h"
#include "Orthova_for_Desktop/WebLinks/WebURLs.h"
#include "Platform/Application/Application.h"
#include "Platform/Tasks/MainActor.h"
#include "Platform/Workspace/Workspace.h"

#include <QAction>
#include <QMainWindow>
#include <QMenu>
#include <QMenuBar>

#include <functional>

namespace Orthova {

using namespace Platform;

namespace {
std::unique_ptr<QAction> makeMenuCommand(const QString &title, const QKeySequence &shortcut,
                                         std::function<void()> action) {
    auto command = std::make_unique<QAction>(title);
    command->setShortcut(shortcut);
    command->setShortcutContext(Qt::WindowShortcut);
    QObject::connect(command.get(), &QAction::triggered, command.get(), [action = std::move(action)] { action(); });
    return command;
}

// The editor commands run in a task of their own on the main actor; the command returns at once.
void startEditorCommand(std::function<QCoro::Task<void>(const std::shared_ptr<EditorController> &)> command) {
    startOnMainActor([command = std::move(command)]() -> QCoro::Task<void> {
        const std::shared_ptr<EditorController> editor = EditorController::shared();
        co_await command(editor);
    });
}
}  // namespace

MainMenuCommands::MainMenuCommands(std::shared_ptr<SettingsController> settingsController)
    : m_settingsController(std::move(settingsController)) {
    m_settings = makeMenuCommand(
        LocalizedText::MainMenuSettings(), QKeySequence(Qt::CTRL | Qt::Key_Comma), [controller = m_settingsController] {
            startOnMainActor(
                [controller]() -> QCoro::Task<void> { co_await controller->showSettings(SettingsTab::general); });
        });
    m_new = makeMenuCommand(LocalizedText::MainMenuNew(), QKeySequence(Qt::CTRL | Qt::Key_N), [] {
        startEditorCommand([](const std::shared_ptr<EditorController> &editor) -> QCoro::Task<void> {
            editor->openEditor(QString(), false, std::nullopt);
            co_return;
        });
    });
    m_newFromClipboard =
        makeMenuCommand(LocalizedText::MainMenuNew(), QKeySequence(Qt::CTRL | Qt::ALT | Qt::SHIFT | Qt::Key_V), [] {
            startEditorCommand([](const std::shared_ptr<EditorController> &editor) -> QCoro::Task<void> {
                co_await editor->openWithClipboardContent();
            });
        });
    m_open = makeMenuCommand(LocalizedText::MainMenuOpen(), QKeySequence(Qt::CTRL | Qt::Key_O), [] {
        startEditorCommand([](const std::shared_ptr<EditorController> &editor) -> QCoro::Task<void> {
            co_await editor->openFileWithPanel();
        });
    });
    m_find = makeMenuCommand(LocalizedText::MainMenuFind(), QKeySequence(Qt::CTRL | Qt::Key_F), [] {
        startEditorCommand([](const std::shared_ptr<EditorController> &editor) -> QCoro::Task<void> {
            EditorViewController &page = editor->editorViewController();
            if (page.webView())
                page.sendMessage(EditorScriptDefaultRequest{EditorScriptRequestCommand::SEARCH});
            co_return;
        });
    });
    m_help = makeMenuCommand(LocalizedText::MainMenuHelp(), QKeySequence(),
                             [] { Workspace::shared()->openUrl(URL::supportDesk()); });
    m_quit = makeMenuCommand(QStringLiteral("Quit"), QKeySequence(Qt::CTRL | Qt::Key_Q),
                             [] { Application::shared()->terminate(); });
}

MainMenuCommands::~MainMenuCommands() = default;

std::vector<QAction *> MainMenuCommands::commands() const {
    return {m_settings.get(), m_new.get(), m_newFromClipboard.get(), m_open.get(), m_find.get(), m_help.get()};
}

void MainMenuCommands::attach(QWidget &window) {
    for (QAction *command : commands())
        window.addAction(command);
    window.addAction(m_quit.get());
    if (auto *mainWindow = qobject_cast<QMainWindow *>(&window))
        mainWindow->setMenuBar(makeMenuBar());
}

QMenuBar *MainMenuCommands::makeMenuBar() const {
    auto *bar = new QMenuBar;
    bar->addMenu(productName)->addActions({m_settings.get(), m_quit.get()});
    bar->addMenu(QStringLiteral("File"))->addActions({m_new.get(), m_open.get()});
    bar->addMenu(QStringLiteral("Edit"))->addActions({m_newFromClipboard.get(), m_find.get()});
    bar->addMenu(QStringLiteral("Help"))->addAction(m_help.get());
    return bar;
}

}  // namespace Orthova
