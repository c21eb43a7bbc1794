// Which desktop the program follows, and what installing one does.
#include "Platform/Accessibility/AXBackend.h"
#include "Platform/Accessibility/DesktopBackends.h"
#include "Platform/Configuration/Configuration.h"
#include "Platform/GlobalEvents/GlobalEventMonitor.h"
#include "Platform/KeyEvents/KeyEventPoster.h"
#include "Platform/ServiceSlots/ServiceSlot.h"
#include "Platform/Workspace/Workspace.h"
#include "support/ScopedEnvironmentVariable.h"

#include <QLocalServer>
#include <QTemporaryDir>

#include <gtest/gtest.h>

using namespace Platform;

namespace {

const QString gnomeShellBusName = QStringLiteral("org.gnome.Shell");
const QString kwinBusName = QStringLiteral("org.kde.KWin");

// A session as its environment and bus show it.
struct DesktopSessionFacts {
    bool display = false;
    const char *waylandDisplay = "";
    const char *sessionType = "";
    bool answers = true;
    QStringList busNames = {};
    bool swaySocket = false;
    bool hyprland = false;
    const char *qtPlatform = "xcb";
    std::optional<QString> configured = std::nullopt;
    const char *windowManager = "";

    DesktopFacts facts() const {
        return {configured,
                display,
                QString::fromLatin1(qtPlatform),
                QString::fromLatin1(waylandDisplay),
                QString::fromLatin1(sessionType),
                answers,
                busNames,
                swaySocket,
                hyprland,
                QString::fromUtf8(windowManager)};
    }
};

struct DesktopChoiceRow {
    const char *name;
    DesktopSessionFacts session;
    const char *backend;
    DesktopSessionKind kind;
    CompositorFamily family;
    bool notice;  // followed through XWayland only, and the user is told
    const char *lineMentions;
};

void PrintTo(const DesktopChoiceRow &choice, std::ostream *out) { *out << choice.name; }

class DesktopBackendChoice : public testing::TestWithParam<DesktopChoiceRow> {};

TEST_P(DesktopBackendChoice, FollowsConfigurationThenTheSession) {
    const DesktopChoiceRow &expected = GetParam();
    const DesktopChoice choice = chooseDesktop(expected.session.facts());
    EXPECT_EQ(choice.backend, QString::fromLatin1(expected.backend));
    EXPECT_EQ(chooseDesktopBackend(expected.session.facts()), choice.backend);
    EXPECT_EQ(sessionKindName(choice.session), sessionKindName(expected.kind));
    EXPECT_EQ(compositorFamilyName(choice.family), compositorFamilyName(expected.family));
    EXPECT_EQ(choice.followsOnlyXWayland, expected.notice);
    EXPECT_TRUE(choice.description.contains(QString::fromUtf8(expected.lineMentions)))
        << choice.description.toStdString();
}

INSTANTIATE_TEST_SUITE_P(
    Table, DesktopBackendChoice,
    testing::Values(
        DesktopChoiceRow{"X11",
                         {.display = true, .sessionType = "x11"},
                         "x11",
                         DesktopSessionKind::x11,
                         CompositorFamily::unknown,
                         false,
                         "X11 session"},
        DesktopChoiceRow{"X11WithoutSessionType",
                         {.display = true},
                         "x11",
                         DesktopSessionKind::x11,
                         CompositorFamily::unknown,
                         false,
                         "AT-SPI"},
        DesktopChoiceRow{"X11LoginWithAStrayWaylandDisplay",
                         {.display = true, .waylandDisplay = "wayland-0", .sessionType = "x11"},
                         "x11",
                         DesktopSessionKind::x11,
                         CompositorFamily::unknown,
                         false,
                         "X11 session"},
        DesktopChoiceRow{"X11Offscreen",
                         {.display = true, .qtPlatform = "offscreen"},
                         "sim",
                         DesktopSessionKind::x11,
                         CompositorFamily::unknown,
                         false,
                         "following no applications"},
        DesktopChoiceRow{"X11Minimal",
                         {.display = true, .qtPlatform = "minimal"},
                         "sim",
                         DesktopSessionKind::x11,
                         CompositorFamily::unknown,
                         false,
                         "minimal"},
        DesktopChoiceRow{
            "GnomeWithXWayland",
            {.display = true, .waylandDisplay = "wayland-0", .sessionType = "wayland", .busNames = {gnomeShellBusName}},
            "x11",
            DesktopSessionKind::wayland,
            CompositorFamily::gnomeShell,
            true,
            "Wayland session (GNOME Shell): following applications that run through XWayland"},
        DesktopChoiceRow{"GnomeWithoutXWayland",
                         {.waylandDisplay = "wayland-0", .sessionType = "wayland", .busNames = {gnomeShellBusName}},
                         "sim",
                         DesktopSessionKind::wayland,
                         CompositorFamily::gnomeShell,
                         false,
                         "without XWayland"},
        // KWin on the bus places native windows through our script.
        DesktopChoiceRow{"KWinWithXWayland",
                         {.display = true, .waylandDisplay = "wayland-0", .busNames = {kwinBusName}},
                         "x11",
                         DesktopSessionKind::wayland,
                         CompositorFamily::kwin,
                         false,
                         "(KWin): following native Wayland and XWayland applications"},
        DesktopChoiceRow{"KWinWithoutXWayland",
                         {.waylandDisplay = "wayland-0", .busNames = {kwinBusName}},
                         "sim",
                         DesktopSessionKind::wayland,
                         CompositorFamily::kwin,
                         false,
                         "DISPLAY is unset"},
        // sway places native windows through its IPC, and its layer shell takes their underlines.
        DesktopChoiceRow{"SwayWithXWayland",
                         {.display = true, .waylandDisplay = "wayland-1", .swaySocket = true},
                         "x11",
                         DesktopSessionKind::wayland,
                         CompositorFamily::sway,
                         false,
                         "(sway): following native Wayland and XWayland applications"},
        DesktopChoiceRow{
            "X11ConfiguredOnSwayFollowsNativeWindowsToo",
            {.display = true, .waylandDisplay = "wayland-1", .swaySocket = true, .configured = QStringLiteral("x11")},
            "x11",
            DesktopSessionKind::wayland,
            CompositorFamily::sway,
            false,
            "as configured"},
        DesktopChoiceRow{"SwayWithoutXWayland",
                         {.waylandDisplay = "wayland-1", .swaySocket = true},
                         "sim",
                         DesktopSessionKind::wayland,
                         CompositorFamily::sway,
                         false,
                         "without XWayland"},
        DesktopChoiceRow{"HyprlandWithXWayland",
                         {.display = true, .waylandDisplay = "wayland-1", .hyprland = true},
                         "x11",
                         DesktopSessionKind::wayland,
                         CompositorFamily::hyprland,
                         true,
                         "(Hyprland)"},
        // XWayland's window manager names the compositor that runs it.
        DesktopChoiceRow{"MutterByItsBusName",
                         {.display = true,
                          .waylandDisplay = "wayland-0",
                          .busNames = {QStringLiteral("org.gnome.Mutter.DisplayConfig")}},
                         "x11",
                         DesktopSessionKind::wayland,
                         CompositorFamily::mutter,
                         true,
                         "(mutter)"},
        DesktopChoiceRow{"WestonByXWaylandsManager",
                         {.display = true, .waylandDisplay = "wayland-0", .windowManager = "Weston WM"},
                         "x11",
                         DesktopSessionKind::wayland,
                         CompositorFamily::weston,
                         true,
                         "(weston)"},
        DesktopChoiceRow{"KWinByXWaylandsManager",
                         {.display = true, .waylandDisplay = "wayland-0", .windowManager = "KWin"},
                         "x11",
                         DesktopSessionKind::wayland,
                         CompositorFamily::kwin,
                         true,
                         "(KWin)"},
        DesktopChoiceRow{"GnomeShellByXWaylandsManager",
                         {.display = true, .waylandDisplay = "wayland-0", .windowManager = "GNOME Shell"},
                         "x11",
                         DesktopSessionKind::wayland,
                         CompositorFamily::gnomeShell,
                         true,
                         "(GNOME Shell)"},
        DesktopChoiceRow{"WaylandByTheSessionTypeAlone",
                         {.display = true, .sessionType = "wayland"},
                         "x11",
                         DesktopSessionKind::wayland,
                         CompositorFamily::unknown,
                         true,
                         "an unknown compositor"},
        DesktopChoiceRow{
            "NoCompositorAnswers",
            {.display = true, .waylandDisplay = "wayland-9", .answers = false, .busNames = {gnomeShellBusName}},
            "sim",
            DesktopSessionKind::wayland,
            CompositorFamily::gnomeShell,
            false,
            "no compositor answers"},
        DesktopChoiceRow{
            "QtDrawsOnWayland",
            {.display = true, .waylandDisplay = "wayland-0", .busNames = {gnomeShellBusName}, .qtPlatform = "wayland"},
            "sim",
            DesktopSessionKind::wayland,
            CompositorFamily::gnomeShell,
            false,
            "QT_QPA_PLATFORM=xcb"},
        DesktopChoiceRow{"NoDisplayAtAll",
                         {},
                         "sim",
                         DesktopSessionKind::none,
                         CompositorFamily::unknown,
                         false,
                         "no X11 or Wayland display"},
        DesktopChoiceRow{"EmptyConfiguredIsUnset",
                         {.display = true, .configured = QString()},
                         "x11",
                         DesktopSessionKind::x11,
                         CompositorFamily::unknown,
                         false,
                         "X11 session"},
        DesktopChoiceRow{"SimConfiguredOnX11",
                         {.display = true, .configured = QStringLiteral("sim")},
                         "sim",
                         DesktopSessionKind::x11,
                         CompositorFamily::unknown,
                         false,
                         "as configured"},
        DesktopChoiceRow{"X11ConfiguredOffscreen",
                         {.qtPlatform = "offscreen", .configured = QStringLiteral("x11")},
                         "x11",
                         DesktopSessionKind::none,
                         CompositorFamily::unknown,
                         false,
                         "as configured"},
        DesktopChoiceRow{"X11ConfiguredOnWaylandStillFollowsOnlyXWayland",
                         {.display = true,
                          .waylandDisplay = "wayland-0",
                          .busNames = {gnomeShellBusName},
                          .configured = QStringLiteral("x11")},
                         "x11",
                         DesktopSessionKind::wayland,
                         CompositorFamily::gnomeShell,
                         true,
                         "as configured"},
        DesktopChoiceRow{"SimConfiguredOnWayland",
                         {.display = true, .waylandDisplay = "wayland-0", .configured = QStringLiteral("sim")},
                         "sim",
                         DesktopSessionKind::wayland,
                         CompositorFamily::unknown,
                         false,
                         "as configured"},
        DesktopChoiceRow{"UnknownStaysForInstallToRefuse",
                         {.display = true, .configured = QStringLiteral("mac")},
                         "mac",
                         DesktopSessionKind::x11,
                         CompositorFamily::unknown,
                         false,
                         "\"mac\""}),
    [](const testing::TestParamInfo<DesktopChoiceRow> &info) { return std::string(info.param.name); });

// Whatever the compositor, a known one or not, underlines go only over XWayland's windows, and
// the start's one line says so; but on sway and KWin, which place native windows and have a
// layer shell, and on GNOME Shell, whose native windows the extension may place: its answer
// comes next, and the line tells of no state the program has not yet learnt.
TEST(DesktopBackends, EveryWaylandSessionButSwaysKWinsAndGnomeShellsDrawsOverXWaylandWindowsOnlyAndSaysSoOnce) {
    for (const DesktopSessionFacts &session :
         {DesktopSessionFacts{.busNames = {gnomeShellBusName}}, DesktopSessionFacts{.windowManager = "Mutter"},
          DesktopSessionFacts{.busNames = {kwinBusName}}, DesktopSessionFacts{.swaySocket = true},
          DesktopSessionFacts{.windowManager = "Weston WM"}, DesktopSessionFacts{.windowManager = "wlroots wm"}}) {
        DesktopSessionFacts wayland = session;
        wayland.display = true;
        wayland.waylandDisplay = "wayland-0";
        const DesktopChoice choice = chooseDesktop(wayland.facts());
        SCOPED_TRACE(compositorFamilyName(choice.family).toStdString());
        const bool placesNatives = choice.family == CompositorFamily::sway || choice.family == CompositorFamily::kwin ||
                                   choice.family == CompositorFamily::gnomeShell;
        EXPECT_EQ(choice.description.count(QStringLiteral("underlines drawn only over their windows")),
                  placesNatives ? 0 : 1)
            << choice.description.toStdString();
        EXPECT_EQ(choice.description.contains(QStringLiteral("are not followed")), !placesNatives)
            << choice.description.toStdString();
    }
}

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
