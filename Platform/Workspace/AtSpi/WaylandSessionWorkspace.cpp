#include "Platform/Workspace/AtSpi/WaylandSessionWorkspace.h"

#include "Platform/Accessibility/AXBackend.h"
#include "Platform/Accessibility/FollowedApplications.h"
#include "Platform/Logging/PlatformLog.h"
#include "Platform/Notifications/NotificationCenter.h"
#include "Platform/Tasks/TaskClock.h"
#include "Platform/Tasks/ThreadContext.h"
#include "Platform/Workspace/X11/X11Workspace.h"
#include "Platform/X11/XcbConnection.h"

#include <QMetaObject>
#include <QPointer>

#include <atspi/atspi.h>

#include <cerrno>
#include <chrono>
#include <csignal>

namespace Platform {

namespace {
const char *const activationEvents[] = {"window:activate", "object:state-changed:focused"};
// A process too busy to say whether its window is active is asked again, a few times: its
// activation tells of itself only once.
constexpr std::chrono::seconds busRetryDelay(1);
constexpr int busRetries = 5;

const Logger &waylandSessionWorkspaceLog() { return platformLogger(u"WaylandSessionWorkspace"); }

// Nothing when the window's process did not answer in time.
std::optional<bool> isActiveWindow(AtspiAccessible *window) {
    AtspiStateSet *states = atspi_accessible_get_state_set(window);
    if (!states)
        return std::nullopt;
    const bool active = atspi_state_set_contains(states, ATSPI_STATE_ACTIVE);
    g_object_unref(states);
    return active;
}

// The process's application among the desktop's children, and whether one of its top-level
// windows is active; nothing when a request had no answer in time (a busy process).
std::optional<bool> waylandSessionHasActiveWindow(pid_t pid) {
    AtspiAccessible *desktop = atspi_get_desktop(0);
    std::optional<bool> active = false;
    const gint applications = atspi_accessible_get_child_count(desktop, nullptr);
    if (applications < 0)
        active.reset();
    for (gint i = 0; i < applications && active == false; ++i) {
        AtspiAccessible *application = atspi_accessible_get_child_at_index(desktop, i, nullptr);
        if (!application)
            continue;
        if (atspi_accessible_get_process_id(application, nullptr) == guint(pid)) {
            const gint windows = atspi_accessible_get_child_count(application, nullptr);
            if (windows < 0)
                active.reset();
            for (gint w = 0; w < windows && active == false; ++w) {
                AtspiAccessible *window = atspi_accessible_get_child_at_index(application, w, nullptr);
                active = window ? isActiveWindow(window) : std::nullopt;
                if (window)
                    g_object_unref(window);
            }
        }
        g_object_unref(application);
    }
    g_object_unref(desktop);
    return active;
}
}  // namespace

WaylandSessionWorkspace::WaylandSessionWorkspace(std::shared_ptr<X11Workspace> x11,
                                                 std::shared_ptr<FollowedApplications> followed,
                                                 std::function<bool()> accessibilityOn,
                                                 ActiveWindowQuery hasActiveWindow)
    : m_x11(std::move(x11)),
      m_followed(std::move(followed)),
      m_accessibilityOn(std::move(accessibilityOn)),
      m_hasActiveWindow(hasActiveWindow ? std::move(hasActiveWindow)
                                        : ActiveWindowQuery(waylandSessionHasActiveWindow)) {
    connect(m_x11.get(), &Workspace::didActivateApplication, this, [this](const auto &application) {
        if (!m_native)
            Q_EMIT didActivateApplication(application);
    });
    connect(m_x11.get(), &X11Workspace::activeWindowChanged, this,
            [this](quint32 window, int) { x11WindowActivated(window); });
    NotificationCenter::defaultCenter().observe(axApplicationJoinedNotice(), this, [this](const QVariantMap &info) {
        applicationJoined(pid_t(info.value(QStringLiteral("pid")).toInt()));
    });
    listenOnceAccessibilityIsOn();
}

WaylandSessionWorkspace::~WaylandSessionWorkspace() {
    if (!m_listener)
        return;
    for (const char *type : activationEvents)
        atspi_event_listener_deregister(m_listener, type, nullptr);
    g_object_unref(m_listener);
}

void WaylandSessionWorkspace::listenOnceAccessibilityIsOn() {
    if (!m_accessibilityOn()) {
        TaskClock::shared()->schedule(std::chrono::seconds(1), this, [this] { listenOnceAccessibilityIsOn(); });
        return;
    }
    m_listener = atspi_event_listener_new(&WaylandSessionWorkspace::onEvent, this, nullptr);
    for (const char *type : activationEvents) {
        GError *error = nullptr;
        if (!atspi_event_listener_register(m_listener, type, &error)) {
            waylandSessionWorkspaceLog().error("❌ %{public}s > cannot listen to %{public}s: %{public}s",
                                               "WaylandSessionWorkspace", type, error ? error->message : "");
            g_clear_error(&error);
        }
    }
}

void WaylandSessionWorkspace::onEvent(AtspiEvent *event, void *workspace) {
    // libatspi calls listeners at the end of any request: the process is asked for later.
    const bool focusLost = QByteArray(event->type).startsWith("object:state-changed:focused") && !event->detail1;
    if (event->source && !focusLost) {
        auto *source = ATSPI_ACCESSIBLE(g_object_ref(event->source));
        queueOn(static_cast<WaylandSessionWorkspace *>(workspace),
                [self = QPointer(static_cast<WaylandSessionWorkspace *>(workspace)), source] {
                    GError *error = nullptr;
                    const pid_t pid = atspi_accessible_get_process_id(source, &error);
                    g_clear_error(&error);
                    g_object_unref(source);
                    if (self && pid > 0)
                        self->applicationActivated(pid);
                });
    }
    g_boxed_free(ATSPI_TYPE_EVENT, event);
}

void WaylandSessionWorkspace::applicationActivated(pid_t pid) { bringToTheFront(pid, true, busRetries); }

void WaylandSessionWorkspace::applicationFocused(pid_t pid) { bringToTheFront(pid, false, 0); }

void WaylandSessionWorkspace::bringToTheFront(pid_t pid, bool askTheBus, int retriesLeft) {
    if (m_native && m_native->processIdentifier() == pid)
        return;
    const std::optional<RunningApplication> x11Front = m_x11->frontmostApplication();
    if (!m_native && x11Front && x11Front->processIdentifier() == pid)
        return;
    if (m_followed->follows(pid)) {
        // An XWayland application: its window manager tells which one is in front. A toolkit
        // may tell of its window activated while the server has none of its windows active (Qt
        // on weston, as a native window takes the focus): that is not believed.
        if (m_native && x11Front && x11Front->processIdentifier() == pid && activeX11WindowBelongsTo(pid)) {
            m_native.reset();
            Q_EMIT didActivateApplication(x11Front);
        }
        return;
    }
    // Qt tells of its window activated as it loses the focus too: the window must say it is.
    if (askTheBus) {
        const std::optional<bool> active = m_hasActiveWindow(pid);
        if (!active && retriesLeft > 0) {
            waylandSessionWorkspaceLog().info(
                "%{public}s > pid %d did not say in time whether its window is active > asking again in %lld s",
                "bringToTheFront", int(pid), static_cast<long long>(busRetryDelay.count()));
            TaskClock::shared()->schedule(busRetryDelay, this,
                                          [this, pid, retriesLeft] { bringToTheFront(pid, true, retriesLeft - 1); });
        }
        if (!active.value_or(false))
            return;
    }
    const std::optional<RunningApplication> native = m_x11->application(pid);
    if (!native)
        return;
    waylandSessionWorkspaceLog().info("%{public}s > native Wayland application %{public}s in front", "bringToTheFront",
                                      native->localizedName().value_or(QString()));
    m_native = native;
    Q_EMIT didActivateApplication(m_native);
}

void WaylandSessionWorkspace::applicationJoined(pid_t pid) {
    if (pid <= 0 || m_followed->follows(pid) || (m_native && m_native->processIdentifier() == pid))
        return;
    applicationActivated(pid);
}

bool WaylandSessionWorkspace::activeX11WindowBelongsTo(pid_t pid) const {
    const std::shared_ptr<XcbConnection> &x11 = m_x11->connection();
    const uint32_t active = m_x11->activeWindow();
    return x11 && active && x11->processOf(active) == pid;
}

void WaylandSessionWorkspace::x11WindowActivated(quint32 window) {
    if (!window || !m_native)
        return;
    waylandSessionWorkspaceLog().info("%{public}s > X11 window %u active > XWayland's application in front",
                                      "x11WindowActivated", window);
    m_native.reset();
    Q_EMIT didActivateApplication(m_x11->frontmostApplication());
}

std::optional<RunningApplication> WaylandSessionWorkspace::runningNative() const {
    if (!m_native)
        return std::nullopt;
    const pid_t pid = m_native->processIdentifier();
    // One that joined the accessibility bus since it came to the front has finished launching,
    // however young it is: the X11 side marks it so as it is asked again.
    if (!m_native->isFinishedLaunching())
        m_x11->application(pid);
    // One that ended is no longer in front, though no other window took the focus.
    if (::kill(pid, 0) != 0 && errno == ESRCH)
        return std::nullopt;
    return m_native;
}

bool WaylandSessionWorkspace::nativeInFront() const { return runningNative().has_value(); }

std::optional<RunningApplication> WaylandSessionWorkspace::frontmostApplication() const {
    if (std::optional<RunningApplication> native = runningNative())
        return native;
    return m_x11->frontmostApplication();
}

void WaylandSessionWorkspace::activate(const RunningApplication &application) { m_x11->activate(application); }

std::vector<RunningApplication> WaylandSessionWorkspace::runningApplications() {
    std::vector<RunningApplication> applications = m_x11->runningApplications();
    if (m_native && std::find(applications.begin(), applications.end(), *m_native) == applications.end())
        applications.push_back(*m_native);
    return applications;
}

void WaylandSessionWorkspace::terminate(const RunningApplication &application) { m_x11->terminate(application); }

bool WaylandSessionWorkspace::openUrl(const QUrl &url) { return m_x11->openUrl(url); }

bool WaylandSessionWorkspace::openApplication(const QString &desktopFilePath) {
    return m_x11->openApplication(desktopFilePath);
}

}  // namespace Platform

#include "moc_WaylandSessionWorkspace.cpp"
