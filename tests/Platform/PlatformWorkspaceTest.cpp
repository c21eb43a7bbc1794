// Running applications and the workspace, on the simulated desktop.
#include "Platform/Accessibility/Simulated/SimulatedDesktop.h"
#include "Platform/Workspace/ApplicationIdentity.h"
#include "Platform/Workspace/Simulated/SimulatedWorkspace.h"

#include <QSignalSpy>

#include <gtest/gtest.h>

using namespace Platform;

namespace {

SimulatedDesktop::ApplicationFacts launching(pid_t pid, const QString &bundleIdentifier) {
    SimulatedDesktop::ApplicationFacts facts;
    facts.pid = pid;
    facts.bundleIdentifier = bundleIdentifier;
    facts.name = QStringLiteral("App %1").arg(pid);
    facts.finishedLaunching = false;
    return facts;
}

class WorkspaceTest : public testing::Test {
protected:
    WorkspaceTest() : desktop(SimulatedDesktop::create()), workspace(desktop) {}

    std::shared_ptr<SimulatedDesktop> desktop;
    SimulatedWorkspace workspace;
};

TEST_F(WorkspaceTest, AProcessKeepsOneHandleAndARelaunchGetsANewOne) {
    desktop->launchApplication(launching(10, QStringLiteral("org.example.Mail")));
    const RunningApplication first = *desktop->runningApplication(10);
    EXPECT_EQ(first, *desktop->runningApplication(10));
    EXPECT_EQ(first.hash(), desktop->runningApplication(10)->hash());

    desktop->quit(10);
    EXPECT_FALSE(desktop->runningApplication(10));
    desktop->launchApplication(launching(10, QStringLiteral("org.example.Mail")));
    const RunningApplication second = *desktop->runningApplication(10);
    EXPECT_FALSE(first == second) << "same facts, another process";
    EXPECT_EQ(first.bundleIdentifier(), second.bundleIdentifier());
}

TEST(RunningApplicationEmpty, HasNoProcessAndEqualsOnlyItsCopies) {
    const RunningApplication none = RunningApplication::empty();
    EXPECT_EQ(none.processIdentifier(), -1);
    EXPECT_FALSE(none.bundleIdentifier());
    EXPECT_FALSE(none.localizedName());
    EXPECT_EQ(none, RunningApplication(none));
    EXPECT_FALSE(none == RunningApplication::empty());
}

TEST_F(WorkspaceTest, AHandleFollowsItsProcess) {
    desktop->launchApplication(launching(11, QStringLiteral("org.example.Notes")));
    const RunningApplication notes = *desktop->runningApplication(11);
    EXPECT_EQ(notes.processIdentifier(), 11);
    EXPECT_EQ(notes.bundleIdentifier(), QStringLiteral("org.example.Notes"));
    EXPECT_EQ(notes.localizedName(), QStringLiteral("App 11"));
    EXPECT_FALSE(notes.isFinishedLaunching());
    EXPECT_FALSE(notes.isHidden());

    desktop->finishLaunching(11);
    desktop->setHidden(11, true);
    EXPECT_TRUE(notes.isFinishedLaunching());
    EXPECT_TRUE(notes.isHidden());
}

TEST_F(WorkspaceTest, ActivationMovesTheFrontAndNotifies) {
    desktop->launchApplication(launching(12, QStringLiteral("org.example.A")));
    desktop->launchApplication(launching(13, QStringLiteral("org.example.B")));
    QSignalSpy activations(&workspace, &Workspace::didActivateApplication);
    EXPECT_FALSE(workspace.frontmostApplication());

    desktop->activate(12);
    ASSERT_EQ(activations.size(), 1);
    EXPECT_EQ(activations[0][0].value<std::optional<RunningApplication>>(), desktop->runningApplication(12));
    EXPECT_EQ(workspace.frontmostApplication(), desktop->runningApplication(12));

    // A stale notice names another application; the front stays where it is.
    desktop->postActivation(13);
    EXPECT_EQ(activations.last()[0].value<std::optional<RunningApplication>>(), desktop->runningApplication(13));
    EXPECT_EQ(workspace.frontmostApplication(), desktop->runningApplication(12));

    desktop->postActivation(std::nullopt);
    EXPECT_EQ(activations.last()[0].value<std::optional<RunningApplication>>(), std::nullopt);

    desktop->quit(12);
    EXPECT_FALSE(workspace.frontmostApplication());
}

TEST(WorkspaceApplicationIdentity, IsTheIdentifierTheSourceDeclares) {
    EXPECT_EQ(applicationIdentity({QStringLiteral("org.example.Mail")}), QStringLiteral("org.example.Mail"));
    EXPECT_EQ(applicationIdentity({QString()}), std::nullopt);
    EXPECT_EQ(applicationIdentity({std::nullopt}), std::nullopt);
}

}  // namespace
