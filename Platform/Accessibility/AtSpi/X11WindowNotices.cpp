#include "Platform/Accessibility/AtSpi/X11WindowNotices.h"

#include "Platform/Tasks/ThreadContext.h"
#include "Platform/Workspace/X11/X11Workspace.h"
#include "Platform/X11/XcbConnection.h"

#include <QCoreApplication>
#include <QMetaObject>
#include <QScopedValueRollback>

#include <algorithm>
#include <utility>

namespace Platform {

X11WindowNotices::X11WindowNotices(std::shared_ptr<X11Workspace> workspace) : m_workspace(std::move(workspace)) {
    XcbConnection *connection = m_workspace->connection().get();
    if (!connection)
        return;
    // The workspace tells of the new active window before its front application changes.
    connect(m_workspace.get(), &X11Workspace::activeWindowChanged, this, [this](quint32 window, int pid) {
        if (window == 0)
            return;  // cleared while the focus passes to the next window
        m_frontPid = pid;
        selectFrontWindows();
    });
    connect(m_workspace.get(), &X11Workspace::clientListChanged, this, &X11WindowNotices::selectFrontWindows);
    connect(connection, &XcbConnection::configured, this, &X11WindowNotices::configured);
    connect(connection, &XcbConnection::propertyChanged, this, &X11WindowNotices::propertyChanged);
    const auto front = m_workspace->frontmostApplication();
    m_frontPid = front ? front->processIdentifier() : 0;
    selectFrontWindows();
}

void X11WindowNotices::selectFrontWindows() {
    // Asking for the windows of a process that has none reads the client list again, which
    // tells of a changed list: that call comes back here.
    if (m_selecting)
        return;
    const QScopedValueRollback selecting(m_selecting, true);
    const pid_t pid = m_frontPid;
    std::map<quint32, Watched> windows;
    std::map<quint32, quint32> frames;
    // Our own windows move with the overlay; nobody watches them.
    if (pid > 0 && pid != QCoreApplication::applicationPid()) {
        XcbConnection &x = *m_workspace->connection();
        for (const uint32_t window : m_workspace->clientWindows(pid)) {
            // A manager that moves its frame without telling the client (weston) is heard
            // through the frame.
            if (const std::optional<xcb_window_t> frame = x.topLevelOf(window); frame && *frame != window) {
                if (!m_frames.contains(*frame))
                    x.watch(*frame, XCB_EVENT_MASK_STRUCTURE_NOTIFY);
                frames.emplace(*frame, window);
            }
            if (const auto known = m_windows.find(window); known != m_windows.end() && known->second.pid == pid) {
                windows.insert(*known);
                continue;
            }
            x.watch(window, XCB_EVENT_MASK_STRUCTURE_NOTIFY | XCB_EVENT_MASK_PROPERTY_CHANGE);
            windows.emplace(window, Watched{pid, x.frameOf(window), isHidden(window)});
        }
    }
    m_windows = std::move(windows);
    m_frames = std::move(frames);
}

void X11WindowNotices::configured(quint32 window, QRect rect, bool synthetic) {
    if (const auto frame = m_frames.find(window); frame != m_frames.end()) {
        // The client's place is read anew at the flush.
        Pending &pending = m_pending[frame->second];
        pending.rect = QRect();
        pending.synthetic = false;
        scheduleFlush();
        return;
    }
    if (!m_windows.count(window))
        return;
    Pending &pending = m_pending[window];
    pending.rect = rect;
    pending.synthetic = synthetic;
    scheduleFlush();
}

void X11WindowNotices::propertyChanged(quint32 window, quint32 atom) {
    if (!m_windows.count(window) || atom != m_workspace->connection()->atom("_NET_WM_STATE"))
        return;
    m_pending[window].stateChanged = true;
    scheduleFlush();
}

// The pump reads every notice waiting on the connection before this runs.
void X11WindowNotices::scheduleFlush() {
    if (std::exchange(m_flushScheduled, true))
        return;
    queueOn(this, [this] { flush(); });
}

void X11WindowNotices::flush() {
    m_flushScheduled = false;
    const std::map<quint32, Pending> pending = std::exchange(m_pending, {});
    for (const auto &[window, change] : pending) {
        const auto found = m_windows.find(window);
        if (found == m_windows.end())
            continue;
        Watched &watched = found->second;
        const pid_t pid = watched.pid;
        if (change.rect) {
            // A real notice is relative to the manager's frame; its synthetic ones are in root
            // coordinates already.
            const std::optional<QRectF> frame = change.synthetic ? std::optional<QRectF>(QRectF(*change.rect))
                                                                 : m_workspace->connection()->frameOf(window);
            if (frame && watched.frame != frame) {
                const std::optional<QRectF> before = std::exchange(watched.frame, frame);
                if (!before || before->topLeft() != frame->topLeft())
                    Q_EMIT noticed(pid, window, QStringLiteral("AXWindowMoved"), *frame);
                if (!before || before->size() != frame->size())
                    Q_EMIT noticed(pid, window, QStringLiteral("AXWindowResized"), *frame);
            }
        }
        // A receiver may have changed the windows followed.
        const auto still = m_windows.find(window);
        if (change.stateChanged && still != m_windows.end()) {
            const bool hidden = isHidden(window);
            if (hidden && !std::exchange(still->second.hidden, hidden))
                Q_EMIT noticed(pid, window, QStringLiteral("AXWindowMiniaturized"),
                               still->second.frame.value_or(QRectF()));
            still->second.hidden = hidden;
        }
    }
}

bool X11WindowNotices::isHidden(quint32 window) {
    XcbConnection &x = *m_workspace->connection();
    const auto states = x.numbers(window, "_NET_WM_STATE", XCB_ATOM_ATOM);
    return states && std::count(states->begin(), states->end(), x.atom("_NET_WM_STATE_HIDDEN")) > 0;
}

}  // namespace Platform

#include "moc_X11WindowNotices.cpp"
