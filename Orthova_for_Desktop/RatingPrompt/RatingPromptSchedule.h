#pragma once

#include <QString>

#include <chrono>
#include <memory>

namespace Platform {
class TaskClock;
class UserDefaults;
}  // namespace Platform

namespace Orthova {

// When the popover offers the rating prompt (docs/RATING_PROMPT.md): once the user has had
// fixesNeeded fixes written into other applications on daysNeeded different days, and never
// twice within period. Its counts live in the settings suite, so restarts keep them. Main actor.
class RatingPromptSchedule {
public:
    static constexpr int fixesNeeded = 20;
    static constexpr int daysNeeded = 3;
    static constexpr std::chrono::days period{120};

    RatingPromptSchedule(Platform::UserDefaults &defaults, std::shared_ptr<Platform::TaskClock> clock);
    // Over the application group's suite and the shared clock.
    static RatingPromptSchedule standard();

    // A fix written into another application, on today's date.
    void recordFix();
    // Whether the prompt is due now; a due prompt counts as shown from now on, and the
    // counting starts again.
    bool takeIfDue();

private:
    QString today() const;

    Platform::UserDefaults &m_defaults;
    std::shared_ptr<Platform::TaskClock> m_clock;
};

}  // namespace Orthova
