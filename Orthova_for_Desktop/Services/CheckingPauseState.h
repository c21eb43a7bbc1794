#pragma once

#include <QDateTime>

namespace Orthova {

// Whether checking is paused: not paused, paused until a date, or paused until the user
// resumes. Its owner, the menu bar, completes it.
struct CheckingPauseState {
    enum class Case {
        notPaused,
        pausedUntil,
        pausedIndefinitely,
    };

    Case value = Case::notPaused;
    // For pausedUntil: when checking resumes.
    QDateTime until;

    bool operator==(const CheckingPauseState &) const = default;
};

}  // namespace Orthova
