#include "Platform/Accessibility/Wayland/SwayIpcWindows.h"

#include "Platform/Accessibility/Wayland/SwayTree.h"
#include "Platform/Accessibility/Wayland/impl/SwayIpcSocket.h"
#include "Platform/Json/Json.h"
#include "Platform/Logging/PlatformLog.h"
#include "Platform/Tasks/TaskClock.h"
#include "Platform/Tasks/ThreadContext.h"

#include <QMetaObject>
#include <QSocketNotifier>

#include <algorithm>

namespace Platform {

namespace {
const Logger &swayIpcWindowsLog() { return platformLogger(u"SwayIpcWindows"); }

// sway 1.7 knows no "output" event: asking for one fails the whole subscription.
const QByteArray swaySubscription = QByteArrayLiteral(R"(["window","workspace","shutdown"])");

// sway answers a command with one {"success": …} per command it ran.
bool succeeded(const std::optional<QByteArray> &answer) {
    const Result<nlohmann::json> document = answer ? parseJson(*answer) : Result<nlohmann::json>(Failure(QString()));
    if (!document)
        return false;
    const nlohmann::json &results = *document;
    const nlohmann::json single = results.is_array() && results.size() == 1 ? results.front() : results;
    return single.is_object() && single.value("success", false) == true;
}

const CompositorWindow *windowWithId(const std::vector<CompositorWindow> &windows, std::int64_t id) {
    const auto found =
        std::find_if(windows.begin(), windows.end(), [id](const CompositorWindow &window) { return window.id == id; });
    return found == windows.end() ? nullptr : &*found;
}
}  // namespace

std::shared_ptr<SwayIpcWindows> SwayIpcWindows::connect(const QString &socketPath) {
    std::unique_ptr<SwayIpcSocket> commands = SwayIpcSocket::connect(socketPath);
    if (!commands) {
        swayIpcWindowsLog().error("❌ %{public}s > sway does not answer on its socket", "connect()");
        return nullptr;
    }
    std::shared_ptr<SwayIpcWindows> windows(new SwayIpcWindows(socketPath, std::move(commands)));
    windows->listen();
    windows->refresh();
    return windows;
}

SwayIpcWindows::SwayIpcWindows(QString socketPath, std::unique_ptr<SwayIpcSocket> commands)
    : m_socketPath(std::move(socketPath)), m_commands(std::move(commands)) {}

SwayIpcWindows::~SwayIpcWindows() = default;

bool SwayIpcWindows::listen() {
    std::unique_ptr<SwayIpcSocket> events = SwayIpcSocket::connect(m_socketPath);
    if (!events || !succeeded(events->request(SwayIpcSocket::subscribe, swaySubscription, answerTimeout))) {
        swayIpcWindowsLog().error("❌ %{public}s > sway refused to tell of its windows' changes: polling only",
                                  "listen()");
        return false;
    }
    m_events = std::move(events);
    auto *notifier = new QSocketNotifier(m_events->descriptor(), QSocketNotifier::Read, this);
    QObject::connect(notifier, &QSocketNotifier::activated, this, [this, notifier] {
        if (!drainEvents()) {
            notifier->deleteLater();
            return;
        }
        if (m_eventArrived)
            scheduleRefresh();
    });
    return true;
}

bool SwayIpcWindows::drainEvents() {
    if (!m_events)
        return false;
    if (!m_events->readAvailable()) {
        m_events.reset();
        forget(QStringLiteral("its event socket closed"));
        return false;
    }
    while (const std::optional<SwayIpcMessage> event = m_events->takeEvent()) {
        m_eventArrived = true;
        if (event->type == SwayIpcSocket::shutdownEvent) {
            m_events.reset();
            m_commands.reset();
            forget(QStringLiteral("sway is shutting down"));
            return false;
        }
    }
    return true;
}

void SwayIpcWindows::scheduleRefresh() {
    if (std::exchange(m_refreshScheduled, true))
        return;
    queueOn(this, [this] {
        m_refreshScheduled = false;
        if (m_eventArrived)
            refresh();
    });
}

bool SwayIpcWindows::refresh() {
    if (!m_commands) {
        m_commands = SwayIpcSocket::connect(m_socketPath);
        if (m_commands && !m_events)
            listen();
    }
    m_eventArrived = false;
    const std::optional<QByteArray> answer =
        m_commands ? m_commands->request(SwayIpcSocket::getTree, {}, answerTimeout) : std::nullopt;
    if (!answer) {
        m_commands.reset();
        forget(QStringLiteral("it does not answer"));
        return false;
    }
    Result<std::vector<CompositorWindow>> decoded = decodeSwayTree(*answer);
    if (!decoded) {
        forget(QStringLiteral("its answer is no tree: ") + decoded.error().description());
        return false;
    }
    ++m_treesRead;
    m_failureLogged = false;
    // Polled ten times a second: a line for each change only, not each read.
    if (*decoded != m_windows)
        swayIpcWindowsLog().debug("%{public}s > %d windows", "refresh()", int(decoded->size()));
    replace(std::move(*decoded));
    schedulePoll();
    return true;
}

void SwayIpcWindows::schedulePoll() {
    const std::optional<CompositorWindow> focused = focusedWindow();
    if (!focused || std::exchange(m_pollScheduled, true))
        return;
    TaskClock::shared()->schedule(focused->floating ? floatingPoll : tiledPoll, this, [this] {
        m_pollScheduled = false;
        refresh();
    });
}

void SwayIpcWindows::replace(std::vector<CompositorWindow> windows) {
    const std::optional<CompositorWindow> wasFocused = focusedWindow();
    std::vector<CompositorWindow> previous = std::exchange(m_windows, std::move(windows));
    m_read = true;
    for (const CompositorWindow &window : m_windows) {
        const CompositorWindow *before = windowWithId(previous, window.id);
        if (!before)
            continue;
        if (before->geometry.topLeft() != window.geometry.topLeft())
            Q_EMIT noticed(int(window.pid), window.title, QStringLiteral("AXWindowMoved"), window.geometry);
        if (before->geometry.size() != window.geometry.size())
            Q_EMIT noticed(int(window.pid), window.title, QStringLiteral("AXWindowResized"), window.geometry);
        if (before->visible && !window.visible)
            Q_EMIT noticed(int(window.pid), window.title, QStringLiteral("AXWindowMiniaturized"), window.geometry);
    }
    const std::optional<CompositorWindow> focused = focusedWindow();
    if ((wasFocused ? wasFocused->id : -1) != (focused ? focused->id : -1))
        Q_EMIT focusChanged(focused);
}

void SwayIpcWindows::forget(const QString &why) {
    if (!std::exchange(m_failureLogged, true))
        swayIpcWindowsLog().error("❌ %{public}s > sway's windows are unknown: %{public}s", "SwayIpcWindows", why);
    const bool hadFocus = focusedWindow().has_value();
    m_windows.clear();
    m_read = false;
    if (hadFocus)
        Q_EMIT focusChanged(std::nullopt);
}

std::optional<ToplevelGeometry> SwayIpcWindows::toplevelGeometry(pid_t pid, const QString &title) {
    // Events that arrived since the last read make it stale; a window not known yet may have
    // come since.
    if (!m_read || (drainEvents() && m_eventArrived))
        refresh();
    std::optional<CompositorWindow> window = matchCompositorWindow(m_windows, pid, title);
    if (!window)
        return std::nullopt;
    return ToplevelGeometry{.windowGeometry = window->geometry, .clientSideDecorated = window->clientSideDecorated};
}

bool SwayIpcWindows::focusProcess(pid_t pid) {
    if (!m_commands || pid <= 0)
        return false;
    return succeeded(m_commands->request(
        SwayIpcSocket::runCommand, QByteArrayLiteral("[pid=") + QByteArray::number(pid) + "] focus", answerTimeout));
}

}  // namespace Platform

#include "moc_SwayIpcWindows.cpp"
