#pragma once

#include "Orthova_for_Desktop/WebWindows/WebLoadingState.h"
#include "Platform/Published/Published.h"

#include <QObject>

namespace Orthova {

// Whether the AI chat page has loaded and signed in: loading while the web view is not shown,
// done once it covers the loading view, error after a failure or the loading time-out. The
// chat's web view controller owns it; its loading view reads it and sets error and loading.
// Main thread.
class AIChatState : public QObject {
    Q_OBJECT
public:
    using LoadingState = WebLoadingState;

    explicit AIChatState(QObject *parent = nullptr);

    Platform::Published<LoadingState> loadingState{LoadingState::loading};
};

}  // namespace Orthova
