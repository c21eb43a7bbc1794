#pragma once

#include "Orthova_for_Desktop/WebWindows/WebLoadingState.h"
#include "Platform/Published/Published.h"

#include <QObject>

namespace Orthova {

// Whether the web editor's page has loaded. The editor's web view controller owns it and sets
// every state; its loading view reads it and sets error (time-out) and loading (retry).
// Main thread.
class EditorState : public QObject {
    Q_OBJECT
public:
    using LoadingState = WebLoadingState;

    explicit EditorState(QObject *parent = nullptr);

    Platform::Published<LoadingState> loadingState{LoadingState::loading};
};

}  // namespace Orthova
