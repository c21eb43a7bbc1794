#pragma once

#include <QTimeZone>

class QDateTime;

namespace Orthova {

// Whether the date falls on 00:00:00 (milliseconds aside) in the time zone.
bool isMidnight(const QDateTime &date, const QTimeZone &timeZone = QTimeZone::systemTimeZone());

// The task clock's calendar time (TaskClock::shared()->wallNow()), in UTC to the millisecond.
QDateTime calendarNow();

}  // namespace Orthova
