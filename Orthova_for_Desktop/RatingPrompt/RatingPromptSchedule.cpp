#include "Orthova_for_Desktop/RatingPrompt/RatingPromptSchedule.h"

#include "Orthova_for_Desktop/AppGroup/AppGroupDefaults.h"
#include "Platform/Tasks/TaskClock.h"
#include "Platform/UserDefaults/UserDefaults.h"

#include <QDateTime>

namespace Orthova {

using namespace Platform;

namespace {
const QString fixesKey = QStringLiteral("ratingPromptFixes");
const QString fixDaysKey = QStringLiteral("ratingPromptFixDays");
const QString shownKey = QStringLiteral("ratingPromptShownDate");
}  // namespace

RatingPromptSchedule::RatingPromptSchedule(UserDefaults &defaults, std::shared_ptr<TaskClock> clock)
    : m_defaults(defaults), m_clock(std::move(clock)) {}

RatingPromptSchedule RatingPromptSchedule::standard() {
    return {AppGroupDefaults::shared()->defaults(), TaskClock::shared()};
}

QString RatingPromptSchedule::today() const {
    return QDateTime::fromMSecsSinceEpoch(m_clock->wallNowMilliseconds()).date().toString(Qt::ISODate);
}

void RatingPromptSchedule::recordFix() {
    m_defaults.setObject(fixesKey, m_defaults.object(fixesKey).toLongLong() + 1);
    QVariantList days = m_defaults.arrayForKey(fixDaysKey).value_or(QVariantList());
    // Only whether enough days had fixes matters: a few are kept, never one per day for ever.
    if (days.size() < daysNeeded && !days.contains(today())) {
        days.append(today());
        m_defaults.setObject(fixDaysKey, days);
    }
}

bool RatingPromptSchedule::takeIfDue() {
    if (m_defaults.object(fixesKey).toLongLong() < fixesNeeded ||
        m_defaults.arrayForKey(fixDaysKey).value_or(QVariantList()).size() < daysNeeded)
        return false;
    const QDateTime now = QDateTime::fromMSecsSinceEpoch(m_clock->wallNowMilliseconds());
    if (const std::optional<QDateTime> shown = m_defaults.dateForKey(shownKey);
        shown && shown->msecsTo(now) < std::chrono::milliseconds(period).count())
        return false;
    m_defaults.setObject(shownKey, now);
    m_defaults.removeObject(fixesKey);
    m_defaults.removeObject(fixDaysKey);
    return true;
}

}  // namespace Orthova
