#pragma once

#include "Platform/Workspace/RunningApplication.h"

#include <QObject>

#include <memory>
#include <optional>

// The desktop's running applications as the user sees them: which one is in front, and
// when another comes to the front.
class Workspace : public QObject {
    Q_OBJECT
public:
    // The workspace installed at start-up (installDesktopBackends); an empty desktop until then.
    static std::shared_ptr<Workspace> shared();
    static void setShared(std::shared_ptr<Workspace> workspace);

    // The application that receives key events, or nothing.
    virtual std::optional<RunningApplication> frontmostApplication() const = 0;

Q_SIGNALS:
    // An application came to the front. The notice may name no application, and may be stale:
    // frontmostApplication() is the truth.
    void didActivateApplication(std::optional<RunningApplication> application);
};
