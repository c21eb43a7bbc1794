// Native Wayland hosts in a KWin session nested in a private Xvfb, placed through our KWin
// script loaded into that KWin: GTK 3, GTK 4, Qt 6 and Qt 5 windows are reported with their
// process and come to the front, and a typo's window coordinates read over AT-SPI land, at the
// origin the script's geometry gives through each toolkit's rule, within 2 px of its glyphs on
// the screen, also after the window was dragged elsewhere; a paste into a native window through
// data control and the desktop portal's keyboard; and the shipped program follows each native
// host: the typo underlined on its glyphs, the card on a click, the card's fix written into the
// host, clicks beside it the host's; the program's own script leaves KWin when it quits.
#include "AccessibleControls.h"
#include "NativeHostRoad.h"
#include "Platform/Accessibility/Wayland/KWinScriptWindows.h"
#include "Platform/Configuration/Configuration.h"
#include "Platform/Pasteboard/Wayland/DataControlPaste.h"
#include "Platform/UserDefaults/UserDefaults.h"
#include "Platform/Wayland/WaylandConnection.h"
#include "support/ChildProcess.h"
#include "support/ChildSuite.h"
#include "support/DesktopSession.h"
#include "support/NativePasteStage.h"
#include "support/NestedCompositor.h"
#include "support/RequiredPrograms.h"
#include "support/TextHostProcess.h"
#include "support/ViewRender.h"
#include "support/WaitFor.h"

#include <QDBusConnection>
#include <QDBusConnectionInterface>
#include <QDBusMessage>
#include <QFileInfo>
#include <QProcess>
#include <QTemporaryDir>

#include <atspi/atspi.h>
#include <gtest/gtest.h>

#include <cstdio>
#include <memory>

using TestSupport::TextHostKind;
using TestSupport::waitFor;

// A namespace of its own: the unity build puts it beside the other sessions' cases.
namespace kwinSession {
namespace {

const QString portal = QStringLiteral("/usr/libexec/xdg-desktop-portal");
const QString kdePortal = QStringLiteral("/usr/lib/x86_64-linux-gnu/libexec/xdg-desktop-portal-kde");

// The suites in one session.
TEST(WaylandKwinRun, PlacesNativeHostsThroughOurKWinScriptTheProgramFollowsThemAndTakesItsScriptAwayAtQuit) {
    if (!TestSupport::requireWaylandSessionPrograms(TestSupport::WaylandCompositor::kwin) ||
        !TestSupport::requirePrograms({QStringLiteral("wl-copy"), QStringLiteral("wl-paste")}))
        return;
    const bool portalInstalled = QFileInfo(portal).isExecutable() && QFileInfo(kdePortal).isExecutable();
    if (!portalInstalled) {
        // scripts/install-deps brings them: in CI every case runs.
        const char *missing =
            "no desktop portal with its KDE back end (xdg-desktop-portal, xdg-desktop-portal-kde): "
            "the paste through it is not tried";
        if (qEnvironmentVariable("CI") == u"true")
            ADD_FAILURE() << missing;
        else
            std::fprintf(stderr, "%s\n", missing);
    }
    const QString suites = QStringLiteral("WaylandKwin.*:WaylandKwinRoad.*") +
                           (portalInstalled ? QStringLiteral(":WaylandKwinPaste.*") : QString());
    EXPECT_EQ(TestSupport::runInWaylandSession(suites, 400000, TestSupport::WaylandCompositor::kwin), 0);
}
TESTSUPPORT_CHILD_CASES("WaylandKwin.*");
TESTSUPPORT_CHILD_CASES("WaylandKwinPaste.*");
TESTSUPPORT_CHILD_CASES("WaylandKwinRoad.*");

const QString kwinText = QStringLiteral("This is a tset and more.");
constexpr int kwinTypoStart = 10;
constexpr int kwinTypoLength = 4;

struct Unref {
    void operator()(void *object) const { g_object_unref(object); }
};
template <typename T>
using Ref = std::unique_ptr<T, Unref>;

QRectF windowExtents(AtspiAccessible *object) {
    Ref<AtspiComponent> component(atspi_accessible_get_component_iface(object));
    if (!component)
        return {};
    AtspiRect *rect = atspi_component_get_extents(component.get(), ATSPI_COORD_TYPE_WINDOW, nullptr);
    const QRectF answer = rect ? QRectF(rect->x, rect->y, rect->width, rect->height) : QRectF();
    g_free(rect);
    return answer;
}

QString nameOf(AtspiAccessible *object) {
    gchar *name = atspi_accessible_get_name(object, nullptr);
    const QString answer = QString::fromUtf8(name ? name : "");
    g_free(name);
    return answer;
}

// What the toolkit says of the host's typo and its toplevel, in its window coordinates.
struct HostReading {
    QRectF typo;
    Platform::AccessibleToplevel toplevel;
};

// The object holding the text, at or below `object`.
Ref<AtspiAccessible> textHolding(AtspiAccessible *object, const QString &text, int depth = 0) {
    if (Ref<AtspiText> iface{atspi_accessible_get_text_iface(object)}) {
        gchar *content = atspi_text_get_text(iface.get(), 0, -1, nullptr);
        const bool holds = content && QString::fromUtf8(content).contains(text);
        g_free(content);
        if (holds)
            return Ref<AtspiAccessible>(ATSPI_ACCESSIBLE(g_object_ref(object)));
    }
    const int children = depth < 20 ? atspi_accessible_get_child_count(object, nullptr) : 0;
    for (int index = 0; index < children; ++index) {
        Ref<AtspiAccessible> child(atspi_accessible_get_child_at_index(object, index, nullptr));
        if (child)
            if (Ref<AtspiAccessible> found = textHolding(child.get(), text, depth + 1))
                return found;
    }
    return nullptr;
}

// The typo in the host's window coordinates, character by character (GTK 4 answers no range's),
// and the toplevel it lies in, as the program reads them.
std::optional<HostReading> readHost(pid_t pid) {
    Ref<AtspiAccessible> desktop(atspi_get_desktop(0));
    const int applications = atspi_accessible_get_child_count(desktop.get(), nullptr);
    for (int index = 0; index < applications; ++index) {
        Ref<AtspiAccessible> application(atspi_accessible_get_child_at_index(desktop.get(), index, nullptr));
        if (!application || pid_t(atspi_accessible_get_process_id(application.get(), nullptr)) != pid)
            continue;
        const Ref<AtspiAccessible> text = textHolding(application.get(), kwinText);
        if (!text)
            return std::nullopt;
        Ref<AtspiText> iface(atspi_accessible_get_text_iface(text.get()));
        QRectF typo;
        for (int offset = kwinTypoStart; offset < kwinTypoStart + kwinTypoLength; ++offset) {
            AtspiRect *rect = atspi_text_get_character_extents(iface.get(), offset, ATSPI_COORD_TYPE_WINDOW, nullptr);
            if (rect)
                typo |= QRectF(rect->x, rect->y, rect->width, rect->height);
            g_free(rect);
        }
        Ref<AtspiAccessible> window(ATSPI_ACCESSIBLE(g_object_ref(text.get())));
        while (true) {
            Ref<AtspiAccessible> parent(atspi_accessible_get_parent(window.get(), nullptr));
            if (!parent || atspi_accessible_get_role(parent.get(), nullptr) == ATSPI_ROLE_APPLICATION)
                break;
            window = std::move(parent);
        }
        gchar *toolkit = atspi_accessible_get_toolkit_name(application.get(), nullptr);
        gchar *version = atspi_accessible_get_toolkit_version(application.get(), nullptr);
        HostReading reading{typo,
                            {.title = nameOf(window.get()),
                             .toolkit = Platform::toolkitFamily(QString::fromUtf8(toolkit ? toolkit : ""),
                                                                QString::fromUtf8(version ? version : ""))}};
        g_free(toolkit);
        g_free(version);
        reading.toplevel.size = windowExtents(window.get()).size();
        if (Ref<AtspiAccessible> child{atspi_accessible_get_child_at_index(window.get(), 0, nullptr)})
            reading.toplevel.childrenOrigin = windowExtents(child.get()).topLeft();
        if (typo.isEmpty())
            return std::nullopt;
        return reading;
    }
    return std::nullopt;
}

bool isInk(QRgb pixel) { return qGray(pixel) < 140; }

// The word whose ink lies nearest the rectangle on its line: the columns from its first to
// its last ink, a blank gap of 3 columns or more parting words.
std::optional<std::pair<int, int>> wordInkNear(const QImage &screen, const QRectF &near) {
    const QRect band = QRect(0, int(near.top()), screen.width(), int(near.height())).intersected(screen.rect());
    std::vector<bool> inked(std::size_t(screen.width()), false);
    for (int x = band.left(); x <= band.right(); ++x)
        for (int y = band.top(); y <= band.bottom() && !inked[std::size_t(x)]; ++y)
            inked[std::size_t(x)] = isInk(screen.pixel(x, y));
    std::optional<std::pair<int, int>> best;
    const auto distance = [&](std::pair<int, int> word) {
        return std::abs(word.first - near.left()) + std::abs(word.second - near.right());
    };
    std::optional<std::pair<int, int>> word;
    int blank = 0;
    for (int x = 0; x <= screen.width(); ++x) {
        const bool ink = x < screen.width() && inked[std::size_t(x)];
        if (ink) {
            word = word ? std::pair(word->first, x) : std::pair(x, x);
            blank = 0;
        } else if (word && ++blank >= 3) {
            if (!best || distance(*word) < distance(*best))
                best = word;
            word.reset();
        }
    }
    return best;
}

// Inside the session, with TEST_OUTER_DISPLAY naming the display KWin draws in.
class WaylandKwin : public TestSupport::ChildSuite {
protected:
    void SetUp() override {
        ASSERT_TRUE(seat.isOpen()) << "no outer display";
        atspi_init();
        // Under a name of the test's own: the shipped program has the program's.
        windows = Platform::KWinScriptWindows::start(QDBusConnection::sessionBus(),
                                                     data.filePath(QStringLiteral("kwin/windows.js")),
                                                     QStringLiteral("orthova-windows-test"));
        ASSERT_TRUE(windows) << "no KWin on the session bus";
    }
    void TearDown() override {
        if (HasFailure())
            TestSupport::saveRender(seat.grab(), QStringLiteral("wayland-kwin/failure.png"));
    }

    std::optional<Platform::CompositorWindow> windowOf(pid_t pid) {
        for (const Platform::CompositorWindow &window : windows->windows())
            if (window.pid == pid)
                return window;
        return std::nullopt;
    }

    // The typo where the program would place it: the toolkit's window coordinates from the
    // origin of the window KWin reports.
    std::optional<QRectF> placedTypo(pid_t pid) {
        const std::optional<HostReading> reading = readHost(pid);
        const std::optional<QPointF> origin = reading ? windows->windowOrigin(pid, reading->toplevel) : std::nullopt;
        if (!origin)
            return std::nullopt;
        return reading->typo.translated(*origin);
    }

    // The placed typo against the glyphs on the screen: its ends within 2 px of their ink.
    void expectPlacedOnTheGlyphs(pid_t pid, const QString &what) {
        QImage screen;
        std::optional<QRectF> typo;
        std::optional<std::pair<int, int>> ink;
        const bool placed = waitFor(
            [&] {
                screen = seat.grab();
                typo = placedTypo(pid);
                ink = typo ? wordInkNear(screen, *typo) : std::nullopt;
                return ink && std::abs(ink->first - typo->left()) <= 2 && std::abs(ink->second - typo->right()) <= 2;
            },
            20000);
        TestSupport::saveRender(screen, QStringLiteral("wayland-kwin/%1.png").arg(what));
        ASSERT_TRUE(typo) << "the typo was never placed";
        ASSERT_TRUE(ink) << "no glyphs on the typo's line";
        EXPECT_TRUE(placed) << "typo placed from " << typo->left() << " to " << typo->right() << ", ink from "
                            << ink->first << " to " << ink->second;
    }

    TestSupport::NestedSeat seat{qEnvironmentVariable("TEST_OUTER_DISPLAY")};
    QTemporaryDir data;
    std::shared_ptr<Platform::KWinScriptWindows> windows;
};

TEST_F(WaylandKwin, PlacesEachNativeToolkitsTextOnItsGlyphs) {
    const QString headerBar = QStringLiteral("--client-side-decorations");
    const struct {
        const char *name;
        TextHostKind kind;
        QStringList arguments;
    } hosts[] = {{"gtk3", TextHostKind::gtk3, {}}, {"gtk3-header-bar", TextHostKind::gtk3, {headerBar}},
                 {"gtk4", TextHostKind::gtk4, {}}, {"gtk4-header-bar", TextHostKind::gtk4, {headerBar}},
                 {"qt6", TextHostKind::qt6, {}},   {"qt5", TextHostKind::qt5, {}}};
    for (const auto &[name, kind, arguments] : hosts) {
        SCOPED_TRACE(name);
        TestSupport::TextHostProcess host(kind);
        ASSERT_TRUE(host.start(QStringList{QStringLiteral("--wayland")} + arguments));
        host.send({{"command", "set-text"}, {"text", kwinText.toStdString()}});
        host.send({{"command", "focus"}});
        ASSERT_TRUE(waitFor([&] {
            const std::optional<Platform::CompositorWindow> focused = windows->focusedWindow();
            return focused && focused->pid == host.pid();
        })) << "KWin never reported the host in front";
        const std::optional<Platform::CompositorWindow> window = windowOf(host.pid());
        ASSERT_TRUE(window);
        EXPECT_FALSE(window->xwayland);
        ASSERT_NO_FATAL_FAILURE(expectPlacedOnTheGlyphs(host.pid(), QLatin1String(name)));
    }
}

// A window dragged by KWin's title bar is placed where it went.
TEST_F(WaylandKwin, FollowsAWindowDraggedElsewhere) {
    TestSupport::TextHostProcess host(TextHostKind::gtk4);
    ASSERT_TRUE(host.start({QStringLiteral("--wayland")}));
    host.send({{"command", "set-text"}, {"text", kwinText.toStdString()}});
    std::optional<Platform::CompositorWindow> before;
    ASSERT_TRUE(waitFor([&] { return (before = windowOf(host.pid())).has_value(); }));
    ASSERT_NO_FATAL_FAILURE(expectPlacedOnTheGlyphs(host.pid(), QStringLiteral("before-drag")));
    std::vector<QString> notices;
    QObject::connect(windows.get(), &Platform::KWinScriptWindows::noticed,
                     [&](int pid, const QString &, const QString &notice) {
                         if (pid == host.pid())
                             notices.push_back(notice);
                     });
    const QPoint titleBar(int(before->geometry.center().x()), int(before->geometry.top()) - 12);
    seat.drag(titleBar, titleBar + QPoint(-200, 120));
    ASSERT_TRUE(waitFor([&] {
        const std::optional<Platform::CompositorWindow> now = windowOf(host.pid());
        return now && now->geometry.topLeft() == before->geometry.topLeft() + QPointF(-200, 120);
    })) << "KWin never reported the window where it was dragged";
    EXPECT_FALSE(notices.empty());
    EXPECT_TRUE(std::ranges::all_of(notices, [](const QString &notice) { return notice == u"AXWindowMoved"; }));
    ASSERT_NO_FATAL_FAILURE(expectPlacedOnTheGlyphs(host.pid(), QStringLiteral("after-drag")));
}

// KWin gives ordinary clients no virtual keyboard: the paste's Control+V goes through the desktop
// portal's remote desktop session, with Debian's KDE portal running as Plasma starts it. A native
// GTK 4 window is in front, its editor holding a sentence with the caret at its end, and the
// user's own words are on the clipboard. The sessions' buses never start the portal by themselves
// (a GTK 4 window would, on its first question, and its KDE back end would outlive the session):
// this suite starts it.
class WaylandKwinPaste : public TestSupport::ChildSuite {
protected:
    void SetUp() override {
        ASSERT_TRUE(startPortal(kdePortal, QStringLiteral("org.freedesktop.impl.portal.desktop.kde"), kdeBackend));
        ASSERT_TRUE(startPortal(portal, QStringLiteral("org.freedesktop.portal.Desktop"), frontEnd));
        const std::shared_ptr<const Platform::Configuration> configuration = Platform::Configuration::shared();
        connection = Platform::WaylandConnection::open(configuration->waylandDisplay());
        ASSERT_TRUE(connection && windows);
        paste = Platform::DataControlPaste::create(connection, windows);
        ASSERT_TRUE(paste);
        ASSERT_TRUE(TestSupport::stageNativePaste(host, *windows))
            << "the host never came to the front with the user's words on the clipboard";
    }
    void TearDown() override {
        paste.reset();
        TestSupport::stopProcess(frontEnd);
        TestSupport::stopProcess(kdeBackend);
    }

    // Plasma's session names itself KDE, which picks the KDE portal's back end, and runs it as a
    // native client: its keyboard is KWin's fake input, which KWin grants it by its entry.
    bool startPortal(const QString &program, const QString &name, QProcess &process) {
        QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
        environment.insert(QStringLiteral("XDG_CURRENT_DESKTOP"), QStringLiteral("KDE"));
        environment.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("wayland"));
        process.setProcessEnvironment(environment);
        process.setProcessChannelMode(QProcess::ForwardedErrorChannel);
        process.setStandardOutputFile(QProcess::nullDevice());
        process.start(program, {});
        return waitFor([&] { return QDBusConnection::sessionBus().interface()->isServiceRegistered(name).value(); });
    }
    QString textOf() { return QString::fromStdString(host.send({{"command", "text"}}).value("text", "")); }

    QProcess kdeBackend;
    QProcess frontEnd;
    QTemporaryDir data;
    std::shared_ptr<Platform::KWinScriptWindows> windows = Platform::KWinScriptWindows::start(
        QDBusConnection::sessionBus(), data.filePath(QStringLiteral("kwin/windows.js")),
        QStringLiteral("orthova-windows-test"));
    std::shared_ptr<Platform::WaylandConnection> connection;
    std::shared_ptr<Platform::DataControlPaste> paste;
    TestSupport::TextHostProcess host{TextHostKind::gtk4};
};

// Pasted into the window in front once the portal granted the keyboard, and the clipboard holds
// the user's own again a second later.
TEST_F(WaylandKwinPaste, PastesThroughThePortalsKeyboardAndPutsTheClipboardBack) {
    const std::optional<std::int64_t> window = paste->nativeWindowInFront();
    ASSERT_TRUE(window);
    // The first paste asks the portal for its keyboard; until it answers, a paste touches nothing
    // and says the keys are being asked for.
    ASSERT_TRUE(waitFor([&] {
        return paste->paste(QStringLiteral(" Pasted."), *window) == Platform::ClipboardPaste::Outcome::pasted;
    })) << "the portal never granted a keyboard";
    EXPECT_TRUE(waitFor([&] { return textOf() == QStringLiteral("Ready. Pasted."); })) << textOf().toStdString();
    EXPECT_TRUE(waitFor([&] { return TestSupport::clipboardAsAnotherReadsIt() == TestSupport::userWords; }, 5000))
        << "the clipboard holds " << TestSupport::clipboardAsAnotherReadsIt().toStdString();
}

// The shipped program in the session, with KWin's windows seen through a script of the test's
// own: the road a user takes in each native host.
class WaylandKwinRoad : public TestSupport::ChildSuite {
protected:
    void SetUp() override {
        ASSERT_TRUE(seat.isOpen()) << "no outer display";
        ASSERT_TRUE(x11) << "no XWayland display";
        ASSERT_TRUE(windows) << "no KWin on the session bus";
        // The process's settings store stays in the folder of the case that opened it first: each
        // case writes its program's settings into its own.
        auto store = Platform::UserDefaults::open(Orthova::AppGroupDefaults::shared()->defaults().suiteName());
        ASSERT_TRUE(store) << store.error().description().toStdString();
        settings.emplace(Orthova::AppGroupDefaults::slot(),
                         std::make_shared<Orthova::AppGroupDefaults>(std::move(*store)));
        ASSERT_NO_FATAL_FAILURE(shipped.startBackend());
        ASSERT_NO_FATAL_FAILURE(shipped.configure(QStringLiteral("text-host"), QString()));
        Orthova::AppGroupDefaults::shared()->setEnabledApps(
            QStringList{QStringLiteral("text-host"), QStringLiteral("text-host-qt5"), QStringLiteral("text-host-gtk3"),
                        QStringLiteral("text-host-gtk4")});
    }
    void TearDown() override {
        if (!HasFailure())
            return;
        std::fprintf(stderr, "--- orthova's output ---\n%s\n", shipped.output().constData());
        road.save(seat.grab(), QStringLiteral("failure"));
    }

    TestSupport::NestedSeat seat{qEnvironmentVariable("TEST_OUTER_DISPLAY")};
    ShippedTest::ShippedProgram shipped;
    std::optional<Platform::ScopedService<Orthova::AppGroupDefaults>> settings;
    std::shared_ptr<Platform::XcbConnection> x11 = Platform::XcbConnection::open();
    QTemporaryDir data;
    std::shared_ptr<Platform::KWinScriptWindows> windows = Platform::KWinScriptWindows::start(
        QDBusConnection::sessionBus(), data.filePath(QStringLiteral("kwin/windows.js")),
        QStringLiteral("orthova-windows-test"));
    ShippedTest::NativeHostRoad road{QStringLiteral("wayland-kwin"),
                                     seat,
                                     shipped,
                                     *x11,
                                     *windows,
                                     [this] { return seat.grab(); },
                                     [this](const QString &text) { return seat.type(text); }};
};

TEST_F(WaylandKwinRoad, UnderlinesOnTheGlyphsOpensTheCardAndLetsClicksBesideThroughInNativeHosts) {
    ASSERT_NO_FATAL_FAILURE(shipped.start());
    const ShippedTest::NativeHost hosts[] = {
        {"road-gtk3", TextHostKind::gtk3, true},         {"road-gtk4", TextHostKind::gtk4, true},
        {"road-qt6", TextHostKind::qt6, true},           {"road-qt5", TextHostKind::qt5, true},
        {"road-xwayland-qt6", TextHostKind::qt6, false},
    };
    for (const ShippedTest::NativeHost &each : hosts) {
        SCOPED_TRACE(each.name);
        road.follow(each);
        ASSERT_EQ(shipped.program.state(), QProcess::Running) << "orthova ended";
    }
    EXPECT_EQ(shipped.output().count("showWaylandSessionNotice()"), 0) << "native windows are followed here";
}

bool programsScriptLoaded() {
    QDBusMessage call =
        QDBusMessage::createMethodCall(QStringLiteral("org.kde.KWin"), QStringLiteral("/Scripting"),
                                       QStringLiteral("org.kde.kwin.Scripting"), QStringLiteral("isScriptLoaded"));
    call << QString::fromLatin1(Platform::KWinScriptWindows::programsScriptName);
    const QDBusMessage answer = QDBusConnection::sessionBus().call(call);
    return answer.type() == QDBusMessage::ReplyMessage && answer.arguments().value(0).toBool();
}

// A quit from the popover's menu and a SIGTERM both leave KWin without the program's script.
TEST_F(WaylandKwinRoad, TheProgramsKWinScriptLeavesAtQuitFromTheMenuAndAtSigterm) {
    // A script left by the case before is the program's to replace: its own word counts.
    const auto loadedItsScript = [&](int times) {
        return [&, times] { return shipped.output().count("our script runs in KWin") >= times; };
    };
    ASSERT_NO_FATAL_FAILURE(shipped.start());
    ASSERT_TRUE(waitFor(loadedItsScript(1), 30000)) << "the program never loaded its script";
    ASSERT_TRUE(programsScriptLoaded());
    shipped.program.terminate();
    ASSERT_TRUE(shipped.program.waitForFinished(30000)) << "orthova did not end on SIGTERM";
    EXPECT_EQ(shipped.program.exitStatus(), QProcess::NormalExit);
    // KWin lets a script go on its next turn.
    EXPECT_TRUE(waitFor([] { return !programsScriptLoaded(); })) << "the script stayed after SIGTERM";

    ASSERT_NO_FATAL_FAILURE(shipped.start());
    ASSERT_TRUE(waitFor(loadedItsScript(2), 30000)) << "the program never loaded its script again";
    ASSERT_TRUE(programsScriptLoaded());
    const pid_t pid = pid_t(shipped.program.processId());
    // No tray runs here: the program's own 28 × 28 button opens the popover.
    const std::optional<QRectF> button = shipped.popoverButton(*x11);
    ASSERT_TRUE(button) << "no button for the popover";
    AccessibleControls::ShownObjects shown(pid);
    // A first click may only give the program's windows the focus.
    std::optional<QRect> more;
    for (int clicks = 0; clicks < 3 && !more; ++clicks) {
        seat.click(button->center().toPoint());
        waitFor([&] { return (more = shown.rectOf(QStringLiteral("More options"))).has_value(); }, 5000);
    }
    ASSERT_TRUE(more) << "the popover did not open";
    seat.click(more->center());
    // The menu's last item, at its foot once the menu keeps its place: its items tell no place.
    std::optional<QRect> menu;
    ASSERT_TRUE(waitFor([&] {
        const std::optional<QRect> now = shown.shows(QStringLiteral("Quit Orthova")) ? shown.menuRect() : std::nullopt;
        return now && std::exchange(menu, now) == now;
    })) << "no menu";
    seat.click(QPoint(menu->center().x(), menu->bottom() - 12));
    const QString question = QStringLiteral("Do you really want to quit?");
    ASSERT_TRUE(
        waitFor([&] { return AccessibleControls::pressIn(pid, question, QStringLiteral("Quit Orthova")); }, 20000))
        << "no quit alert";
    ASSERT_TRUE(shipped.program.waitForFinished(30000)) << "orthova did not end from its menu";
    EXPECT_EQ(shipped.program.exitCode(), 0);
    EXPECT_TRUE(waitFor([] { return !programsScriptLoaded(); })) << "the script stayed after the menu's quit";
}

}  // namespace
}  // namespace kwinSession
