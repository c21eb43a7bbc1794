#pragma once

#include "Platform/Published/Published.h"
#include "Platform/ServiceSlots/ServiceSlot.h"
#include "Platform/Tasks/Cancellation.h"

#include <QByteArray>
#include <QString>
#include <QUrl>

#include <QCoro/QCoroTask>

#include <chrono>
#include <memory>
#include <mutex>
#include <optional>

namespace Platform {

// The user's own LocalBackend as the program's clients reach it: its address, the secret that
// every request to it carries, and whether it answers yet. The stand-in serves no address: a
// back end that the configuration names is reached as configured, without a secret.
// LocalBackendLifecycle installs the real one. Any thread.
class LocalBackendAccess : public SharedService<LocalBackendAccess> {
public:
    enum class Phase {
        starting,
        ready,
        failed,
    };
    struct State {
        Phase phase = Phase::ready;
        // For failed: why it does not answer, as the log says it.
        QString problem;

        bool operator==(const State &) const = default;
    };

    static std::shared_ptr<LocalBackendAccess> makeStandIn();

    LocalBackendAccess() = default;
    // origin: "http://127.0.0.1:<port>"; pageFolder: the private folder for the pages that open
    // it in a browser. Starting until the lifecycle says otherwise.
    LocalBackendAccess(QUrl origin, QString pageFolder);
    LocalBackendAccess(const LocalBackendAccess &) = delete;
    LocalBackendAccess &operator=(const LocalBackendAccess &) = delete;

    // Empty for the stand-in.
    QUrl origin() const { return m_origin; }
    // Whether url is this LocalBackend's: its scheme, host and port.
    bool serves(const QUrl &url) const;
    // The secret that a request to url carries; nothing for another server, and while this one
    // does not answer.
    std::optional<QByteArray> keyFor(const QUrl &url) const;
    // Waits, at most limit, until this LocalBackend answers when url is its address; at once
    // otherwise. Whether url may be sent to now. Ends early, answering false, when token is
    // cancelled.
    QCoro::Task<bool> untilReady(QUrl url, std::chrono::milliseconds limit, CancellationToken token = {}) const;
    // Where a browser opens url: for this LocalBackend's pages, a file of the user's own that
    // leads the browser there with a one-time key, so the key never stands in a command line;
    // url itself otherwise.
    QUrl browserAddress(const QUrl &url) const;
    // Removes the files that browserAddress wrote.
    void removeBrowserPages() const;

    Published<State> state{State{}};
    // Whether its checks are as complete as they get: a LocalBackend that has just started
    // answers them without grammar until its grammar engine has loaded, and then says it is warm
    // (a field checked meanwhile is to be checked again). Always for the stand-in.
    Published<bool> warm{true};

    // The lifecycle's reports; starting also ends warm.
    void setStarting();
    void setWarm();
    void setReady(QByteArray secret);
    void setFailed(QString problem);

private:
    // Cancelled once ready; a fresh one while not.
    CancellationToken readiness() const;

    const QUrl m_origin;
    const QString m_pageFolder;
    mutable std::mutex m_mutex;
    QByteArray m_secret;
    bool m_ready = false;
    CancellationSource m_readySource;
};

}  // namespace Platform
