#pragma once

#include "Orthova_for_Desktop/Seams/CoreToolStatus.h"
#include "Platform/Published/Published.h"

#include <QObject>

namespace Orthova {

// What the shared tool card views read of a card's state.
class CoreToolCardState : public QObject {
public:
    Platform::Published<CoreToolStatus> status{CoreToolStatus()};
    // Whether the shown proposal came from this computer (LocalBackend) rather than a model.
    Platform::Published<bool> isLocalResult{false};

    // The card's analytics of the two result actions.
    virtual void trackAppliedSuggestion() {}
    virtual void trackCopiedSuggestion() {}
};

}  // namespace Orthova
