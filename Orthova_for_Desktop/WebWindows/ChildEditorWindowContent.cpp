#include "Orthova_for_Desktop/WebWindows/ChildEditorWindowContent.h"

#include "Orthova_for_Desktop/Utilities/AppLog.h"
#include "Orthova_for_Desktop/WebWindows/DesktopEditorViewController.h"
#include "Platform/Json/Json.h"
#include "Platform/Processes/ChannelledChildProcess.h"
#include "Platform/Processes/ChildLineChannel.h"

#include <QCoreApplication>

using namespace Platform;

namespace Orthova {

namespace {
const Logger &childEditorLog() { return appLogger(u"ChildEditorWindow"); }
}  // namespace

ChildEditorWindowContent::ChildEditorWindowContent(QString program, QStringList arguments)
    : m_program(std::move(program)), m_arguments(std::move(arguments)) {
    if (m_program.isEmpty())
        m_program = QCoreApplication::applicationFilePath();
    if (m_arguments.isEmpty())
        m_arguments = {QStringLiteral("--web-window"), QStringLiteral("editor")};
}

ChildEditorWindowContent::~ChildEditorWindowContent() {
    m_onClosed = {};
    // The child closes its window and ends on its own.
    if (m_child)
        send({EditorWindowCommand::Kind::close});
}

bool ChildEditorWindowContent::startChild() {
    m_child = ChannelledChildProcess::start(m_program, m_arguments, "editor window");
    if (!m_child)
        return false;
    connect(m_child.get(), &ChannelledChildProcess::ended, this, &ChildEditorWindowContent::childEnded);
    // A child let go may still have said something when this content is gone.
    m_child->channel().setMessageHandler([self = QPointer(this)](const nlohmann::json &message) {
        if (!self)
            return;
        if (const std::optional<EditorWindowEvent> event = decodeEditorWindowEvent(message))
            self->received(*event);
        else
            childEditorLog().error("📝 dropped a message that is no editor window event");
    });
    EditorWindowCommand shortcuts{EditorWindowCommand::Kind::shortcuts};
    for (const QPointer<QAction> &command : std::as_const(m_commands))
        if (command && !command->shortcut().isEmpty() &&
            shortcuts.keySequences.size() < EditorWindowCommand::maximumShortcuts)
            shortcuts.keySequences.append(command->shortcut().toString(QKeySequence::PortableText));
    send(shortcuts);
    return true;
}

void ChildEditorWindowContent::setOwnWindowCommands(QList<QAction *> commands) {
    m_commands.clear();
    for (QAction *command : commands)
        m_commands.append(command);
}

void ChildEditorWindowContent::showOwnWindow() {
    if (!m_child && !startChild())
        return;
    send({EditorWindowCommand::Kind::show});
}

void ChildEditorWindowContent::hideOwnWindow() {
    if (m_child)
        send({EditorWindowCommand::Kind::hide});
}

bool ChildEditorWindowContent::hasPage() const { return m_child && m_child->channel().isOpen(); }

qint64 ChildEditorWindowContent::childProcessId() const { return m_child ? m_child->processId() : 0; }

void ChildEditorWindowContent::send(const EditorWindowCommand &command) {
    if (!m_child || !m_child->channel().send(encodeEditorWindowCommand(command)))
        childEditorLog().debug("📝 send > no editor window process: dropped");
}

void ChildEditorWindowContent::sendMessage(const EditorScriptDefaultRequest &message) {
    send({EditorWindowCommand::Kind::pageRequest, message});
}

void ChildEditorWindowContent::reloadEditor() {
    m_pageReady = false;
    send({EditorWindowCommand::Kind::reload});
}

// The child's reset loads the page again itself.
void ChildEditorWindowContent::refreshEditorSession() {
    if (!m_resetPending)
        reloadEditor();
    m_resetPending = false;
}

QCoro::Task<void> ChildEditorWindowContent::cleanAllCookies() {
    if (hasPage()) {
        m_pageReady = false;
        m_resetPending = true;
        send({EditorWindowCommand::Kind::resetSession});
        co_return;
    }
    DesktopEditorViewController stored;
    co_await stored.cleanAllCookies();
}

void ChildEditorWindowContent::openSettingsPage(const std::optional<QString> &section) {
    m_pageReady = false;
    send({EditorWindowCommand::Kind::openSettings, std::nullopt, section});
}

void ChildEditorWindowContent::received(const EditorWindowEvent &event) {
    switch (event.kind) {
    case EditorWindowEvent::Kind::ready:
        m_pageReady = true;
        if (const std::shared_ptr<EditorDelegate> delegate = m_editorDelegate.lock())
            delegate->editorDidFinishLoading();
        break;
    case EditorWindowEvent::Kind::loading:
        if (event.loadingState == WebLoadingState::loading)
            m_pageReady = false;
        break;
    case EditorWindowEvent::Kind::closed:
        childEnded();
        break;
    case EditorWindowEvent::Kind::signIn:
        if (const std::shared_ptr<EditorDelegate> delegate = m_editorDelegate.lock())
            delegate->editorAsksToSignIn();
        break;
    case EditorWindowEvent::Kind::shortcut:
        // Only one of the program's own commands: the text names nothing else.
        for (const QPointer<QAction> &command : std::as_const(m_commands))
            if (command && command->shortcut().toString(QKeySequence::PortableText) == event.keySequence) {
                command->trigger();
                break;
            }
        break;
    }
}

// Closed by the user, or ended otherwise: either way the window is gone.
void ChildEditorWindowContent::childEnded() {
    m_pageReady = false;
    if (!m_child)
        return;
    // Not at once: this may run inside the channel's own message handler. A child still running
    // ends on its own, or is stopped; its end is no longer ours.
    m_child->disconnect(this);
    m_child.release()->deleteLater();
    if (m_onClosed)
        m_onClosed();
}

}  // namespace Orthova

#include "moc_ChildEditorWindowContent.cpp"
