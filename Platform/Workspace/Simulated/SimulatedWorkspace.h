#pragma once

#include "Platform/Workspace/Workspace.h"

#include <QStringList>

#include <memory>

namespace Platform {

class SimulatedDesktop;

// The workspace of a simulated desktop: its applications, the one in front, its activation notices.
class SimulatedWorkspace : public Workspace {
    Q_OBJECT
public:
    explicit SimulatedWorkspace(std::shared_ptr<SimulatedDesktop> desktop);

    std::optional<RunningApplication> frontmostApplication() const override;
    void activate(const RunningApplication &application) override;
    std::vector<RunningApplication> runningApplications() override;
    // Quits the handle's application through the desktop.
    void terminate(const RunningApplication &application) override;
    // Records the address; no browser starts.
    bool openUrl(const QUrl &url) override;
    // The addresses opened so far, oldest first.
    const std::vector<QUrl> &openedUrls() const { return m_openedUrls; }
    // Records the desktop file; nothing starts, and it answers that it did.
    bool openApplication(const QString &desktopFilePath) override;
    const QStringList &openedApplications() const { return m_openedApplications; }

private:
    std::shared_ptr<SimulatedDesktop> m_desktop;
    std::vector<QUrl> m_openedUrls;
    QStringList m_openedApplications;
};

}  // namespace Platform
