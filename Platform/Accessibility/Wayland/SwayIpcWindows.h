#pragma once

#include "Platform/Accessibility/Wayland/CompositorWindowList.h"

#include <QObject>
#include <QRectF>
#include <QString>

#include <chrono>
#include <memory>
#include <optional>
#include <vector>

namespace Platform {

class SwayIpcSocket;

// sway's windows, through its IPC socket (SWAYSOCK): where every toplevel lies, native and
// XWayland's alike, and which one is focused. The tree is read again after each window,
// workspace or output event, and polled while a window is focused (ten times a second while it
// floats, since sway tells of no drag, else once a second for resizes, of which it tells
// nothing either). An answer that is no tree, or a socket that goes, forgets every window (no
// origin is better than a wrong one) with one log line; a lost socket is dialled again at the
// next lookup. Main thread.
class SwayIpcWindows final : public CompositorWindowList {
    Q_OBJECT
public:
    static constexpr std::chrono::milliseconds floatingPoll{100};
    static constexpr std::chrono::milliseconds tiledPoll{1000};
    static constexpr std::chrono::milliseconds answerTimeout{250};

    // Nothing when sway does not answer on the socket.
    static std::shared_ptr<SwayIpcWindows> connect(const QString &socketPath);
    ~SwayIpcWindows() override;

    std::optional<ToplevelGeometry> toplevelGeometry(pid_t pid, const QString &title) override;

    // The windows as last read.
    const std::vector<CompositorWindow> &windows() const override { return m_windows; }
    // Asks sway to focus the process's window; whether it took the command.
    bool focusProcess(pid_t pid) override;
    // Reads the tree now; whether sway answered with one.
    bool refresh() override;
    // How many trees were read, for the benchmarks.
    int treesRead() const { return m_treesRead; }

private:
    SwayIpcWindows(QString socketPath, std::unique_ptr<SwayIpcSocket> commands);
    bool listen();
    // Reads the events that arrived; false once the event socket is gone.
    bool drainEvents();
    void scheduleRefresh();
    void schedulePoll();
    void replace(std::vector<CompositorWindow> windows);
    void forget(const QString &why);

    QString m_socketPath;
    std::unique_ptr<SwayIpcSocket> m_commands;
    std::unique_ptr<SwayIpcSocket> m_events;
    std::vector<CompositorWindow> m_windows;
    bool m_read = false;
    // An event arrived since the tree was last read.
    bool m_eventArrived = false;
    bool m_refreshScheduled = false;
    bool m_pollScheduled = false;
    bool m_failureLogged = false;
    int m_treesRead = 0;
};

}  // namespace Platform
