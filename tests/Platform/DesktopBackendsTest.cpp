// Which desktop the program follows, and what installing one does.
#include "Platform/Accessibility/AXBackend.h"
#include "Platform/Accessibility/DesktopBackends.h"
#include "Platform/GlobalEvents/GlobalEventMonitor.h"
#include "Platform/KeyEvents/KeyEventPoster.h"
#include "Platform/Services/ServiceSlot.h"
#include "Platform/Workspace/Workspace.h"

#include <gtest/gtest.h>

using namespace Platform;

namespace {

struct Choice {
    const char *name;
    std::optional<QString> configured;
    bool hasDisplay;
    const char *qtPlatform;
    const char *expected;
};

class DesktopBackendChoice : public testing::TestWithParam<Choice> {};

TEST_P(DesktopBackendChoice, FollowsConfigurationThenTheSession) {
    const Choice &choice = GetParam();
    EXPECT_EQ(chooseDesktopBackend({choice.configured, choice.hasDisplay, QString::fromLatin1(choice.qtPlatform)}),
              QString::fromLatin1(choice.expected));
}

INSTANTIATE_TEST_SUITE_P(Table, DesktopBackendChoice,
                         testing::Values(Choice{"UnsetOnX11", std::nullopt, true, "xcb", "x11"},
                                         Choice{"UnsetWithoutDisplay", std::nullopt, false, "xcb", "sim"},
                                         Choice{"UnsetOffscreen", std::nullopt, true, "offscreen", "sim"},
                                         Choice{"UnsetMinimal", std::nullopt, true, "minimal", "sim"},
                                         Choice{"EmptyIsUnset", QString(), true, "xcb", "x11"},
                                         Choice{"SimOnX11", QStringLiteral("sim"), true, "xcb", "sim"},
                                         Choice{"X11Offscreen", QStringLiteral("x11"), false, "offscreen", "x11"},
                                         Choice{"UnknownStaysForInstallToRefuse", QStringLiteral("mac"), true, "xcb",
                                                "mac"}),
                         [](const testing::TestParamInfo<Choice> &info) { return std::string(info.param.name); });

TEST(DesktopBackends, ListsBothDesktops) {
    EXPECT_EQ(availableDesktopBackends(), (QStringList{QStringLiteral("sim"), QStringLiteral("x11")}));
}

TEST(DesktopBackends, AnUnknownNameInstallsNothingAndSaysWhatThereIs) {
    const std::shared_ptr<AXBackend> before = AXBackend::shared();
    const Result<void> installed = installDesktopBackends(QStringLiteral("mac"), QString());
    ASSERT_FALSE(installed);
    EXPECT_EQ(installed.error().description(), QStringLiteral("unknown desktop backend \"mac\" (available: sim, x11)"));
    EXPECT_EQ(AXBackend::shared(), before);
}

TEST(DesktopBackends, TheSimulatedDesktopInstallsBackendAndWorkspaceTogether) {
    const ScopedService<AXBackend> backend(AXBackend::slot(), AXBackend::makeStandIn());
    const ScopedService<Workspace> workspace(Workspace::slot(), Workspace::makeStandIn());
    const ScopedService<GlobalEventMonitor> input(GlobalEventMonitor::slot(), GlobalEventMonitor::makeStandIn());
    const ScopedService<KeyEventPoster> keys(KeyEventPoster::slot(), KeyEventPoster::makeStandIn());
    const std::shared_ptr<AXBackend> standIn = AXBackend::shared();
    const std::shared_ptr<Workspace> noApplications = Workspace::shared();
    EXPECT_TRUE(installDesktopBackends(QStringLiteral("sim"), QString()));
    EXPECT_NE(AXBackend::shared(), standIn);
    EXPECT_NE(Workspace::shared(), noApplications);
    // Its keys reach the simulated applications.
    EXPECT_TRUE(KeyEventPoster::shared()->createKeyboardEvent(KeyCode::v, KeyEventType::keyDown, true));
}

}  // namespace
