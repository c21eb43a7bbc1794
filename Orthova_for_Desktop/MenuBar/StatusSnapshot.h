#pragma once

#include "Orthova_for_Desktop/Seams/Checker.h"
#include "Orthova_for_Desktop/Seams/CheckingPauseState.h"

namespace Orthova {

// What drives the menu-bar icon: the status just published, the one it replaced, the pause
// and whether accessibility is trusted.
struct StatusSnapshot {
    Checker::Status newStatus;
    Checker::Status previousStatus;
    CheckingPauseState pauseState;
    bool axPermissions = false;

    // Whether the icon would not change: the same new status and trust, and paused alike (the
    // kind or end of a pause does not count, nor does the previous status).
    bool deliversLike(const StatusSnapshot &other) const {
        const auto paused = [](const CheckingPauseState &state) {
            return state.value != CheckingPauseState::Case::notPaused;
        };
        return newStatus == other.newStatus && axPermissions == other.axPermissions &&
               paused(pauseState) == paused(other.pauseState);
    }
};

}  // namespace Orthova
