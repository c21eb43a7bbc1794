#include "Orthova_for_Desktop/WebWindows/EditorWindowChild.h"

#include "Orthova_for_Desktop/Utilities/AppLog.h"
#include "Orthova_for_Desktop/WebWindows/DesktopEditorViewController.h"
#include "Orthova_for_Desktop/WebWindows/impl/EditorWindowFrame.h"
#include "Platform/Json/Json.h"
#include "Platform/Processes/ChildLineChannel.h"
#include "Platform/Tasks/MainActor.h"

#include <QAction>
#include <QCoreApplication>
#include <QEvent>
#include <QWidget>
#include <QWindow>

using namespace Platform;

namespace Orthova {

namespace {
const Logger &editorChildLog() { return appLogger(u"EditorWindowChild"); }

}  // namespace

std::shared_ptr<EditorWindowChild> EditorWindowChild::start(std::unique_ptr<ChildLineChannel> channel) {
    std::shared_ptr<EditorWindowChild> child(new EditorWindowChild(std::move(channel)));
    child->buildWindow();
    return child;
}

EditorWindowChild::EditorWindowChild(std::unique_ptr<ChildLineChannel> channel) : m_channel(std::move(channel)) {
    m_channel->setMessageHandler([this](const nlohmann::json &message) {
        if (const std::optional<EditorWindowCommand> command = decodeEditorWindowCommand(message))
            handle(*command);
        else
            editorChildLog().error("📝 dropped a message that is no editor window command");
    });
    // Without the program the window has no one to report to.
    m_channel->setClosedHandler([this] { Platform::queueOn(this, [this] { end(); }); });
}

EditorWindowChild::~EditorWindowChild() {
    // The web views go before their profile, which the content owns.
    m_window.reset();
}

void EditorWindowChild::buildWindow() {
    m_content = std::make_unique<DesktopEditorViewController>();
    m_window = makeEditorWindow(*m_content);
    m_window->installEventFilter(this);
    m_content->setEditorDelegate(weak_from_this());
    m_content->editorState()->loadingState.subscribe(this, [this](const WebLoadingState &state) {
        send({EditorWindowEvent::Kind::loading, state});
    });
}

void EditorWindowChild::editorDidFinishLoading() { send({EditorWindowEvent::Kind::ready}); }

void EditorWindowChild::editorAsksToSignIn() { send({EditorWindowEvent::Kind::signIn}); }

void EditorWindowChild::handle(const EditorWindowCommand &command) {
    switch (command.kind) {
    case EditorWindowCommand::Kind::show:
        m_window->show();
        m_window->raise();
        if (QWindow *handle = m_window->windowHandle())
            handle->requestActivate();
        break;
    case EditorWindowCommand::Kind::hide:
        m_window->hide();
        break;
    case EditorWindowCommand::Kind::pageRequest:
        m_content->sendMessage(*command.request);
        break;
    case EditorWindowCommand::Kind::openSettings:
        m_content->openSettingsPage(command.section);
        break;
    case EditorWindowCommand::Kind::reload:
        m_content->reloadEditor();
        break;
    case EditorWindowCommand::Kind::resetSession:
        startOnMainActor([self = shared_from_this()]() -> QCoro::Task<void> {
            co_await self->m_content->cleanAllCookies();
            self->m_content->refreshEditorSession();
        });
        break;
    case EditorWindowCommand::Kind::close:
        m_window->close();
        break;
    case EditorWindowCommand::Kind::shortcuts:
        setShortcuts(command.keySequences);
        break;
    }
}

// Pressed in this window, the program's menu shortcuts go to the program, which runs its command.
void EditorWindowChild::setShortcuts(const QStringList &keySequences) {
    qDeleteAll(m_shortcuts);
    m_shortcuts.clear();
    for (const QString &text : keySequences) {
        const QKeySequence keySequence = QKeySequence::fromString(text, QKeySequence::PortableText);
        if (keySequence.isEmpty())
            continue;
        auto *action = new QAction(m_window.get());
        action->setShortcut(keySequence);
        action->setShortcutContext(Qt::WindowShortcut);
        connect(action, &QAction::triggered, this, [this, text] {
            send({EditorWindowEvent::Kind::shortcut, WebLoadingState::done, text});
        });
        m_window->addAction(action);
        m_shortcuts.append(action);
    }
}

void EditorWindowChild::send(const EditorWindowEvent &event) {
    if (m_channel)
        m_channel->send(encodeEditorWindowEvent(event));
}

bool EditorWindowChild::eventFilter(QObject *watched, QEvent *event) {
    if (watched == m_window.get()) {
        if (event->type() == QEvent::Close) {
            send({EditorWindowEvent::Kind::closed});
            Platform::queueOn(this, [this] { end(); });
        } else if (event->type() == QEvent::Resize) {
            m_content->resizeEditorView(m_window->width(), m_window->height());
        }
    }
    return QObject::eventFilter(watched, event);
}

void EditorWindowChild::end() {
    if (m_channel)
        m_channel->close();
    QCoreApplication::quit();
}

}  // namespace Orthova

#include "moc_EditorWindowChild.cpp"
