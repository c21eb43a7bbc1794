#include "Platform/Workspace/X11/X11Workspace.h"

#include "Platform/Application/BundleIdentifier.h"
#include "Platform/LocalBackendAccess/LocalBackendAccess.h"
#include "Platform/Logging/PlatformLog.h"
#include "Platform/Tasks/TaskClock.h"
#include "Platform/Workspace/ApplicationIdentity.h"
#include "Platform/Workspace/RunningApplicationState.h"
#include "Platform/Workspace/X11/impl/ProcessFacts.h"
#include "Platform/X11/XcbConnection.h"

#include <QDesktopServices>
#include <QProcess>

#include <algorithm>
#include <cerrno>
#include <chrono>
#include <cstring>
#include <set>

#include <signal.h>
#include <unistd.h>

namespace Platform {

namespace {
// A starting process counts as launched this long after its start, bridge or not.
constexpr double launchGraceSeconds = 5;

// WM_CLASS holds instance and class, each ended by a zero byte.
std::optional<QString> windowClass(XcbConnection &x, uint32_t window) {
    const auto bytes = x.bytes(window, "WM_CLASS");
    if (!bytes)
        return std::nullopt;
    const QList<QByteArray> parts = bytes->split('\0');
    if (parts.size() < 2 || parts[1].isEmpty())
        return std::nullopt;
    return QString::fromUtf8(parts[1]);
}

std::optional<QString> text(XcbConnection &x, uint32_t window, const char *property) {
    const auto bytes = x.bytes(window, property);
    if (!bytes || bytes->isEmpty())
        return std::nullopt;
    return QString::fromUtf8(bytes->endsWith('\0') ? bytes->chopped(1) : *bytes);
}
}  // namespace

X11Workspace::X11Workspace(std::shared_ptr<XcbConnection> connection, std::function<bool(pid_t)> onAccessibilityBus)
    : m_connection(std::move(connection)), m_onAccessibilityBus(std::move(onAccessibilityBus)) {
    if (!m_connection) {
        platformLogger(u"X11Workspace").error("❌ %{public}s > no X display: no applications", "X11Workspace");
        return;
    }
    connect(m_connection.get(), &XcbConnection::propertyChanged, this, &X11Workspace::propertyChanged);
    m_connection->watchProperties(m_connection->root());
    readClientList();
    readActiveWindow();
}

X11Workspace::~X11Workspace() = default;

std::optional<RunningApplication> X11Workspace::frontmostApplication() const {
    // One that joined the accessibility bus since it came to the front has finished launching,
    // however young it is.
    if (m_frontmost && !m_frontmost->isFinishedLaunching() && m_onAccessibilityBus) {
        const pid_t pid = m_frontmost->processIdentifier();
        if (const auto known = m_applications.find(pid); known != m_applications.end() && m_onAccessibilityBus(pid))
            known->second.state->finishedLaunching = true;
    }
    return m_frontmost;
}

void X11Workspace::propertyChanged(quint32 window, quint32 atom) {
    if (window == m_connection->root()) {
        if (atom == m_connection->atom("_NET_ACTIVE_WINDOW"))
            readActiveWindow();
        else if (atom == m_connection->atom("_NET_CLIENT_LIST_STACKING"))
            readClientList();
        return;
    }
    if (atom == m_connection->atom("_NET_WM_STATE"))
        updateHidden();
}

void X11Workspace::readActiveWindow() {
    const uint32_t active =
        m_connection->number(m_connection->root(), "_NET_ACTIVE_WINDOW", XCB_ATOM_WINDOW).value_or(0);
    // The same number may be another process's window by now: the server hands a new client the
    // numbers an ended one had.
    const std::optional<pid_t> pid = active ? m_connection->processOf(active) : std::nullopt;
    if (active == m_activeWindow && pid.value_or(0) == m_activePid)
        return;
    m_activeWindow = active;
    m_activePid = pid.value_or(0);
    Q_EMIT activeWindowChanged(active, pid.value_or(0));
    if (!pid)
        return;
    const std::optional<RunningApplication> owner = application(*pid);
    if (!owner || owner == m_frontmost)
        return;
    m_frontmost = owner;
    Q_EMIT didActivateApplication(owner);
}

void X11Workspace::readClientList() {
    const auto clients = m_connection->numbers(m_connection->root(), "_NET_CLIENT_LIST_STACKING", XCB_ATOM_WINDOW);
    // weston's manager publishes no list: its clients are found in its frames.
    m_clients = clients ? *clients : m_connection->managedClients();
    std::map<uint32_t, pid_t> pids;
    // A window number of a process that ended may be another client's window now.
    std::map<pid_t, bool> running;
    for (const uint32_t window : m_clients) {
        const auto known = m_clientPids.find(window);
        if (known != m_clientPids.end()) {
            const auto [answer, asked] = running.try_emplace(known->second, false);
            if (asked)
                answer->second = stillRuns(known->second);
            if (answer->second) {
                pids.insert(*known);
                continue;
            }
        }
        m_connection->watchProperties(window);
        if (const auto pid = m_connection->processOf(window))
            pids.emplace(window, *pid);
    }
    m_clientPids = std::move(pids);
    // Processes without windows that ended, or whose number now belongs to another process, go.
    for (auto known = m_applications.begin(); known != m_applications.end();) {
        if (readStartTime(known->first) != known->second.startTime)
            known = m_applications.erase(known);
        else
            ++known;
    }
    updateHidden();
    Q_EMIT clientListChanged();
}

bool X11Workspace::stillRuns(pid_t pid) const {
    const std::optional<uint64_t> startTime = readStartTime(pid);
    const auto known = m_applications.find(pid);
    return startTime && (known == m_applications.end() || known->second.startTime == *startTime);
}

bool X11Workspace::isHiddenWindow(uint32_t window) {
    if (!m_connection->isViewable(window))
        return true;
    const auto states = m_connection->numbers(window, "_NET_WM_STATE", XCB_ATOM_ATOM);
    const xcb_atom_t hidden = m_connection->atom("_NET_WM_STATE_HIDDEN");
    return states && std::find(states->begin(), states->end(), hidden) != states->end();
}

// Only the list as read: re-reading here would come back through readClientList() without
// end for a process that has no window.
void X11Workspace::updateHidden() {
    for (auto &[pid, known] : m_applications) {
        const std::vector<uint32_t> windows = listedWindows(pid);
        const bool hidden = windows.empty() ? !m_windowsOutsideX11
                                            : std::all_of(windows.begin(), windows.end(),
                                                          [this](uint32_t window) { return isHiddenWindow(window); });
        known.state->hidden = hidden;
    }
}

void X11Workspace::setWindowsOutsideX11(bool possible) {
    m_windowsOutsideX11 = possible;
    updateHidden();
}

std::vector<uint32_t> X11Workspace::clientWindows(pid_t pid) {
    // A window mapped since the last notice we handled is only in the server's list yet.
    if (m_connection && listedWindows(pid).empty())
        readClientList();
    return listedWindows(pid);
}

std::vector<uint32_t> X11Workspace::listedWindows(pid_t pid) const {
    std::vector<uint32_t> windows;
    for (const uint32_t window : m_clients) {
        const auto owner = m_clientPids.find(window);
        if (owner != m_clientPids.end() && owner->second == pid)
            windows.push_back(window);
    }
    return windows;
}

// Asked after every check: a known process costs one read of its start time, the rest of its
// facts are read once.
std::optional<RunningApplication> X11Workspace::application(pid_t pid) {
    const std::optional<uint64_t> startTime = readStartTime(pid);
    if (!startTime)
        return std::nullopt;
    auto known = m_applications.find(pid);
    if (known != m_applications.end() && known->second.startTime != *startTime) {
        m_applications.erase(known);
        known = m_applications.end();
    }
    if (known == m_applications.end()) {
        const std::optional<ProcessFacts> facts = readProcessFacts(pid);
        if (!facts)
            return std::nullopt;
        const auto state = makeState(pid, *facts);
        known = m_applications.emplace(pid, Known{facts->startTime, state}).first;
        updateHidden();
    }
    if (!known->second.state->finishedLaunching && m_onAccessibilityBus && m_onAccessibilityBus(pid))
        known->second.state->finishedLaunching = true;
    return RunningApplication(known->second.state);
}

std::shared_ptr<RunningApplicationState> X11Workspace::makeState(pid_t pid, const ProcessFacts &facts) {
    const std::vector<uint32_t> windows = clientWindows(pid);
    const uint32_t window = windows.empty() ? 0 : windows.back();
    ApplicationIdentityFacts identity;
    // This program is known by its own identifier, as the rest of the program names it.
    if (pid == ::getpid())
        identity.declaredIdentifier = appBundleIdentifier();
    if (window) {
        identity.desktopFileId = text(*m_connection, window, "_GTK_APPLICATION_ID");
        if (!identity.desktopFileId)
            identity.desktopFileId = text(*m_connection, window, "_KDE_NET_WM_DESKTOP_FILE");
        identity.windowClass = windowClass(*m_connection, window);
    }
    if (!identity.desktopFileId)
        identity.desktopFileId = facts.launchedDesktopFile;
    identity.executable = facts.executable;
    const std::optional<QString> bundleIdentifier = applicationIdentity(identity);

    std::optional<QString> name = applicationName(identity, bundleIdentifier);
    if (!name)
        name = identity.windowClass ? identity.windowClass : identity.executable;

    const double age = facts.age;
    const bool launched = age >= launchGraceSeconds;
    auto state = std::make_shared<RunningApplicationState>(pid, bundleIdentifier, name, launched, false);
    if (!launched) {
        const auto remaining = std::chrono::milliseconds(qint64((launchGraceSeconds - age) * 1000) + 1);
        // A plain timer, not a sleeping task: a task still asleep when the program ends is never freed.
        TaskClock::shared()->schedule(remaining, this, [weak = std::weak_ptr(state)] {
            if (const auto alive = weak.lock())
                alive->finishedLaunching = true;
        });
    }
    return state;
}

void X11Workspace::activate(const RunningApplication &application) {
    if (!m_connection)
        return;
    const std::vector<uint32_t> windows = clientWindows(application.processIdentifier());
    if (windows.empty())
        return;
    // Source 2: a pager or tool asks on the user's behalf, which managers honour without focus stealing checks.
    m_connection->sendToRoot(windows.back(), "_NET_ACTIVE_WINDOW", {2, XCB_CURRENT_TIME, 0});
}

std::vector<RunningApplication> X11Workspace::runningApplications() {
    std::set<pid_t> pids;
    for (const auto &[window, pid] : m_clientPids)
        pids.insert(pid);
    std::vector<RunningApplication> running;
    for (const pid_t pid : pids)
        if (const std::optional<RunningApplication> application = this->application(pid))
            running.push_back(*application);
    return running;
}

void X11Workspace::terminate(const RunningApplication &application) {
    const pid_t pid = application.processIdentifier();
    const auto known = m_applications.find(pid);
    if (known == m_applications.end() || RunningApplication(known->second.state) != application)
        return;
    // The number may belong to a later process by now: only the one the handle names is asked.
    if (readStartTime(pid) != known->second.startTime)
        return;
    if (::kill(pid, SIGTERM) != 0)
        platformLogger(u"X11Workspace")
            .error("❌ %{public}s > could not end process %d: %{public}s", "terminate(_:)", int(pid),
                   QString::fromLocal8Bit(std::strerror(errno)));
}

bool X11Workspace::openUrl(const QUrl &url) {
    const std::shared_ptr<LocalBackendAccess> backend = LocalBackendAccess::shared();
    if (!backend->serves(url))
        return QDesktopServices::openUrl(url);
    // A page of the user's own LocalBackend opens with a one-time key, and not before it answers.
    const QUrl page = backend->browserAddress(url);
    if (page == url) {
        platformLogger(u"X11Workspace").error("❌ %{public}s > the local back end does not answer", "openUrl(_:)");
        return false;
    }
    return QDesktopServices::openUrl(page);
}

bool X11Workspace::openApplication(const QString &desktopFilePath) {
    // No shell: the path is one argument, whatever it holds.
    return QProcess::startDetached(QStringLiteral("gio"), {QStringLiteral("launch"), desktopFilePath});
}

}  // namespace Platform

#include "moc_X11Workspace.cpp"
