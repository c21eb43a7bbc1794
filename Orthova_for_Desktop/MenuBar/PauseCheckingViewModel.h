#pragma once

#include "Orthova_for_Desktop/Utilities/TaskScheduler.h"

#include <QDateTime>
#include <QObject>
#include <QString>
#include <QTimeZone>

#include <memory>
#include <optional>

namespace Orthova {

class AXMonitor;
class Checker;

// Turns a pause the user chose into the checker's pause state, schedules the end of a timed
// pause and records the choice. The popover content owns one for its lifetime. Main thread.
class PauseCheckingViewModel : public QObject {
    Q_OBJECT

public:
    enum class PauseOption {
        fiveMinutes,
        tenMinutes,
        fifteenMinutes,
        thirtyMinutes,
        oneHour,
        untilRestart,
        restOfDay,
    };

    // "checking_paused_for_five_minutes", …, "checking_paused_until_rest_of_day".
    static QString analyticsText(PauseOption option);
    // Seconds from now until the pause ends; nothing for a pause until restart. The rest of the
    // day runs until one second after the next local midnight in zone (the first moment after a
    // skipped one, the first of a repeated one); nothing when there is none.
    static std::optional<double> duration(PauseOption option, const QDateTime &now, const QTimeZone &zone);

    // zone: where "the rest of the day" ends.
    PauseCheckingViewModel(std::shared_ptr<Checker> checker, std::shared_ptr<AXMonitor> monitor,
                           QTimeZone zone = QTimeZone::systemTimeZone());

    // Replaces any scheduled end, empties the proposals, pauses, and records the choice.
    void pause(PauseOption option);
    // The scheduled end of a timed pause: checking resumes, and the focused field is handled
    // again so that it is checked at once.
    static void endScheduledPause(Checker &checker, AXMonitor &monitor);

    // The pending end of the current timed pause; the paused card cancels it on resume.
    TaskScheduler taskScheduler;

private:
    std::shared_ptr<Checker> m_checker;
    std::shared_ptr<AXMonitor> m_monitor;
    QTimeZone m_zone;
};

}  // namespace Orthova
