#pragma once

#include <QByteArray>
#include <QString>
#include <QTemporaryDir>

#include <array>
#include <atomic>
#include <cstdint>
#include <mutex>
#include <thread>
#include <vector>

namespace TestSupport {

// A socket that answers as sway's IPC does, on a thread of its own (its clients wait for their
// answers blocking): GET_TREE with the tree set last, SUBSCRIBE with success for the events sway
// 1.7 knows (else with failure, as sway does), RUN_COMMAND with success,
// and events sent to every subscriber. Counts the trees it handed out and keeps the commands.
class FakeSwaySocket {
public:
    FakeSwaySocket();
    ~FakeSwaySocket();
    FakeSwaySocket(const FakeSwaySocket &) = delete;
    FakeSwaySocket &operator=(const FakeSwaySocket &) = delete;

    QString path() const { return m_path; }
    // The payload of later GET_TREE answers, whatever bytes they are.
    void setTree(const QByteArray &tree);
    // Sends an event of that type (the high bit set) to every subscriber.
    void sendEvent(uint32_t type, const QByteArray &payload);
    // Closes every client's connection, and takes none until reopened.
    void closeConnections();
    void reopen();
    int treesAnswered() const { return m_treesAnswered; }
    std::vector<QByteArray> commands() const;

private:
    void serve();

    QTemporaryDir m_folder;
    QString m_path;
    int m_listener = -1;
    int m_wake[2] = {-1, -1};
    std::atomic<bool> m_stop{false};
    std::atomic<bool> m_closing{false};
    std::atomic<bool> m_refusing{false};
    std::atomic<int> m_treesAnswered{0};
    mutable std::mutex m_mutex;
    QByteArray m_tree;
    std::vector<int> m_subscribers;
    std::vector<QByteArray> m_commands;
    std::vector<std::pair<uint32_t, QByteArray>> m_pendingEvents;
    std::thread m_thread;
};

// A GET_TREE answer of sway's: one output and workspace holding the windows, each a JSON
// object ({"id", "pid", "name", "rect", "window_rect", "focused", "visible", …}); floating ones
// go into the workspace's floating_nodes.
QByteArray swayTree(const std::vector<QByteArray> &tiled, const std::vector<QByteArray> &floating = {});
// One window of such a tree: its rect and window_rect as {x, y, width, height}.
QByteArray swayWindow(int id, int pid, const QString &name, std::array<int, 4> rect, std::array<int, 4> windowRect,
                      bool focused, const char *shell = "xdg_shell");

}  // namespace TestSupport
