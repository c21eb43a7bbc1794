#pragma once

#include <QProcess>
#include <QString>

// A StatusNotifier watcher on the session bus, as a desktop panel runs it: this test program
// re-run as a child ("--child status-notifier-watcher") that owns org.kde.StatusNotifierWatcher,
// says a host is registered, and reports each item that registers. Stopped with the object.
namespace TestSupport {

class FakeStatusNotifierWatcher {
public:
    FakeStatusNotifierWatcher() = default;
    ~FakeStatusNotifierWatcher();
    FakeStatusNotifierWatcher(const FakeStatusNotifierWatcher &) = delete;
    FakeStatusNotifierWatcher &operator=(const FakeStatusNotifierWatcher &) = delete;

    // Starts the watcher on this process's session bus; false when it did not own its name in time.
    bool start(int timeoutMs = 10000);
    // The service of the first item that registered; waits up to timeoutMs for one.
    QString waitForItem(int timeoutMs = 10000);

private:
    void readReports();

    QProcess m_process;
    QByteArray m_pending;
    bool m_ready = false;
    QString m_item;
};

}  // namespace TestSupport
