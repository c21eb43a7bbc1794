#pragma once

#include "Platform/ServiceSlots/ServiceSlot.h"
#include "Platform/Workspace/RunningApplication.h"

#include <QObject>
#include <QUrl>

#include <memory>
#include <optional>
#include <vector>

namespace Platform {

// The desktop's running applications as the user sees them: which one is in front, and
// when another comes to the front.
class Workspace : public QObject, public SharedService<Workspace> {
    Q_OBJECT
public:
    // A desktop on which no application runs, until the composition root installs a workspace.
    static std::shared_ptr<Workspace> makeStandIn();

    // The application that receives key events, or nothing.
    virtual std::optional<RunningApplication> frontmostApplication() const = 0;
    // Asks for the application to come to the front; didActivateApplication tells when it did.
    virtual void activate(const RunningApplication &application) = 0;
    // The applications that run now, in no particular order.
    virtual std::vector<RunningApplication> runningApplications() = 0;
    // Asks the application to quit; nothing when its process has ended (even when its number
    // has been given to another process since).
    virtual void terminate(const RunningApplication &application) = 0;
    // Opens the address in the user's browser (or the handler of its scheme); whether it did. A
    // page of the user's own LocalBackend opens with a one-time key (LocalBackendAccess).
    virtual bool openUrl(const QUrl &url) = 0;
    // Starts the application of the desktop file; whether it started. The empty desktop starts
    // nothing.
    virtual bool openApplication(const QString &desktopFilePath);

Q_SIGNALS:
    // An application came to the front. The notice may name no application, and may be stale:
    // frontmostApplication() is the truth.
    void didActivateApplication(std::optional<Platform::RunningApplication> application);
};

}  // namespace Platform
