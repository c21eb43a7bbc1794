#pragma once

#include "Platform/Workspace/Workspace.h"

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

private:
    std::shared_ptr<SimulatedDesktop> m_desktop;
};

}  // namespace Platform
