#pragma once

#include "Platform/Accessibility/AtSpi/AtSpiRef.h"

#include <QHash>
#include <QSet>
#include <QString>

#include <sys/types.h>

#include <chrono>
#include <functional>
#include <optional>

typedef struct _AtspiAccessible AtspiAccessible;

class QObject;

namespace Platform {

// The applications on the accessibility bus, by process and by bus name, scanned again at most
// every 500 ms (task clock) when one is asked for that the last scan lacked; and the programs
// left alone for a while: busy after a time-out or after answering so slowly that they held the
// main thread too long, or held. Main thread.
class AtSpiApplications {
public:
    // Scans count their calls in `requests`; `left` hears of each program that left the bus.
    // Joins and leaves are posted on the notification centre, queued on `owner`.
    AtSpiApplications(QObject &owner, int &requests, std::function<void(pid_t)> left);

    // The application's root object (borrowed), or null.
    AtspiAccessible *root(pid_t pid);
    std::optional<pid_t> pidOfBusName(const QString &busName);
    bool knowsBusName(const QString &busName) const { return m_busPids.contains(busName); }
    void rescan();
    // Its root answered as gone: found again at the next scan.
    void forget(pid_t pid) { m_roots.remove(pid); }

    // Whether the program is answered cannotComplete without a call: while it is held, and while
    // it is busy unless the request is part of a write the user chose (UserChosenRequests).
    bool isLeftAlone(pid_t pid);
    // It let a request time out: left alone for 2 s.
    void markBusy(pid_t pid);
    // Whether it was left alone since the last call (once): its next notice asks again what a
    // request that timed out wanted to know.
    bool takeStall(pid_t pid) { return m_stalled.remove(pid); }
    // A call to it took `waited` of real time, ending at `end`: once its slow answers (over 50 ms
    // each) held the caller for more than half a second within a second, it is left alone for
    // 2 s, as after a time-out; whether that happened now.
    bool noteWait(pid_t pid, std::chrono::steady_clock::time_point end, std::chrono::nanoseconds waited);
    void hold(pid_t pid, std::chrono::milliseconds longest);
    void release(pid_t pid) { m_heldUntil.remove(pid); }

private:
    // Posts the programs that joined or left the bus since the last scan (none at the first).
    void announceMembership();
    bool mayRescan() const;

    QObject &m_owner;
    int &m_requests;
    std::function<void(pid_t)> m_left;
    QHash<pid_t, AtSpiRef<AtspiAccessible>> m_roots;
    QHash<QString, pid_t> m_busPids;
    std::chrono::steady_clock::time_point m_lastRescan{};
    QHash<pid_t, std::chrono::steady_clock::time_point> m_busyUntil;
    QHash<pid_t, std::chrono::steady_clock::time_point> m_heldUntil;
    QSet<pid_t> m_stalled;
    // Each program's real time waited since the start of its current second.
    struct Waits {
        std::chrono::steady_clock::time_point since;
        std::chrono::nanoseconds total{};
    };
    QHash<pid_t, Waits> m_waits;
    QSet<pid_t> m_members;  // the applications of the last scan
    bool m_scanned = false;
};

}  // namespace Platform
