#include "Orthova_for_Desktop/MenuBar/PauseCheckingViewModel.h"

#include "Orthova_for_Desktop/Seams/AXMonitor.h"
#include "Orthova_for_Desktop/Seams/Checker.h"
#include "Orthova_for_Desktop/Seams/Tracker.h"
#include "Platform/Tasks/TaskClock.h"

#include <chrono>

namespace Orthova {

namespace {
// The first moment after now whose local time in zone is at or past the start of the next
// day. Local time only rises within each stretch of one offset, so the first stretch that
// reaches midnight holds it: the end of a gap that skips midnight, the first of two midnights.
std::optional<QDateTime> nextLocalMidnight(const QDateTime &now, const QTimeZone &zone) {
    if (!zone.isValid())
        return std::nullopt;
    const QDate tomorrow = now.toTimeZone(zone).date().addDays(1);
    // Midnight's wall reading counted as seconds since the epoch, as if it were UTC.
    const qint64 midnightWall = QDateTime(tomorrow, QTime(0, 0), QTimeZone::utc()).toSecsSinceEpoch();
    const QDateTime horizon = now.addDays(3);
    QList<QDateTime> starts{now};
    for (const QTimeZone::OffsetData &transition : zone.transitions(now, horizon)) {
        if (transition.atUtc > now)
            starts.append(transition.atUtc);
    }
    starts.append(horizon);
    for (qsizetype index = 0; index + 1 < starts.size(); ++index) {
        const qint64 begin = starts[index].toSecsSinceEpoch();
        const qint64 end = starts[index + 1].toSecsSinceEpoch();
        const qint64 reached = std::max(begin, midnightWall - zone.offsetFromUtc(starts[index]));
        if (reached < end && reached > now.toSecsSinceEpoch())
            return QDateTime::fromSecsSinceEpoch(reached, zone);
    }
    return std::nullopt;
}

QDateTime wallNow() {
    return QDateTime::fromMSecsSinceEpoch(Platform::TaskClock::shared()->wallNowMilliseconds(), QTimeZone::utc());
}
}  // namespace

QString PauseCheckingViewModel::analyticsText(PauseOption option) {
    switch (option) {
    case PauseOption::fiveMinutes:
        return QStringLiteral("checking_paused_for_five_minutes");
    case PauseOption::tenMinutes:
        return QStringLiteral("checking_paused_for_ten_minutes");
    case PauseOption::fifteenMinutes:
        return QStringLiteral("checking_paused_for_fifteen_minutes");
    case PauseOption::thirtyMinutes:
        return QStringLiteral("checking_paused_for_thirty_minutes");
    case PauseOption::oneHour:
        return QStringLiteral("checking_paused_for_one_hour");
    case PauseOption::untilRestart:
        return QStringLiteral("checking_paused_until_restart");
    case PauseOption::restOfDay:
        break;
    }
    return QStringLiteral("checking_paused_until_rest_of_day");
}

std::optional<double> PauseCheckingViewModel::duration(PauseOption option, const QDateTime &now,
                                                       const QTimeZone &zone) {
    switch (option) {
    case PauseOption::fiveMinutes:
        return 300;
    case PauseOption::tenMinutes:
        return 600;
    case PauseOption::fifteenMinutes:
        return 900;
    case PauseOption::thirtyMinutes:
        return 1800;
    case PauseOption::oneHour:
        return 3600;
    case PauseOption::untilRestart:
        return std::nullopt;
    case PauseOption::restOfDay:
        break;
    }
    const std::optional<QDateTime> midnight = nextLocalMidnight(now, zone);
    if (!midnight)
        return std::nullopt;
    return double(now.msecsTo(*midnight)) / 1000 + 1;
}

PauseCheckingViewModel::PauseCheckingViewModel(std::shared_ptr<Checker> checker, std::shared_ptr<AXMonitor> monitor,
                                               QTimeZone zone)
    : m_checker(std::move(checker)), m_monitor(std::move(monitor)), m_zone(std::move(zone)) {}

void PauseCheckingViewModel::pause(PauseOption option) {
    const QDateTime now = wallNow();
    const std::optional<double> seconds = duration(option, now, m_zone);
    // A new pause always replaces the scheduled end of an earlier one.
    taskScheduler.cancel();
    const std::shared_ptr<Checker> &checker = m_checker;
    if (seconds) {
        taskScheduler.runAfterDelay(*seconds,
                                    [checker, monitor = m_monitor] { endScheduledPause(*checker, *monitor); });
        checker->resetProposals();
        checker->checkingPauseState.set(CheckingPauseState::pausedUntil(now.addMSecs(qint64(*seconds * 1000))));
    } else {
        checker->resetProposals();
        checker->checkingPauseState.set(CheckingPauseState::pausedIndefinitely());
    }
    const std::optional<AXMonitor::Focus> focus = m_monitor->focus.value();
    Tracker::shared()->trackAmplitudeEvent(TrackerEvent::selected_pause_checking, TrackerContext::menu_bar_popover,
                                           false, Tracker::EventType::user,
                                           focus ? std::optional<QString>(focus->app.appInfo.bundleID) : std::nullopt,
                                           {}, {{QStringLiteral("option"), analyticsText(option)}});
}

void PauseCheckingViewModel::endScheduledPause(Checker &checker, AXMonitor &monitor) {
    checker.checkingPauseState.set(CheckingPauseState::notPaused());
    monitor.triggerFocusChangeNotification();
}

}  // namespace Orthova

#include "moc_PauseCheckingViewModel.cpp"
