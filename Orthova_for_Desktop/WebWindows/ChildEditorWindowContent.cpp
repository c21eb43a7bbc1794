#include "Orthova_for_Desktop/WebWindows/ChildEditorWindowContent.h"

#include "Orthova_for_Desktop/Utilities/AppLog.h"
#include "Orthova_for_Desktop/WebWindows/DesktopEditorViewController.h"
#include "Platform/Json/Json.h"
#include "Platform/Processes/ChildLineChannel.h"
#include "Platform/Tasks/MainActor.h"
#include "Platform/Tasks/Sleep.h"

#include <QCoreApplication>
#include <QScopeGuard>

#include <unistd.h>

using namespace Platform;

namespace Orthova {

namespace {
const Logger &childEditorLog() { return appLogger(u"ChildEditorWindow"); }

// A child that does not end after being asked to is stopped.
constexpr std::chrono::seconds childEndGrace{5};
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
    if (!m_process)
        return;
    // The child closes its window and ends on its own; the process object stays until it has.
    if (m_channel)
        send({EditorWindowCommand::Kind::close});
    m_channel.reset();
    QProcess *process = m_process;
    if (process->state() == QProcess::NotRunning) {
        delete process;
        return;
    }
    process->setParent(nullptr);
    connect(process, &QProcess::finished, process, &QObject::deleteLater);
    startNowOnMainActor([process = QPointer<QProcess>(process)]() -> QCoro::Task<void> {
        // Also when the program's tasks end first and the pause throws: deleting the process object
        // kills the child and waits for it, so neither outlives us.
        const auto end = qScopeGuard([process] { delete process.data(); });
        co_await pauseFor(childEndGrace);
    });
}

bool ChildEditorWindowContent::startChild() {
    const std::optional<ChildLineChannel::SocketPair> pair = ChildLineChannel::makeSocketPair();
    if (!pair)
        return false;
    auto *process = new QProcess(this);
    process->setProgram(m_program);
    process->setArguments(m_arguments);
    process->setProcessChannelMode(QProcess::ForwardedChannels);
    const int childEnd = pair->childEnd;
    process->setChildProcessModifier([childEnd] { ChildLineChannel::placeChildEnd(childEnd); });
    process->start();
    ::close(pair->childEnd);
    if (!process->waitForStarted()) {
        childEditorLog().error("📝 startChild > the editor window's process did not start: %{public}s",
                               process->errorString());
        ::close(pair->ownEnd);
        delete process;
        return false;
    }
    m_process = process;
    connect(process, &QProcess::finished, this, [this, process] {
        childEnded();
        if (m_process == process) {
            m_process = nullptr;
            process->deleteLater();
        }
    });
    m_channel = ChildLineChannel::parentEnd(pair->ownEnd);
    m_channel->setMessageHandler([this](const nlohmann::json &message) {
        if (const std::optional<EditorWindowEvent> event = decodeEditorWindowEvent(message))
            received(*event);
        else
            childEditorLog().error("📝 dropped a message that is no editor window event");
    });
    EditorWindowCommand shortcuts{EditorWindowCommand::Kind::shortcuts};
    for (const QPointer<QAction> &command : std::as_const(m_commands))
        if (command && !command->shortcut().isEmpty() &&
            shortcuts.keySequences.size() < EditorWindowCommand::maximumShortcuts)
            shortcuts.keySequences.append(command->shortcut().toString(QKeySequence::PortableText));
    send(shortcuts);
    childEditorLog().info("📝 startChild > editor window process %lld", qlonglong(process->processId()));
    return true;
}

void ChildEditorWindowContent::setOwnWindowCommands(QList<QAction *> commands) {
    m_commands.clear();
    for (QAction *command : commands)
        m_commands.append(command);
}

void ChildEditorWindowContent::showOwnWindow() {
    if (!m_process && !startChild())
        return;
    send({EditorWindowCommand::Kind::show});
}

void ChildEditorWindowContent::hideOwnWindow() {
    if (m_channel)
        send({EditorWindowCommand::Kind::hide});
}

bool ChildEditorWindowContent::hasPage() const { return m_channel && m_channel->isOpen(); }

qint64 ChildEditorWindowContent::childProcessId() const { return m_process ? m_process->processId() : 0; }

void ChildEditorWindowContent::send(const EditorWindowCommand &command) {
    if (!m_channel || !m_channel->send(encodeEditorWindowCommand(command)))
        childEditorLog().error("📝 send > no editor window process: dropped");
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
    if (!m_channel)
        return;
    // Not at once: this may run inside the channel's own message handler.
    m_channel.release()->deleteLater();
    if (m_onClosed)
        m_onClosed();
}

}  // namespace Orthova

#include "moc_ChildEditorWindowContent.cpp"
