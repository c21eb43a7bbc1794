#include "Platform/Workspace/GnomeShell/ShellExtensionPlan.h"

namespace Platform::ShellExtension {

namespace {
// Whether the shell runs this program's copy as written now: enabling it takes effect at once.
bool shellRunsCurrentCopy(const SetupFacts &facts) {
    return facts.shell != ShellKnows::nothing && facts.shellLoadedUsersCopy && facts.filesCurrent;
}

bool turnedOffByTheUser(const SetupFacts &facts) {
    return facts.userExtensionsOff || facts.listedDisabled || facts.shell == ShellKnows::disabled ||
           (facts.installedBefore && !facts.filesPresent);
}
}  // namespace

SetupPlan planAtStart(const SetupFacts &facts) {
    if (facts.serviceAnswers)
        return {SetupOutcome::works};
    if (!facts.variant)
        return {SetupOutcome::unsupported};
    if (turnedOffByTheUser(facts))
        return {SetupOutcome::turnedOff};
    // Enabled (or broken) and ours, yet silent: enabling it again would change nothing.
    if (shellRunsCurrentCopy(facts))
        return {SetupOutcome::failed};
    // A shell that runs does not load an extension installed after it started, nor new files
    // of one it runs: it takes them as it starts again.
    return {.outcome = SetupOutcome::afterNextLogin,
            .writeFiles = !facts.filesCurrent,
            .listAsEnabled = !facts.listedEnabled || facts.listedDisabled};
}

SetupPlan planTurningOn(const SetupFacts &facts) {
    if (facts.serviceAnswers)
        return {SetupOutcome::works};
    if (!facts.variant)
        return {SetupOutcome::unsupported};
    SetupPlan plan{.writeFiles = !facts.filesCurrent, .turnUserExtensionsOn = facts.userExtensionsOff};
    if (shellRunsCurrentCopy(facts) && facts.shell == ShellKnows::disabled) {
        plan.outcome = SetupOutcome::enabling;
        plan.enableThroughShell = true;
        return plan;
    }
    // Running and silent, or broken: enabling it again would change nothing.
    if (shellRunsCurrentCopy(facts)) {
        plan.outcome = SetupOutcome::failed;
        return plan;
    }
    plan.outcome = SetupOutcome::afterNextLogin;
    plan.listAsEnabled = true;
    return plan;
}

}  // namespace Platform::ShellExtension
