#include "Orthova_for_Desktop/Utilities/CalendarExtensions.h"

#include "Platform/Tasks/TaskClock.h"

#include <QDateTime>

namespace Orthova {

bool isMidnight(const QDateTime &date, const QTimeZone &timeZone) {
    const QTime time = date.toTimeZone(timeZone).time();
    return time.hour() == 0 && time.minute() == 0 && time.second() == 0;
}

QDateTime calendarNow() {
    return QDateTime::fromMSecsSinceEpoch(Platform::TaskClock::shared()->wallNowMilliseconds()).toUTC();
}

}  // namespace Orthova
