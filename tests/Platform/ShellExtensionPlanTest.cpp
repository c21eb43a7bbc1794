// What the program does about its GNOME Shell extension as it starts and when the user asks to
// turn it on: installs and enables it for a user who never had it, waits for the next login
// while the running shell cannot load it, and never overrides a user who turned it off.
#include "Platform/Workspace/GnomeShell/ShellExtensionPlan.h"

#include <gtest/gtest.h>

namespace Platform::ShellExtension {
// For a failure's message.
void PrintTo(const SetupPlan &plan, std::ostream *out) {
    *out << "outcome " << int(plan.outcome) << (plan.writeFiles ? ", writes files" : "")
         << (plan.listAsEnabled ? ", lists as enabled" : "")
         << (plan.enableThroughShell ? ", enables in the shell" : "")
         << (plan.turnUserExtensionsOn ? ", turns user extensions on" : "");
}
}  // namespace Platform::ShellExtension

using namespace Platform::ShellExtension;

namespace {

// A user of GNOME Shell 43 who never had the extension.
SetupFacts newUser() { return {.variant = Variant::scripts}; }

// The shell runs the current copy from the user's folder, in that state.
SetupFacts runsCurrentCopy(ShellKnows state) {
    SetupFacts facts = newUser();
    facts.filesCurrent = facts.filesPresent = facts.shellLoadedUsersCopy = facts.installedBefore = true;
    facts.listedEnabled = state == ShellKnows::enabled;
    facts.shell = state;
    return facts;
}

struct PlanCase {
    const char *name;
    SetupFacts facts;
    SetupPlan atStart;
    SetupPlan turningOn;
};

TEST(ShellExtensionPlan, FollowsTheShellTheFilesAndTheUsersChoice) {
    const SetupPlan works{SetupOutcome::works};
    const SetupPlan unsupported{SetupOutcome::unsupported};
    const SetupPlan installForNextLogin{
        .outcome = SetupOutcome::afterNextLogin, .writeFiles = true, .listAsEnabled = true};
    const SetupPlan enableInShell{.outcome = SetupOutcome::enabling, .enableThroughShell = true};
    const SetupPlan leftOff{SetupOutcome::turnedOff};

    const auto with = [](SetupFacts facts, auto change) {
        change(facts);
        return facts;
    };
    const PlanCase cases[] = {
        {"AnAnsweringServiceNeedsNothing", with(newUser(), [](SetupFacts &f) { f.serviceAnswers = true; }), works,
         works},
        {"AShellTheExtensionDoesNotKnowGetsNothing", with(newUser(), [](SetupFacts &f) { f.variant.reset(); }),
         unsupported, unsupported},
        {"ANewUserGetsItForTheNextLogin", newUser(), installForNextLogin, installForNextLogin},
        // Files written earlier and already listed, the shell still the one that ran before.
        {"InstalledWhileTheShellRanWaitsForTheLogin",
         with(newUser(),
              [](SetupFacts &f) { f.filesCurrent = f.filesPresent = f.listedEnabled = f.installedBefore = true; }),
         {SetupOutcome::afterNextLogin},
         {.outcome = SetupOutcome::afterNextLogin, .listAsEnabled = true}},
        // The program moved or was updated: the shell runs the old files until it starts again.
        {"StaleFilesTheShellRunsAreRewrittenForTheNextLogin",
         with(runsCurrentCopy(ShellKnows::enabled), [](SetupFacts &f) { f.filesCurrent = false; }),
         {.outcome = SetupOutcome::afterNextLogin, .writeFiles = true},
         {.outcome = SetupOutcome::afterNextLogin, .writeFiles = true, .listAsEnabled = true}},
        // Another copy (a system one) is what the shell loaded.
        {"AnotherCopyInTheShellLeavesOursForTheNextLogin",
         with(runsCurrentCopy(ShellKnows::enabled), [](SetupFacts &f) { f.shellLoadedUsersCopy = false; }),
         {SetupOutcome::afterNextLogin},
         {.outcome = SetupOutcome::afterNextLogin, .listAsEnabled = true}},
        {"TurnedOffInTheShellIsLeftOffUntilAsked", runsCurrentCopy(ShellKnows::disabled), leftOff, enableInShell},
        {"ListedAsDisabledIsLeftOffUntilAsked",
         with(newUser(), [](SetupFacts &f) { f.listedDisabled = f.listedEnabled = true; }), leftOff,
         installForNextLogin},
        {"EveryUserExtensionOffIsLeftOffUntilAsked",
         with(runsCurrentCopy(ShellKnows::disabled), [](SetupFacts &f) { f.userExtensionsOff = true; }),
         leftOff,
         {.outcome = SetupOutcome::enabling, .enableThroughShell = true, .turnUserExtensionsOn = true}},
        // Installed by an earlier run and removed since: the user's removal stands.
        {"RemovedByTheUserIsNotPutBack",
         with(newUser(), [](SetupFacts &f) { f.installedBefore = f.listedEnabled = true; }), leftOff,
         installForNextLogin},
        // Running and silent, or refused by the shell: turning it on again would change nothing.
        {"EnabledButSilentIsNotEnabledAgain",
         runsCurrentCopy(ShellKnows::enabled),
         {SetupOutcome::failed},
         {SetupOutcome::failed}},
        {"BrokenInTheShellIsNotEnabledAgain",
         runsCurrentCopy(ShellKnows::failed),
         {SetupOutcome::failed},
         {SetupOutcome::failed}},
    };
    for (const PlanCase &row : cases) {
        SCOPED_TRACE(row.name);
        EXPECT_EQ(planAtStart(row.facts), row.atStart);
        EXPECT_EQ(planTurningOn(row.facts), row.turningOn);
    }
}

}  // namespace
