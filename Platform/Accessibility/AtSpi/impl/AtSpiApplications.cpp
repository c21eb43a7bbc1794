#include "Platform/Accessibility/AtSpi/impl/AtSpiApplications.h"

#include "Platform/Accessibility/AXBackend.h"
#include "Platform/Accessibility/AtSpi/AtSpiRequest_p.h"
#include "Platform/Accessibility/UserChosenRequests.h"
#include "Platform/Notifications/NotificationCenter.h"
#include "Platform/Tasks/TaskClock.h"
#include "Platform/Tasks/ThreadContext.h"

#include <QMetaObject>
#include <QObject>

#include <unistd.h>

namespace Platform {

namespace {
// A program that let a request time out is not asked again for this long.
constexpr auto busyPause = std::chrono::seconds(2);
// A program's slow answers may hold the main thread for two request time-outs within four (half a
// second within one by default) before it is left alone. Only answers slower than a fifth of a
// time-out count: a long walk over a quick program's tree, on a loaded machine too, is many quick
// answers.
constexpr int longestWaitInTimeOuts = 2;
constexpr int waitStretchInTimeOuts = 4;
constexpr int slowAnswersPerTimeOut = 5;
constexpr auto rescanInterval = std::chrono::milliseconds(500);
}  // namespace

AtSpiApplications::AtSpiApplications(QObject &owner, int &requests, std::function<void(pid_t)> left)
    : m_owner(owner), m_requests(requests), m_left(std::move(left)) {}

bool AtSpiApplications::mayRescan() const { return TaskClock::shared()->now() - m_lastRescan >= rescanInterval; }

AtspiAccessible *AtSpiApplications::root(pid_t pid) {
    if (AtspiAccessible *known = m_roots.value(pid).get())
        return known;
    if (mayRescan())
        rescan();
    return m_roots.value(pid).get();
}

std::optional<pid_t> AtSpiApplications::pidOfBusName(const QString &busName) {
    if (const auto known = m_busPids.constFind(busName); known != m_busPids.constEnd())
        return *known;
    if (mayRescan())
        rescan();
    const auto found = m_busPids.constFind(busName);
    return found == m_busPids.constEnd() ? std::nullopt : std::optional(*found);
}

void AtSpiApplications::rescan() {
    m_lastRescan = TaskClock::shared()->now();
    const AtSpiRef<AtspiAccessible> desktop(atspi_get_desktop(0));
    if (!desktop)
        return;
    GError *error = nullptr;
    const int count = atspi_accessible_get_child_count(desktop.get(), &error);
    ++m_requests;
    if (error) {
        g_error_free(error);
        return;
    }
    m_roots.clear();
    m_busPids.clear();
    for (int index = 0; index < count; ++index) {
        AtSpiRef<AtspiAccessible> application(atspi_accessible_get_child_at_index(desktop.get(), index, &error));
        ++m_requests;
        if (error || !application) {
            g_clear_error(&error);
            continue;
        }
        const pid_t pid = pid_t(atspi_accessible_get_process_id(application.get(), &error));
        ++m_requests;
        if (error || pid <= 0) {
            g_clear_error(&error);
            continue;
        }
        m_busPids.insert(QString::fromUtf8(ATSPI_OBJECT(application.get())->app->bus_name), pid);
        m_roots.insert(pid, std::move(application));
    }
    announceMembership();
}

void AtSpiApplications::announceMembership() {
    const QList<pid_t> listed = m_roots.keys();
    const QSet<pid_t> present(listed.begin(), listed.end());
    const bool first = !std::exchange(m_scanned, true);
    const QSet<pid_t> joined = first ? QSet<pid_t>() : present - m_members;
    const QSet<pid_t> left = first ? QSet<pid_t>() : m_members - present;
    m_members = present;
    for (const pid_t pid : left) {
        m_busyUntil.remove(pid);
        m_heldUntil.remove(pid);
        m_stalled.remove(pid);
        m_waits.remove(pid);
        m_left(pid);
    }
    // Scans run inside requests: the notices go out once the request is over.
    const auto post = [this](const QString &name, pid_t pid) {
        queueOn(&m_owner, [name, pid] {
            NotificationCenter::defaultCenter().post(name, {{QStringLiteral("pid"), int(pid)}});
        });
    };
    for (const pid_t pid : joined)
        if (pid != ::getpid())
            post(axApplicationJoinedNotice(), pid);
    for (const pid_t pid : left)
        if (pid != ::getpid())
            post(axApplicationLeftNotice(), pid);
}

bool AtSpiApplications::isLeftAlone(pid_t pid) {
    const auto now = TaskClock::shared()->now();
    const auto pausedNow = [&](QHash<pid_t, std::chrono::steady_clock::time_point> &until) {
        const auto found = until.constFind(pid);
        if (found == until.constEnd())
            return false;
        if (now < *found)
            return true;
        until.erase(found);
        return false;
    };
    // A held program would ask us for the clipboard while we wait on it: never asked. A busy one
    // is only slow: the user's own write is worth one more wait, with the normal time-out.
    if (pausedNow(m_heldUntil))
        return true;
    return pausedNow(m_busyUntil) && !UserChosenRequests::areOpen();
}

void AtSpiApplications::markBusy(pid_t pid) {
    m_busyUntil.insert(pid, TaskClock::shared()->now() + busyPause);
    m_stalled.insert(pid);
}

bool AtSpiApplications::noteWait(pid_t pid, std::chrono::steady_clock::time_point end,
                                 std::chrono::nanoseconds waited) {
    const std::chrono::milliseconds timeout = atSpiRequestTimeout();
    if (waited < timeout / slowAnswersPerTimeOut)
        return false;
    Waits &waits = m_waits[pid];
    if (end - waits.since > waitStretchInTimeOuts * timeout)
        waits = Waits{end - waited, {}};
    waits.total += waited;
    if (waits.total <= longestWaitInTimeOuts * timeout)
        return false;
    m_waits.remove(pid);
    markBusy(pid);
    return true;
}

void AtSpiApplications::hold(pid_t pid, std::chrono::milliseconds longest) {
    if (pid > 0)
        m_heldUntil.insert(pid, TaskClock::shared()->now() + longest);
}

}  // namespace Platform
