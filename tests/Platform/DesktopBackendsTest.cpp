// Which desktop the program follows, and what installing one does.
#include "Platform/Accessibility/AXBackend.h"
#include "Platform/Accessibility/DesktopBackends.h"
#include "Platform/Configuration/Configuration.h"
#include "Platform/GlobalEvents/GlobalEventMonitor.h"
#include "Platform/KeyEvents/KeyEventPoster.h"
#include "Platform/Services/ServiceSlot.h"
#include "Platform/Workspace/Workspace.h"
#include "support/ScopedEnvironmentVariable.h"

#include <QLocalServer>
#include <QTemporaryDir>

#include <gtest/gtest.h>

using namespace Platform;

namespace {

const QString gnomeShell = QStringLiteral("org.gnome.Shell");
const QString kwin = QStringLiteral("org.kde.KWin");

// A session as its environment and bus show it.
struct Session {
    bool display = false;
    const char *waylandDisplay = "";
    const char *sessionType = "";
    bool answers = true;
    QStringList busNames = {};
    bool swaySocket = false;
    bool hyprland = false;
    const char *qtPlatform = "xcb";
    std::optional<QString> configured = std::nullopt;

    DesktopFacts facts() const {
        return {configured,
                display,
                QString::fromLatin1(qtPlatform),
                QString::fromLatin1(waylandDisplay),
                QString::fromLatin1(sessionType),
                answers,
                busNames,
                swaySocket,
                hyprland};
    }
};

struct Choice {
    const char *name;
    Session session;
    const char *backend;
    DesktopSessionKind kind;
    CompositorFamily family;
    bool notice;  // followed through XWayland only, and the user is told
    const char *lineMentions;
};

void PrintTo(const Choice &choice, std::ostream *out) { *out << choice.name; }

class DesktopBackendChoice : public testing::TestWithParam<Choice> {};

TEST_P(DesktopBackendChoice, FollowsConfigurationThenTheSession) {
    const Choice &expected = GetParam();
    const DesktopChoice choice = chooseDesktop(expected.session.facts());
    EXPECT_EQ(choice.backend, QString::fromLatin1(expected.backend));
    EXPECT_EQ(chooseDesktopBackend(expected.session.facts()), choice.backend);
    EXPECT_EQ(sessionKindName(choice.session), sessionKindName(expected.kind));
    EXPECT_EQ(compositorFamilyName(choice.family), compositorFamilyName(expected.family));
    EXPECT_EQ(choice.followsOnlyXWayland, expected.notice);
    EXPECT_TRUE(choice.description.contains(QString::fromUtf8(expected.lineMentions)))
        << choice.description.toStdString();
}

using Kind = DesktopSessionKind;
using Family = CompositorFamily;

INSTANTIATE_TEST_SUITE_P(
    Table, DesktopBackendChoice,
    testing::Values(
        Choice{"X11", {.display = true, .sessionType = "x11"}, "x11", Kind::x11, Family::unknown, false, "X11 session"},
        Choice{"X11WithoutSessionType", {.display = true}, "x11", Kind::x11, Family::unknown, false, "AT-SPI"},
        Choice{"X11LoginWithAStrayWaylandDisplay",
               {.display = true, .waylandDisplay = "wayland-0", .sessionType = "x11"},
               "x11",
               Kind::x11,
               Family::unknown,
               false,
               "X11 session"},
        Choice{"X11Offscreen",
               {.display = true, .qtPlatform = "offscreen"},
               "sim",
               Kind::x11,
               Family::unknown,
               false,
               "following no applications"},
        Choice{"X11Minimal",
               {.display = true, .qtPlatform = "minimal"},
               "sim",
               Kind::x11,
               Family::unknown,
               false,
               "minimal"},
        Choice{"GnomeWithXWayland",
               {.display = true, .waylandDisplay = "wayland-0", .sessionType = "wayland", .busNames = {gnomeShell}},
               "x11",
               Kind::wayland,
               Family::gnomeShell,
               true,
               "Wayland session (GNOME Shell): following applications that run through XWayland"},
        Choice{"GnomeWithoutXWayland",
               {.waylandDisplay = "wayland-0", .sessionType = "wayland", .busNames = {gnomeShell}},
               "sim",
               Kind::wayland,
               Family::gnomeShell,
               false,
               "without XWayland"},
        Choice{"KWinWithXWayland",
               {.display = true, .waylandDisplay = "wayland-0", .busNames = {kwin}},
               "x11",
               Kind::wayland,
               Family::kwin,
               true,
               "(KWin)"},
        Choice{"KWinWithoutXWayland",
               {.waylandDisplay = "wayland-0", .busNames = {kwin}},
               "sim",
               Kind::wayland,
               Family::kwin,
               false,
               "DISPLAY is unset"},
        Choice{"SwayWithXWayland",
               {.display = true, .waylandDisplay = "wayland-1", .swaySocket = true},
               "x11",
               Kind::wayland,
               Family::sway,
               true,
               "(sway)"},
        Choice{"SwayWithoutXWayland",
               {.waylandDisplay = "wayland-1", .swaySocket = true},
               "sim",
               Kind::wayland,
               Family::sway,
               false,
               "without XWayland"},
        Choice{"HyprlandWithXWayland",
               {.display = true, .waylandDisplay = "wayland-1", .hyprland = true},
               "x11",
               Kind::wayland,
               Family::hyprland,
               true,
               "(Hyprland)"},
        Choice{"WaylandByTheSessionTypeAlone",
               {.display = true, .sessionType = "wayland"},
               "x11",
               Kind::wayland,
               Family::unknown,
               true,
               "an unknown compositor"},
        Choice{"NoCompositorAnswers",
               {.display = true, .waylandDisplay = "wayland-9", .answers = false, .busNames = {gnomeShell}},
               "sim",
               Kind::wayland,
               Family::gnomeShell,
               false,
               "no compositor answers"},
        Choice{"QtDrawsOnWayland",
               {.display = true, .waylandDisplay = "wayland-0", .busNames = {gnomeShell}, .qtPlatform = "wayland"},
               "sim",
               Kind::wayland,
               Family::gnomeShell,
               false,
               "QT_QPA_PLATFORM=xcb"},
        Choice{"NoDisplayAtAll", {}, "sim", Kind::none, Family::unknown, false, "no X11 or Wayland display"},
        Choice{"EmptyConfiguredIsUnset",
               {.display = true, .configured = QString()},
               "x11",
               Kind::x11,
               Family::unknown,
               false,
               "X11 session"},
        Choice{"SimConfiguredOnX11",
               {.display = true, .configured = QStringLiteral("sim")},
               "sim",
               Kind::x11,
               Family::unknown,
               false,
               "as configured"},
        Choice{"X11ConfiguredOffscreen",
               {.qtPlatform = "offscreen", .configured = QStringLiteral("x11")},
               "x11",
               Kind::none,
               Family::unknown,
               false,
               "as configured"},
        Choice{
            "X11ConfiguredOnWaylandStillFollowsOnlyXWayland",
            {.display = true, .waylandDisplay = "wayland-0", .busNames = {kwin}, .configured = QStringLiteral("x11")},
            "x11",
            Kind::wayland,
            Family::kwin,
            true,
            "as configured"},
        Choice{"SimConfiguredOnWayland",
               {.display = true, .waylandDisplay = "wayland-0", .configured = QStringLiteral("sim")},
               "sim",
               Kind::wayland,
               Family::unknown,
               false,
               "as configured"},
        Choice{"UnknownStaysForInstallToRefuse",
               {.display = true, .configured = QStringLiteral("mac")},
               "mac",
               Kind::x11,
               Family::unknown,
               false,
               "\"mac\""}),
    [](const testing::TestParamInfo<Choice> &info) { return std::string(info.param.name); });

// The compositor's socket, as libwayland finds it: a name in the runtime folder, or a path.
TEST(DesktopBackends, TheCompositorAnswersOnlyWhereItListens) {
    QTemporaryDir runtime;
    QLocalServer compositor;
    ASSERT_TRUE(compositor.listen(runtime.filePath(QStringLiteral("wayland-7"))));
    struct Case {
        const char *waylandDisplay;
        bool answers;
    };
    for (const Case &row : {Case{"wayland-7", true}, Case{"wayland-8", false}, Case{"", false}}) {
        SCOPED_TRACE(row.waylandDisplay);
        QProcessEnvironment environment;
        environment.insert(QStringLiteral("XDG_RUNTIME_DIR"), runtime.path());
        environment.insert(QStringLiteral("XDG_SESSION_TYPE"), QStringLiteral("wayland"));
        if (*row.waylandDisplay)
            environment.insert(QStringLiteral("WAYLAND_DISPLAY"), QString::fromLatin1(row.waylandDisplay));
        const ScopedService<Configuration> configuration(
            Configuration::slot(), std::make_shared<Configuration>(Configuration::fromSources({}, environment)));
        EXPECT_EQ(currentDesktopFacts().compositorAnswers, row.answers);
    }
    QProcessEnvironment byPath;
    byPath.insert(QStringLiteral("WAYLAND_DISPLAY"), runtime.filePath(QStringLiteral("wayland-7")));
    const ScopedService<Configuration> configuration(
        Configuration::slot(), std::make_shared<Configuration>(Configuration::fromSources({}, byPath)));
    EXPECT_TRUE(currentDesktopFacts().compositorAnswers);
}

// Before Qt starts: a Wayland session with XWayland draws through XWayland, unless told otherwise.
TEST(DesktopBackends, QtIsSentThroughXWaylandOnlyOnAWaylandSessionWithXWayland) {
    struct Case {
        const char *name;
        const char *display;
        const char *waylandDisplay;
        const char *qtPlatform;
        const char *expected;
    };
    for (const Case &row : {Case{"Wayland with XWayland", ":1", "wayland-0", nullptr, "xcb"},
                            Case{"Qt told to use Wayland", ":1", "wayland-0", "wayland", "wayland"},
                            Case{"Wayland without XWayland", nullptr, "wayland-0", nullptr, nullptr},
                            Case{"X11", ":0", nullptr, nullptr, nullptr}}) {
        SCOPED_TRACE(row.name);
        QProcessEnvironment environment;
        if (row.display)
            environment.insert(QStringLiteral("DISPLAY"), QString::fromLatin1(row.display));
        if (row.waylandDisplay)
            environment.insert(QStringLiteral("WAYLAND_DISPLAY"), QString::fromLatin1(row.waylandDisplay));
        if (row.qtPlatform)
            environment.insert(QStringLiteral("QT_QPA_PLATFORM"), QString::fromLatin1(row.qtPlatform));
        const ScopedService<Configuration> configuration(
            Configuration::slot(), std::make_shared<Configuration>(Configuration::fromSources({}, environment)));
        // The process's own variable, as Qt would read it; put back afterwards.
        const ScopedEnvironmentVariable platform("QT_QPA_PLATFORM", row.qtPlatform ? row.qtPlatform : "");
        if (!row.qtPlatform)
            qunsetenv("QT_QPA_PLATFORM");
        preferXWaylandForQt();
        EXPECT_EQ(qEnvironmentVariableIsSet("QT_QPA_PLATFORM") ? qgetenv("QT_QPA_PLATFORM") : QByteArray(),
                  QByteArray(row.expected));
    }
}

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
