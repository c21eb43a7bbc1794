// The shipped program on GNOME Shell's Wayland session, nested in a private Xvfb, with the
// program's Shell extension installed into the session's home and enabled as the shell starts:
// native GTK 4, GTK 3 and Qt 6 hosts are underlined under their glyphs from the windows' places
// the extension tells, a dragged window takes its underline and the widget along, clicks beside
// the underline and between two underlines on one line reach the host, one into the host or
// Escape closes the popover, and the extension answers no other process; a host whose
// accessibility only reads gets the fix pasted through the desktop portal's keyboard. Last, a
// first run without the extension installs it for the next login.
#include "AccessibleControls.h"
#include "Platform/Accessibility/GnomeShell/ShellExtensionWindows.h"
#include "Platform/UserDefaults/UserDefaults.h"
#include "Platform/Workspace/GnomeShell/ShellExtension.h"
#include "Platform/X11/XcbConnection.h"
#include "ShippedProgram.h"
#include "support/ChildProcess.h"
#include "support/ChildSuite.h"
#include "support/DesktopSession.h"
#include "support/NestedCompositor.h"
#include "support/ScopedEnvironmentVariable.h"
#include "support/TextHostProcess.h"
#include "support/ViewRender.h"
#include "support/WaitFor.h"

#include <QDBusConnection>
#include <QDBusConnectionInterface>
#include <QDBusMessage>
#include <QDBusVariant>
#include <QFileInfo>
#include <QRegularExpression>

#include <atspi/atspi.h>
#include <gtest/gtest.h>

#include <cstdio>
#include <cstring>
#include <functional>
#include <map>

using namespace ShippedTest;
using Platform::ShellExtensionWindows;
namespace ShellExtension = Platform::ShellExtension;
using TestSupport::TextHostKind;
using TestSupport::waitFor;
using TestSupport::WaylandCompositor;

namespace {
// Apart from the other sessions' helpers, which a unity build compiles beside these.
namespace onGnome {

// The variant the installed shell loads, from `gnome-shell --version` ("GNOME Shell 43.9").
std::optional<ShellExtension::Variant> installedShellsVariant() {
    QProcess shell;
    shell.start(QStringLiteral("gnome-shell"), {QStringLiteral("--version")});
    if (!shell.waitForFinished(30000))
        return std::nullopt;
    return ShellExtension::variantFor(QString::fromUtf8(shell.readAll()).trimmed().section(u' ', -1));
}

TEST(WaylandGnomeRun, RunsTheShippedProgramBesideNativeHostsThoseThatStallAmongThemWithTheShellExtension) {
    if (!TestSupport::requireWaylandSessionPrograms(WaylandCompositor::gnomeShell))
        return;
    const std::optional<ShellExtension::Variant> variant = installedShellsVariant();
    ASSERT_TRUE(variant) << "a GNOME Shell the extension does not know";
    // The program as the shell's process list has it, links resolved.
    const QString program = QFileInfo(ShippedTest::builtProgram("orthova")).canonicalFilePath();
    EXPECT_EQ(TestSupport::runSuiteInWaylandSession(
                  QStringLiteral("WaylandGnome"), 300000, WaylandCompositor::gnomeShell,
                  [&](TestSupport::NestedCompositor &shell) {
                      EXPECT_TRUE(ShellExtension::install(shell.dataHome(), *variant, program));
                      shell.enableShellExtensions({QLatin1String(ShellExtension::uuid)});
                  }),
              0);
}

const QString typoText = QStringLiteral("This is a tset of it.");
const QString fixedText = QStringLiteral("This is a test of it.");

// What the screen shows darker than the page: text.
bool isInk(QRgb pixel) { return qGray(pixel) < 140; }

// The underlines on the screen: thin strips of the colour (the program's widget shows the colour
// too, as a disc), each as its bounding box.
QList<QRect> stripsOf(const QImage &screen, QRgb colour) {
    QList<QRect> strips;
    QImage seen(screen.size(), QImage::Format_Mono);
    seen.fill(0);
    for (int y = 0; y < screen.height(); ++y)
        for (int x = 0; x < screen.width(); ++x) {
            if (seen.pixelIndex(x, y) || screen.pixel(x, y) != colour)
                continue;
            QRect box;
            std::vector<QPoint> todo{{x, y}};
            seen.setPixel(x, y, 1);
            while (!todo.empty()) {
                const QPoint at = todo.back();
                todo.pop_back();
                box |= QRect(at, QSize(1, 1));
                for (const QPoint step : {QPoint(1, 0), QPoint(-1, 0), QPoint(0, 1), QPoint(0, -1)}) {
                    const QPoint next = at + step;
                    if (screen.rect().contains(next) && !seen.pixelIndex(next) && screen.pixel(next) == colour) {
                        seen.setPixel(next, 1);
                        todo.push_back(next);
                    }
                }
            }
            if (box.height() <= 4 && box.width() >= 6)
                strips.append(box);
        }
    return strips;
}

// The glyphs right above an underline: the run of ink columns over its middle, letters no more
// than two blank columns apart, words further.
std::optional<std::pair<int, int>> wordAbove(const QImage &screen, const QRect &underline) {
    const int top = std::max(0, underline.top() - 16);
    const auto inkAt = [&](int x) {
        if (x < 0 || x >= screen.width())
            return false;
        for (int y = top; y < underline.top() - 1; ++y)
            if (isInk(screen.pixel(x, y)))
                return true;
        return false;
    };
    const auto edge = [&](int from, int step) {
        int last = from;
        for (int x = from, blank = 0; blank <= 2 && std::abs(x - from) < 200; x += step) {
            blank = inkAt(x) ? 0 : blank + 1;
            if (blank == 0)
                last = x;
        }
        return last;
    };
    const int middle = underline.center().x();
    // A letter may leave the very middle blank.
    for (const int from : {middle, middle - 1, middle + 1, middle - 2, middle + 2})
        if (inkAt(from))
            return std::pair(edge(from, -1), edge(from, 1));
    return std::nullopt;
}

// The one underline's ends within 2 px of its glyphs'.
bool onGlyphs(const QList<QRect> &strips, const std::optional<std::pair<int, int>> &word) {
    return strips.size() == 1 && word && std::abs(strips.front().left() - word->first) <= 2 &&
           std::abs(strips.front().right() - word->second) <= 2;
}

// Inside the session, with TEST_OUTER_DISPLAY naming the display GNOME Shell draws in.
class WaylandGnome : public TestSupport::ChildSuite {
protected:
    void SetUp() override {
        ASSERT_TRUE(seat.isOpen()) << "no outer display";
        // Enabled as the shell started, the service is on the bus.
        const QDBusConnection bus = QDBusConnection::sessionBus();
        ASSERT_TRUE(waitFor([&] {
            return bus.interface()->isServiceRegistered(QLatin1String(ShellExtension::serviceName)).value();
        })) << "the extension's service never appeared";
        // The process's settings store stays in the folder of the case that opened it first: each
        // case writes its program's settings into its own.
        auto store = Platform::UserDefaults::open(Orthova::AppGroupDefaults::shared()->defaults().suiteName());
        ASSERT_TRUE(store) << store.error().description().toStdString();
        settings.emplace(Orthova::AppGroupDefaults::slot(),
                         std::make_shared<Orthova::AppGroupDefaults>(std::move(*store)));
    }

    void TearDown() override {
        if (!HasFailure())
            return;
        std::fprintf(stderr, "--- orthova's output ---\n%s\n", shipped.output().constData());
        QFile log(qEnvironmentVariable("TEST_COMPOSITOR_LOG"));
        if (log.open(QIODevice::ReadOnly))
            std::fprintf(stderr, "--- GNOME Shell's output ---\n%s\n", log.readAll().right(6000).constData());
        save(seat.grab(), "failure");
    }

    void save(const QImage &screen, const QString &what) {
        TestSupport::saveRender(screen, QStringLiteral("wayland-gnome/%1.png").arg(what));
    }

    // A click on the underlined word reaches the program, though XWayland sees no pointer over a
    // native window, and opens the card: where its replacement shows, saved as `what`.
    std::optional<QPoint> openCard(const QRect &underline, const QString &what) {
        if (!x11) {
            ADD_FAILURE() << "no XWayland display";
            return std::nullopt;
        }
        const std::set<uint32_t> shownBefore = shipped.windows(*x11);
        const qsizetype clicksBefore = shipped.output().count("🔔 click host=");
        seat.click(underline.center() - QPoint(0, 4));
        EXPECT_TRUE(waitFor([&] { return shipped.output().count("🔔 click host=") > clicksBefore; }))
            << "the click on the underline never reached the program";
        QImage screen;
        std::optional<QPoint> replacement;
        EXPECT_TRUE(waitFor(
            [&] {
                screen = seat.grab();
                for (const uint32_t window : shipped.windows(*x11)) {
                    const std::optional<QRectF> frame =
                        shownBefore.contains(window) ? std::nullopt : x11->frameOf(window);
                    if (frame && !frame->isEmpty())
                        replacement = firstPixelOf(screen, frame->toAlignedRect(), replacementColours());
                    if (replacement)
                        return true;
                }
                return false;
            },
            20000))
            << "no card over the underline";
        save(screen, what);
        return replacement;
    }

    static QString textOf(TestSupport::TextHostProcess &host) {
        return QString::fromStdString(host.send({{"command", "text"}}).value("text", ""));
    }
    static int caretOf(TestSupport::TextHostProcess &host) {
        return host.send({{"command", "text"}}).value("caret", -1);
    }

    TestSupport::NestedSeat seat{qEnvironmentVariable("TEST_OUTER_DISPLAY")};
    ShippedProgram shipped;
    std::shared_ptr<Platform::XcbConnection> x11 = Platform::XcbConnection::open();
    std::optional<Platform::ScopedService<Orthova::AppGroupDefaults>> settings;
};
TESTSUPPORT_CHILD_CASES("WaylandGnome.*");

// Any other process is refused, whatever it asks, and believes nothing then.
TEST_F(WaylandGnome, TheExtensionRefusesEveryOtherProcess) {
    const QDBusConnection bus = QDBusConnection::sessionBus();
    const auto call = [&](const char *method, const QVariantList &arguments) {
        QDBusMessage message = QDBusMessage::createMethodCall(
            QLatin1String(ShellExtension::serviceName), QLatin1String(ShellExtension::servicePath),
            QLatin1String(ShellExtension::serviceInterface), QLatin1String(method));
        message.setArguments(arguments);
        return bus.call(message, QDBus::Block, 10000);
    };
    for (const auto &[method, arguments] :
         {std::pair("GetWindows", QVariantList()), std::pair("GetPointer", QVariantList()),
          std::pair("GetClipboard", QVariantList()), std::pair("SetClipboard", QVariantList{QStringLiteral("x")})}) {
        const QDBusMessage reply = call(method, arguments);
        EXPECT_EQ(reply.type(), QDBusMessage::ErrorMessage) << method;
        EXPECT_EQ(reply.errorName(), QStringLiteral("org.freedesktop.DBus.Error.AccessDenied"))
            << method << ": " << reply.errorMessage().toStdString();
    }
    // An argument of the wrong type is refused before anything else.
    EXPECT_EQ(call("SetClipboard", {42}).errorName(), QStringLiteral("org.freedesktop.DBus.Error.InvalidArgs"));
    ShellExtensionWindows windows;
    EXPECT_EQ(windows.windows(), std::nullopt);
    EXPECT_TRUE(windows.lastFailure().contains(u"AccessDenied")) << windows.lastFailure().toStdString();
}

// Each native host in turn, the program running throughout: the typo underlined under its
// glyphs, and a click beside the underline reaching the host.
TEST_F(WaylandGnome, NativeHostsAreUnderlinedUnderTheirGlyphs) {
    ASSERT_NO_FATAL_FAILURE(shipped.startBackend());
    ASSERT_NO_FATAL_FAILURE(shipped.configure(QStringLiteral("text-host"), QString()));
    // A native host is known by its executable's name.
    Orthova::AppGroupDefaults::shared()->setEnabledApps(
        QStringList{QStringLiteral("text-host"), QStringLiteral("text-host-gtk3"), QStringLiteral("text-host-gtk4")});
    for (const TextHostKind kind : {TextHostKind::qt6, TextHostKind::gtk4, TextHostKind::gtk3}) {
        const std::string name = TestSupport::textHostKindName(kind);
        SCOPED_TRACE(name);
        {
            TestSupport::TextHostProcess host(kind);
            ASSERT_TRUE(host.start({QStringLiteral("--wayland")}));
            // The first is in front before the program starts, as after a login; the others come
            // while it runs.
            if (shipped.program.state() == QProcess::NotRunning) {
                ASSERT_NO_FATAL_FAILURE(shipped.start());
            }
            // In front as the shell tells the program, then typed into as a user would.
            const QByteArray inFront = "native Wayland application " +
                                       QFileInfo(TestSupport::TextHostProcess::program(kind)).fileName().toUtf8() +
                                       " in front";
            ASSERT_TRUE(waitFor([&] { return shipped.output().contains(inFront); }, 30000))
                << "the program never saw the host come to the front";
            host.send({{"command", "focus"}});
            ASSERT_TRUE(seat.type(typoText));
            ASSERT_TRUE(waitFor([&] { return textOf(host) == typoText; }, 30000)) << textOf(host).toStdString();
            QImage screen;
            QList<QRect> strips;
            std::optional<std::pair<int, int>> word;
            // One underline, with glyphs above it, and (`onGlyphs`) its ends within 2 px of theirs.
            const auto underlinedOnGlyphs = [&](const std::function<bool(const QRect &)> &where) {
                return waitFor(
                    [&] {
                        screen = seat.grab();
                        strips = stripsOf(screen, spellingColour());
                        word = strips.size() == 1 && where(strips.front()) ? wordAbove(screen, strips.front())
                                                                           : std::nullopt;
                        return onGlyphs(strips, word) || shipped.program.state() == QProcess::NotRunning;
                    },
                    60000);
            };
            const auto expectOnGlyphs = [&] {
                EXPECT_TRUE(onGlyphs(strips, word))
                    << "underline from " << strips.front().left() << " to " << strips.front().right() << ", ink from "
                    << word->first << " to " << word->second;
            };
            underlinedOnGlyphs([](const QRect &) { return true; });
            save(screen, QString::fromStdString(name).toLower() + QStringLiteral("-underline"));
            ASSERT_TRUE(word) << strips.size() << " underlines, none under glyphs";
            expectOnGlyphs();
            QRect underline = strips.front();

            // Dragged elsewhere (by any part of it, Super held, as GNOME allows), the window takes
            // its underline along, though the text is unchanged and so not checked again.
            if (kind == TextHostKind::gtk4) {
                ASSERT_TRUE(x11) << "no XWayland display";
                const QPoint offset(160, 90);
                const QRect before = underline;
                // The program's small windows, not as low as the one over an underlined word: its
                // widget beside the field (and its status icon).
                const auto smallWindows = [&] {
                    std::map<uint32_t, QRectF> frames;
                    for (const uint32_t window : shipped.windows(*x11))
                        if (const std::optional<QRectF> frame = x11->frameOf(window);
                            frame && frame->width() <= 120 && frame->height() >= 24 && frame->height() <= 48)
                            frames.emplace(window, *frame);
                    return frames;
                };
                const std::map<uint32_t, QRectF> widgetsBefore = smallWindows();
                ASSERT_FALSE(widgetsBefore.empty()) << "no widget beside the field";
                seat.drag(before.center() + QPoint(0, 40), before.center() + QPoint(0, 40) + offset, "super");
                underlinedOnGlyphs([&](const QRect &now) { return now.topLeft() != before.topLeft(); });
                save(screen, QStringLiteral("gtk4-dragged"));
                ASSERT_TRUE(word) << "after the drag: " << strips.size() << " underlines, none moved under glyphs";
                expectOnGlyphs();
                underline = strips.front();
                // The glyphs under it tell how far the window went: GNOME Shell 48 starts a move
                // only some pixels into the drag.
                const QPoint moved = underline.topLeft() - before.topLeft();
                EXPECT_LE((moved - offset).manhattanLength(), 40)
                    << "the underline moved to " << underline.left() << "," << underline.top();
                // And the widget with it, though no check ran since.
                EXPECT_TRUE(waitFor([&] {
                    const std::map<uint32_t, QRectF> now = smallWindows();
                    return std::ranges::any_of(widgetsBefore, [&](const auto &was) {
                        const auto widget = now.find(was.first);
                        return widget != now.end() &&
                               (widget->second.topLeft() - was.second.topLeft() - moved).manhattanLength() <= 2;
                    });
                })) << "the widget stayed where the window was";
            }

            // A click past the sentence's end, beside the underline, reaches the host.
            host.send({{"command", "select"}, {"start", 0}, {"end", 0}});
            seat.click(QPoint(word->second + 80, underline.top() - 6));
            EXPECT_TRUE(waitFor([&] { return caretOf(host) == typoText.size(); }))
                << "the click beside the underline never reached the host: its caret is at " << caretOf(host);

            const std::optional<QPoint> replacement =
                openCard(underline, QString::fromStdString(name).toLower() + QStringLiteral("-card"));
            EXPECT_EQ(textOf(host), typoText) << "the card changed the host's text";
            // Its replacement fixes the word, through accessibility: XWayland's keys never reach
            // a native window.
            ASSERT_TRUE(replacement);
            seat.click(*replacement);
            EXPECT_TRUE(waitFor([&] { return textOf(host) == fixedText; }, 30000)) << textOf(host).toStdString();
            // And its underline goes.
            EXPECT_TRUE(waitFor([&] {
                screen = seat.grab();
                return stripsOf(screen, spellingColour()).isEmpty();
            })) << "the fixed word stayed underlined";
            save(screen, QString::fromStdString(name).toLower() + QStringLiteral("-fixed"));
        }
        // Its underline goes with it.
        EXPECT_TRUE(waitFor([&] { return stripsOf(seat.grab(), spellingColour()).isEmpty(); }))
            << "an underline stayed after the host closed";
    }
    ASSERT_EQ(shipped.program.state(), QProcess::Running) << "orthova ended";
    EXPECT_FALSE(shipped.output().contains("cannot be placed on the screen"));
    // Nor is the user told that native applications are left alone.
    EXPECT_FALSE(shipped.output().contains("showWaylandSessionNotice()"));
}

// Two typos on one line of a native host: a click on the plain words between their underlines
// reaches the host, though the program's overlays span both; and with the popover open, that
// click closes it on its way to the host, as Escape does.
TEST_F(WaylandGnome, AClickBetweenUnderlinesReachesTheNativeHostAndClosesThePopover) {
    ASSERT_NO_FATAL_FAILURE(shipped.startBackend());
    ASSERT_NO_FATAL_FAILURE(shipped.configure(QStringLiteral("text-host-gtk4"), QString()));
    TestSupport::TextHostProcess host(TextHostKind::gtk4);
    ASSERT_TRUE(host.start({QStringLiteral("--wayland")}));
    ASSERT_NO_FATAL_FAILURE(shipped.start());
    ASSERT_TRUE(
        waitFor([&] { return shipped.output().contains("native Wayland application text-host-gtk4 in front"); }, 30000))
        << "the program never saw the host come to the front";
    host.send({{"command", "focus"}});
    const QString text = QStringLiteral("This tset is only a tset.");
    ASSERT_TRUE(seat.type(text));
    ASSERT_TRUE(waitFor([&] { return textOf(host) == text; }, 30000)) << textOf(host).toStdString();
    QImage screen;
    QList<QRect> strips;
    ASSERT_TRUE(waitFor(
        [&] {
            screen = seat.grab();
            strips = stripsOf(screen, spellingColour());
            return strips.size() == 2 && strips[0].top() == strips[1].top();
        },
        60000))
        << strips.size() << " underlines, not two on one line";
    save(screen, QStringLiteral("between-underlines"));
    std::ranges::sort(strips, {}, &QRect::left);
    host.send({{"command", "select"}, {"start", 0}, {"end", 0}});
    // Over "only", in the middle of the gap.
    const QPoint between((strips[0].right() + strips[1].left()) / 2, strips[0].top() - 6);
    const int firstEnd = int(text.indexOf(u"tset")) + 4;
    const int secondStart = int(text.lastIndexOf(u"tset"));
    const auto caretBetween = [&] {
        const int caret = caretOf(host);
        return caret > firstEnd && caret < secondStart;
    };
    seat.click(between);
    EXPECT_TRUE(waitFor(caretBetween)) << "the click between the underlines never reached the host: its caret is at "
                                       << caretOf(host);

    // No tray runs here: the program's own 28 × 28 button opens the popover.
    ASSERT_TRUE(x11) << "no XWayland display";
    const std::optional<QRectF> button = shipped.popoverButton(*x11);
    ASSERT_TRUE(button) << "no button for the popover";
    AccessibleControls::ShownObjects shown(pid_t(shipped.program.processId()));
    const QString inPopover = QStringLiteral("More options");
    // Each opening logged, the program's output read that far.
    const auto openings = [&] { return shipped.output().count("Event: opened_menubar_popover"); };
    qsizetype opened = 0;
    const auto openPopover = [&] {
        seat.click(button->center().toPoint());
        ++opened;
        return waitFor([&] { return shown.shows(inPopover) && openings() >= opened; });
    };
    ASSERT_TRUE(openPopover()) << "the popover did not open";
    host.send({{"command", "select"}, {"start", 0}, {"end", 0}});
    seat.click(between);
    EXPECT_TRUE(waitFor([&] { return !shown.shows(inPopover); })) << "a click into the host left the popover open";
    EXPECT_TRUE(waitFor(caretBetween)) << "the click that closed the popover never reached the host";

    ASSERT_TRUE(openPopover()) << "the popover did not open again";
    seat.pressKey("Escape");
    EXPECT_TRUE(waitFor([&] { return !shown.shows(inPopover); })) << "Escape left the popover open";
    EXPECT_EQ(textOf(host), text);
    // The first click after Escape opens it though the focus it had is told gone only a moment
    // later; a click on the button while it is open only closes it.
    ASSERT_TRUE(openPopover()) << "the popover did not open a third time";
    seat.click(button->center().toPoint());
    EXPECT_TRUE(waitFor([&] { return !shown.shows(inPopover); })) << "a click on the button left the popover open";
    EXPECT_EQ(openings(), opened) << "the click opened it again";
}

// A native host busy for a moment (loading a file) lets the program's question about the focus
// it just moved time out: once it answers again, what the user types there is underlined as in
// any other host, though the host told of no focus since.
TEST_F(WaylandGnome, AHostThatStalledAsItsFocusMovedIsCheckedOnceItAnswers) {
    ASSERT_NO_FATAL_FAILURE(shipped.startBackend());
    ASSERT_NO_FATAL_FAILURE(shipped.configure(QStringLiteral("text-host-gtk4"), QString()));
    TestSupport::TextHostProcess host(TextHostKind::gtk4);
    ASSERT_TRUE(host.start({QStringLiteral("--wayland")}));
    ASSERT_NO_FATAL_FAILURE(shipped.start());
    ASSERT_TRUE(
        waitFor([&] { return shipped.output().contains("native Wayland application text-host-gtk4 in front"); }, 30000))
        << "the program never saw the host come to the front";
    // Followed in its one-line field (GTK 4 tells no place of an entry's words, so its typo is
    // checked and counted, not underlined).
    host.send({{"command", "focus"}, {"field", "Field"}});
    ASSERT_TRUE(seat.type(QStringLiteral("A tset.")));
    ASSERT_TRUE(waitFor([&] { return shipped.output().contains("proposals for the text A tset."); }, 60000))
        << "the host's field was never checked";
    // The focus moves to its editor, and the host stops answering right after it told so.
    host.post({{"command", "focus"}});
    host.post({{"command", "hang"}, {"ms", 3000}});
    // The program's question times out, or its answers came so slowly that it stops asking.
    const QByteArray pid = "pid " + QByteArray::number(host.pid());
    ASSERT_TRUE(waitFor(
        [&] {
            const QByteArray output = shipped.output();
            return output.contains(pid + " did not answer in time") || output.contains(pid + " answers so slowly");
        },
        30000))
        << "the host never kept the program waiting";
    ASSERT_TRUE(seat.type(typoText));
    ASSERT_TRUE(waitFor([&] { return textOf(host) == typoText; }, 30000)) << textOf(host).toStdString();
    QImage screen;
    EXPECT_TRUE(waitFor(
        [&] {
            screen = seat.grab();
            return stripsOf(screen, spellingColour()).size() == 1;
        },
        60000))
        << "the host that stalled was never checked again";
    save(screen, QStringLiteral("stalled-host"));
}

const QString portalFrontEnd = QStringLiteral("/usr/libexec/xdg-desktop-portal");
const QString portalGnomeBackEnd = QStringLiteral("/usr/libexec/xdg-desktop-portal-gnome");

// The desktop portal as a GNOME login starts it, its GNOME back end first: the sessions' buses
// start neither by themselves. Both stop with the object.
class GnomePortal {
public:
    ~GnomePortal() {
        TestSupport::stopProcess(m_frontEnd);
        TestSupport::stopProcess(m_backEnd);
    }
    bool start() {
        return start(m_backEnd, portalGnomeBackEnd, QStringLiteral("org.freedesktop.impl.portal.desktop.gnome")) &&
               start(m_frontEnd, portalFrontEnd, QStringLiteral("org.freedesktop.portal.Desktop"));
    }
    // The back end shows the portal's dialogs.
    pid_t dialogsProcess() const { return pid_t(m_backEnd.processId()); }

private:
    // The session's desktop picks the back end.
    static bool start(QProcess &process, const QString &program, const QString &name) {
        QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
        environment.insert(QStringLiteral("XDG_CURRENT_DESKTOP"), QStringLiteral("GNOME"));
        process.setProcessEnvironment(environment);
        process.setProcessChannelMode(QProcess::ForwardedErrorChannel);
        process.setStandardOutputFile(QProcess::nullDevice());
        process.start(program, {});
        return waitFor([&] { return QDBusConnection::sessionBus().interface()->isServiceRegistered(name).value(); });
    }

    QProcess m_backEnd;
    QProcess m_frontEnd;
};

// The portal's version of its remote desktop interface (1 where it does not say).
uint remoteDesktopVersion() {
    QDBusMessage get = QDBusMessage::createMethodCall(
        QStringLiteral("org.freedesktop.portal.Desktop"), QStringLiteral("/org/freedesktop/portal/desktop"),
        QStringLiteral("org.freedesktop.DBus.Properties"), QStringLiteral("Get"));
    get << QStringLiteral("org.freedesktop.portal.RemoteDesktop") << QStringLiteral("version");
    const QDBusMessage reply = QDBusConnection::sessionBus().call(get, QDBus::Block, 10000);
    const uint version = reply.arguments().value(0).value<QDBusVariant>().variant().toUInt();
    return version == 0 ? 1 : version;
}

// Whether an object of that process's windows, as accessibility tells them, has those states
// (and a name holding `name`, where given: GTK 4.8 names a button "_Share Share").
bool holdsObject(pid_t pid, const std::vector<AtspiStateType> &wanted, const char *name = nullptr) {
    const auto matches = [&](AtspiAccessible *object) {
        AtspiStateSet *states = atspi_accessible_get_state_set(object);
        bool all = states != nullptr;
        for (const AtspiStateType state : wanted)
            all = all && atspi_state_set_contains(states, state);
        if (states)
            g_object_unref(states);
        if (all && name) {
            gchar *own = atspi_accessible_get_name(object, nullptr);
            all = own && std::strstr(own, name) != nullptr;
            g_free(own);
        }
        return all;
    };
    const auto below = [&](const auto &self, AtspiAccessible *object, int depth) -> bool {
        if (matches(object))
            return true;
        const int children = depth < 20 ? atspi_accessible_get_child_count(object, nullptr) : 0;
        for (int index = 0; index < children; ++index) {
            AtspiAccessible *child = atspi_accessible_get_child_at_index(object, index, nullptr);
            const bool found = child && self(self, child, depth + 1);
            if (child)
                g_object_unref(child);
            if (found)
                return true;
        }
        return false;
    };
    AtspiAccessible *desktop = atspi_get_desktop(0);
    bool found = false;
    for (int index = 0, count = atspi_accessible_get_child_count(desktop, nullptr); index < count && !found; ++index) {
        AtspiAccessible *application = atspi_accessible_get_child_at_index(desktop, index, nullptr);
        if (application && pid_t(atspi_accessible_get_process_id(application, nullptr)) == pid)
            found = below(below, application, 0);
        if (application)
            g_object_unref(application);
    }
    g_object_unref(desktop);
    return found;
}

// A host whose accessibility only reads (a Qt editor that gives no EditableText) takes the card's
// fix as a paste: the fix on the shell's clipboard through the extension, and Control+V through
// the desktop portal's remote desktop keyboard, which the user grants in the portal's dialog as
// the first fix needs it; a second later the clipboard holds the user's own words again.
TEST_F(WaylandGnome, PastesTheFixWhereTheHostsAccessibilityOnlyReadsAndPutsTheClipboardBack) {
    if (!QFileInfo(portalFrontEnd).isExecutable() || !QFileInfo(portalGnomeBackEnd).isExecutable()) {
        // scripts/install-deps brings them: in CI the paste is always tried.
        const char *missing =
            "no desktop portal with its GNOME back end (xdg-desktop-portal, "
            "xdg-desktop-portal-gnome): the paste through it is not tried";
        if (qEnvironmentVariable("CI") == u"true")
            FAIL() << missing;
        GTEST_SKIP() << missing;
    }
    atspi_init();
    GnomePortal portal;
    ASSERT_TRUE(portal.start()) << "the desktop portal did not start";
    ASSERT_NO_FATAL_FAILURE(shipped.startBackend());
    ASSERT_NO_FATAL_FAILURE(shipped.configure(QStringLiteral("text-host"), QString()));
    ASSERT_NO_FATAL_FAILURE(shipped.start());
    TestSupport::TextHostProcess host(TextHostKind::qt6);
    ASSERT_TRUE(host.start({QStringLiteral("--wayland"), QStringLiteral("--no-editable-text")}));
    ASSERT_TRUE(
        waitFor([&] { return shipped.output().contains("native Wayland application text-host in front"); }, 30000))
        << "the program never saw the host come to the front";
    host.send({{"command", "focus"}});
    // The host takes the keyboard a moment after the shell tells it is in front: a key reaches it.
    ASSERT_TRUE(waitFor(
        [&] {
            host.send({{"command", "set-text"}, {"text", ""}});
            return seat.type(QStringLiteral("x")) && waitFor([&] { return !textOf(host).isEmpty(); }, 2000);
        },
        30000))
        << "the host never took the keyboard";
    // The user's own words copied in the host. Not pasted to see them: Qt 6.4's editor ended
    // (in insertFromMimeData) on a Control+V that came as the clipboard changed.
    const QString userWords = QStringLiteral("the user's own words");
    const auto copy = [&] {
        host.send({{"command", "set-text"}, {"text", userWords.toStdString()}});
        host.send({{"command", "select"}, {"start", 0}, {"end", userWords.size()}});
        seat.pressKey("ctrl+c");
        // A Control the shell had not yet pressed would have typed the C over the words.
        return !waitFor([&] { return textOf(host) != userWords; }, 500);
    };
    ASSERT_TRUE(waitFor(copy, 20000)) << "the host took the copy as typing: " << textOf(host).toStdString();

    host.send({{"command", "set-text"}, {"text", ""}});
    ASSERT_TRUE(seat.type(typoText));
    ASSERT_TRUE(waitFor([&] { return textOf(host) == typoText; }, 30000)) << textOf(host).toStdString();
    QList<QRect> strips;
    ASSERT_TRUE(waitFor([&] { return (strips = stripsOf(seat.grab(), spellingColour())).size() == 1; }, 60000))
        << strips.size() << " underlines";
    const std::optional<QPoint> replacement = openCard(strips.front(), QStringLiteral("paste-card"));
    ASSERT_TRUE(replacement);
    EXPECT_FALSE(shipped.output().contains("asking the portal for a keyboard")) << "asked before a fix needed it";
    seat.click(*replacement);
    // The portal asks as the first fix needs its keyboard, not before. The user turns on "Allow
    // remote interaction", where the dialog's keyboard focus starts, and presses Share, the
    // button before it. The dialog says it has the focus a moment before its keys come: Space
    // again while the switch stays off. The fix is written once the host is in front again.
    const pid_t dialog = portal.dialogsProcess();
    // Keys go to the dialog only once the shell gave it the focus: until then they would type over
    // the word the fix selected in the host.
    const QRegularExpression dialogFocused(QStringLiteral("focusChanged > window \\d+ of pid %1\\b").arg(dialog));
    ASSERT_TRUE(waitFor([&] { return QString::fromUtf8(shipped.output()).contains(dialogFocused); }, 30000))
        << "the portal's dialog never took the focus";
    ASSERT_TRUE(waitFor([&] { return holdsObject(dialog, {ATSPI_STATE_FOCUSED}); }, 30000))
        << "the portal's dialog never came";
    ASSERT_TRUE(waitFor(
        [&] {
            seat.pressKey("space");
            return waitFor([&] { return holdsObject(dialog, {ATSPI_STATE_CHECKED}); }, 2000);
        },
        30000))
        << "the dialog's switch never turned on";
    seat.pressKey("shift+Tab");
    ASSERT_TRUE(waitFor([&] { return holdsObject(dialog, {ATSPI_STATE_FOCUSED}, "Share"); }))
        << "the dialog's Share button never took the focus";
    save(seat.grab(), QStringLiteral("portal-dialog"));
    seat.pressKey("Return");
    ASSERT_TRUE(waitFor([&] { return shipped.output().contains("keyboard granted"); }, 30000))
        << "the portal never granted the keyboard";
    // Kept for the next run only where the portal keeps grants.
    EXPECT_EQ(shipped.output().contains("keyboard granted, kept for the next run"), remoteDesktopVersion() >= 2);

    EXPECT_TRUE(waitFor([&] { return textOf(host) == fixedText; }, 30000)) << textOf(host).toStdString();
    QImage screen;
    EXPECT_TRUE(waitFor([&] { return stripsOf(screen = seat.grab(), spellingColour()).isEmpty(); }))
        << "the fixed word stayed underlined";
    save(screen, QStringLiteral("paste-fixed"));
    EXPECT_TRUE(QString::fromUtf8(shipped.output())
                    .contains(QRegularExpression(QStringLiteral("accessibility refused the write .* > pasting"))))
        << "the fix was not pasted";
    ASSERT_TRUE(waitFor([&] { return shipped.output().contains("clipboard restored"); }, 10000))
        << "the clipboard was never put back";
    // A second on, the clipboard holds the user's words again, as a paste shows: pasted again
    // where the host got nothing, as Qt gives up on a clipboard the shell is slow to hand over.
    EXPECT_TRUE(waitFor(
        [&] {
            host.send({{"command", "set-text"}, {"text", ""}});
            seat.pressKey("ctrl+v");
            return waitFor([&] { return !textOf(host).isEmpty(); }, 3000);
        },
        20000));
    EXPECT_EQ(textOf(host).toStdString(), userWords.toStdString()) << (host.waitForExit(0) ? "the host ended" : "");
}

QDBusMessage callShellExtensions(const char *method) {
    QDBusMessage call =
        QDBusMessage::createMethodCall(QStringLiteral("org.gnome.Shell"), QStringLiteral("/org/gnome/Shell"),
                                       QStringLiteral("org.gnome.Shell.Extensions"), QLatin1String(method));
    call << QLatin1String(ShellExtension::uuid);
    return QDBusConnection::sessionBus().call(call, QDBus::Block, 10000);
}

bool serviceRuns() {
    return QDBusConnection::sessionBus()
        .interface()
        ->isServiceRegistered(QLatin1String(ShellExtension::serviceName))
        .value();
}

// Declared last: it takes the extension away from the session. A user who turns it off while the
// program runs is told so and left so; a user who never had it gets it from the program, installed
// into the user's folder and listed as enabled, which the shell takes up at the next login, and
// is told so once.
TEST_F(WaylandGnome, TheUsersChoiceStandsAndAFirstRunInstallsTheExtension) {
    ASSERT_NO_FATAL_FAILURE(shipped.startBackend());
    ASSERT_TRUE(ShippedTest::writeFile(shipped.config.filePath(QStringLiteral("Orthova/config.json")),
                                       {{"local_backend_url", shipped.backendAddress.toStdString()}}));
    ASSERT_NO_FATAL_FAILURE(shipped.start());
    ASSERT_TRUE(waitFor([&] { return shipped.output().contains("GNOME Shell extension: works"); }, 60000));
    // Turned off as the Extensions application does.
    const QDBusMessage disabled = callShellExtensions("DisableExtension");
    ASSERT_EQ(disabled.arguments().value(0).toBool(), true) << disabled.errorMessage().toStdString();
    EXPECT_TRUE(waitFor([&] { return shipped.output().contains("turned off by the user, left so"); }))
        << "the program never heard that the user turned it off";
    EXPECT_FALSE(serviceRuns()) << "the program turned it on again";
    TestSupport::stopProcess(shipped.program);

    // Removed through the shell, as the Extensions application does: the shell forgets it.
    const QDBusMessage uninstalled = callShellExtensions("UninstallExtension");
    ASSERT_EQ(uninstalled.arguments().value(0).toBool(), true) << uninstalled.errorMessage().toStdString();
    ShippedProgram newUser;
    // A new user's settings, the local back end aside.
    ASSERT_NO_FATAL_FAILURE(newUser.startBackend());
    ASSERT_TRUE(ShippedTest::writeFile(newUser.config.filePath(QStringLiteral("Orthova/config.json")),
                                       {{"local_backend_url", newUser.backendAddress.toStdString()}}));
    // The user's shell settings where GSettings keeps them without dconf: a file in the program's
    // configuration folder.
    const ScopedEnvironmentVariable settingsInAFile("GSETTINGS_BACKEND", "keyfile");
    ASSERT_NO_FATAL_FAILURE(newUser.start());
    ASSERT_TRUE(waitFor([&] { return newUser.output().contains("it works from the next login"); }, 60000))
        << "the program never set the extension up";
    const QString folder = ShellExtension::folder(newUser.data.path());
    QFile recorded(folder + QStringLiteral("/program"));
    ASSERT_TRUE(recorded.open(QIODevice::ReadOnly)) << "not installed into the user's folder";
    EXPECT_EQ(recorded.readAll().trimmed(),
              QFileInfo(ShippedTest::builtProgram("orthova")).canonicalFilePath().toUtf8());
    EXPECT_TRUE(QFileInfo::exists(folder + QStringLiteral("/extension.js")));
    QFile settings(newUser.config.filePath(QStringLiteral("glib-2.0/settings/keyfile")));
    ASSERT_TRUE(settings.open(QIODevice::ReadOnly)) << "the shell's settings were not written";
    EXPECT_TRUE(settings.readAll().contains("enabled-extensions=['" + QByteArray(ShellExtension::uuid) + "']"));
    // Told once, in the program's words, as a desktop notice; not that native applications are
    // left alone.
    EXPECT_TRUE(waitFor([&] { return newUser.output().contains("showShellExtensionNotice()"); }));
    EXPECT_EQ(newUser.output().count("showShellExtensionNotice() > GNOME Shell extension"), 1);
    EXPECT_FALSE(newUser.output().contains("showWaylandSessionNotice()"));
    // The shell that runs does not load it: native windows stay unplaced until the next login.
    EXPECT_FALSE(serviceRuns());
}

}  // namespace onGnome
}  // namespace
