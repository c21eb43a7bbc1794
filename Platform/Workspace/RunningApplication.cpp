#include "Platform/Workspace/RunningApplication.h"

#include "Platform/Workspace/RunningApplicationState.h"

#include <QtGlobal>

namespace Platform {

RunningApplication::RunningApplication(std::shared_ptr<const RunningApplicationState> state)
    : m_state(std::move(state)) {
    Q_ASSERT(m_state);
}

RunningApplication RunningApplication::empty() {
    return RunningApplication(
        std::make_shared<const RunningApplicationState>(-1, std::nullopt, std::nullopt, true, false));
}

pid_t RunningApplication::processIdentifier() const { return m_state->pid; }
const std::optional<QString> &RunningApplication::bundleIdentifier() const { return m_state->bundleIdentifier; }
const std::optional<QString> &RunningApplication::localizedName() const { return m_state->localizedName; }
bool RunningApplication::isFinishedLaunching() const { return m_state->finishedLaunching; }
bool RunningApplication::isHidden() const { return m_state->hidden; }

}  // namespace Platform
