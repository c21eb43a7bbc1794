// How the program's windows look on a real X11 desktop, once without and once with a compositing
// manager (xcompmgr): no black where a translucent window is clear, a pasted text's highlight that
// leaves the glyphs readable, every window inside its screen's available area and no text cut,
// and clicks over the overlays that reach the windows below.
// Each window's grab is kept under build/look/<desktop>/ for a person to look at.
#include "Orthova_for_Desktop/AppGroup/AppGroupDefaults.h"
#include "Orthova_for_Desktop/Proposals/CorrectionProposal.h"
#include "Orthova_for_Desktop/Seams/AXMonitor.h"
#include "Orthova_for_Desktop/Seams/AccountController.h"
#include "Orthova_for_Desktop/Seams/Checker.h"
#include "Orthova_for_Desktop/Seams/EditorAssistantController.h"
#include "Orthova_for_Desktop/Seams/LaunchWindowController.h"
#include "Orthova_for_Desktop/Seams/MenuBarExtraController.h"
#include "Orthova_for_Desktop/Seams/MenuBarHintController.h"
#include "Orthova_for_Desktop/Seams/OnboardingController.h"
#include "Orthova_for_Desktop/Seams/ProposalCardController.h"
#include "Orthova_for_Desktop/Seams/SettingsController.h"
#include "Orthova_for_Desktop/Texts/LocalizedText.h"
#include "Orthova_for_Desktop/Texts/Placeholders.h"
#include "Orthova_for_Desktop/Texts/ProductName.h"
#include "Orthova_for_Desktop/Underlines/TextHighlightSource.h"
#include "Platform/OverlayWindows/TranslucentWindow.h"
#include "Platform/Screens/AccessibilitySpace.h"
#include "ProgramOnDesktopSuite.h"
#include "support/ChildProcess.h"
#include "support/ChildSuite.h"
#include "support/DesktopSession.h"
#include "support/RunTask.h"
#include "support/ScopedEnvironmentVariable.h"
#include "support/TextFit.h"
#include "support/WaitFor.h"
#include "support/X11Click.h"

#include <QApplication>
#include <QDir>
#include <QGuiApplication>
#include <QProcess>
#include <QScreen>
#include <QWidget>
#include <QWindow>

#include <xcb/xcb.h>

#include <gtest/gtest.h>

#include <cstdlib>
#include <memory>
#include <set>

using namespace Orthova;
using TestSupport::waitFor;

namespace {

// Which desktop the child makes: "plain" or "composited".
constexpr const char *desktopLookVariable = "ORTHOVA_DESKTOP_LOOK";

void runDesktopLook(const char *desktop) {
    const ScopedEnvironmentVariable chosen(desktopLookVariable, desktop);
    EXPECT_EQ(TestSupport::runSuiteInDesktopSession(QStringLiteral("DesktopLookSession"), 300000), 0);
}

TEST(DesktopLook, WithoutACompositingManager) {
    if (TestSupport::requireDesktopPrograms())
        runDesktopLook("plain");
}

TEST(DesktopLook, WithACompositingManager) {
    if (TestSupport::requireDesktopPrograms() && TestSupport::requirePrograms({QStringLiteral("xcompmgr")}))
        runDesktopLook("composited");
}

const QString lookReady = QStringLiteral("Ready to go.");
const QString lookTypo = QStringLiteral(" This is a tset.");

// Whether two colours differ by more than a rounding's worth in any channel.
bool differs(QRgb a, QRgb b) {
    return std::abs(qRed(a) - qRed(b)) > 24 || std::abs(qGreen(a) - qGreen(b)) > 24 ||
           std::abs(qBlue(a) - qBlue(b)) > 24;
}

// How many pixels of the area are as dark as text.
int darkPixels(const QImage &image, const QRect &area) {
    int count = 0;
    for (int y = area.top(); y <= area.bottom(); ++y)
        for (int x = area.left(); x <= area.right(); ++x)
            count += qGray(image.pixel(x, y)) < 96 ? 1 : 0;
    return count;
}

class DesktopLookSession : public ProgramOnDesktopSuite {
protected:
    void SetUp() override {
        TestSupport::ChildSuite::SetUp();
        if (IsSkipped())
            return;
        // Before the program: its windows are first shown on the desktop they will keep.
        composited = qEnvironmentVariable(desktopLookVariable) == QLatin1String("composited");
        paintRootBackground();
        if (composited) {
            compositor.start(QStringLiteral("xcompmgr"), {});
            ASSERT_TRUE(compositor.waitForStarted(10000)) << compositor.errorString().toStdString();
            ASSERT_TRUE(waitFor([] { return compositingManagerRuns(); }, 20000))
                << "xcompmgr never owned _NET_WM_CM_S0";
            // Until it has painted the root, a grab says nothing of what lies under a window.
            ASSERT_TRUE(waitFor([] { return grabScreen().pixel(0, 0) == rootColour; }, 20000))
                << "xcompmgr never painted the root";
        }
        ProgramOnDesktopSuite::SetUp();
        if (IsSkipped() || HasFatalFailure())
            return;
        folder = QStringLiteral(ORTHOVA_LOOK_DIR "/") +
                 (composited ? QStringLiteral("composited") : QStringLiteral("plain"));
        QDir(folder).removeRecursively();
        ASSERT_TRUE(QDir().mkpath(folder));
    }

    void TearDown() override {
        ProgramOnDesktopSuite::TearDown();
        TestSupport::stopProcess(compositor);
    }

    // Asked of the X server itself: the program's configuration is read only once it starts.
    static bool compositingManagerRuns() {
        xcb_connection_t *connection = qGuiApp->nativeInterface<QNativeInterface::QX11Application>()->connection();
        const QByteArray name("_NET_WM_CM_S0");
        const std::unique_ptr<xcb_intern_atom_reply_t, decltype(&std::free)> atom(
            xcb_intern_atom_reply(connection, xcb_intern_atom(connection, 1, uint16_t(name.size()), name.constData()),
                                  nullptr),
            &std::free);
        if (!atom || atom->atom == XCB_ATOM_NONE)
            return false;
        const std::unique_ptr<xcb_get_selection_owner_reply_t, decltype(&std::free)> owner(
            xcb_get_selection_owner_reply(connection, xcb_get_selection_owner(connection, atom->atom), nullptr),
            &std::free);
        return owner && owner->owner != XCB_NONE;
    }

    static constexpr QRgb rootColour = qRgb(0x3c, 0x7a, 0x89);

    // The root in a colour of its own: a window's clear corner then differs from opaque black. A
    // compositing manager paints the wallpaper a desktop names in _XROOTPMAP_ID, as a wallpaper
    // setter leaves it, and grey without one.
    static void paintRootBackground() {
        auto *x11 = qGuiApp->nativeInterface<QNativeInterface::QX11Application>();
        ASSERT_TRUE(x11 && x11->connection());
        xcb_connection_t *connection = x11->connection();
        xcb_screen_t *screen = xcb_setup_roots_iterator(xcb_get_setup(connection)).data;
        const uint32_t colour = rootColour & 0xffffff;
        const xcb_pixmap_t wallpaper = xcb_generate_id(connection);
        xcb_create_pixmap(connection, screen->root_depth, wallpaper, screen->root, 1, 1);
        const xcb_gcontext_t fill = xcb_generate_id(connection);
        xcb_create_gc(connection, fill, wallpaper, XCB_GC_FOREGROUND, &colour);
        const xcb_rectangle_t pixel{0, 0, 1, 1};
        xcb_poly_fill_rectangle(connection, wallpaper, fill, 1, &pixel);
        xcb_free_gc(connection, fill);
        const QByteArray name("_XROOTPMAP_ID");
        const std::unique_ptr<xcb_intern_atom_reply_t, decltype(&std::free)> atom(
            xcb_intern_atom_reply(connection, xcb_intern_atom(connection, 0, uint16_t(name.size()), name.constData()),
                                  nullptr),
            &std::free);
        ASSERT_TRUE(atom);
        xcb_change_property(connection, XCB_PROP_MODE_REPLACE, screen->root, atom->atom, XCB_ATOM_PIXMAP, 32, 1,
                            &wallpaper);
        xcb_change_window_attributes(connection, screen->root, XCB_CW_BACK_PIXEL, &colour);
        xcb_clear_area(connection, 0, screen->root, 0, 0, 0, 0);
        std::free(xcb_get_input_focus_reply(connection, xcb_get_input_focus(connection), nullptr));
    }

    static QImage grabScreen() { return QGuiApplication::primaryScreen()->grabWindow(0).toImage(); }

    // Where the window lies with its frame. Qt on X11 keeps the frame margins it read once; read
    // while the window manager's frame was still being made, they shrink the window to 1x1.
    static QRect frameOf(const QWidget &window) {
        const QRect frame = window.frameGeometry();
        return frame.contains(window.geometry()) ? frame : window.geometry();
    }

    // Our visible windows; with exposed, only those the X server has mapped.
    static std::set<QWidget *> visibleWindows(bool exposed) {
        std::set<QWidget *> shown;
        for (QWidget *window : QApplication::topLevelWidgets())
            if (window->isVisible() && (!exposed || (window->windowHandle() && window->windowHandle()->isExposed())))
                shown.insert(window);
        return shown;
    }

    // Whether most of the area shows what it showed before: a compositing manager takes a hidden
    // window off the screen only at its next repaint.
    static bool restored(const QImage &before, const QRect &area) {
        const QImage now = grabScreen();
        const QRect inside = area.intersected(now.rect());
        int same = 0;
        for (int y = inside.top(); y <= inside.bottom(); ++y)
            for (int x = inside.left(); x <= inside.right(); ++x)
                same += differs(now.pixel(x, y), before.pixel(x, y)) ? 0 : 1;
        return same >= inside.width() * inside.height() * 99 / 100;
    }

    // Shows a window with show, checks every window of ours that came with it against the screen
    // before, keeps the grab, then takes the window away with hide (by default: closes them).
    void look(const QString &name, const std::function<void()> &show, const std::function<void()> &hide = {}) {
        SCOPED_TRACE(name.toStdString());
        // Windows shown already, mapped or not, are not the ones this brings.
        const std::set<QWidget *> before = visibleWindows(false);
        // Once the screen holds still: a compositing manager takes a window that went before
        // off the screen only at its next repaint.
        QImage background = grabScreen();
        waitFor(
            [&] {
                const QImage again = grabScreen();
                return std::exchange(background, again) == again;
            },
            3000);
        show();
        std::vector<QWidget *> shown;
        QImage screen;
        // Mapped, painted and on the screen: the grab differs inside each new frame.
        const bool appeared = waitFor(
            [&] {
                shown.clear();
                // The widget's snapping overlay comes with the pointer over the widget, not with
                // a look's window, and lies 72 px around the field, past the screen's edge for a
                // field near it.
                for (QWidget *window : visibleWindows(true))
                    if (!before.contains(window) && window != comesAndGoes &&
                        window->objectName() != u"WidgetSnappingWindow")
                        shown.push_back(window);
                if (shown.empty())
                    return false;
                screen = grabScreen();
                for (const QWidget *window : shown) {
                    const QRect frame = frameOf(*window).intersected(screen.rect());
                    if (frame.isEmpty() || screen.copy(frame) == background.copy(frame))
                        return false;
                }
                return true;
            },
            20000);
        ASSERT_TRUE(appeared) << "no window of ours came up on the screen, of " << shown.size()
                              << " shown; shown but never exposed: " << [&] {
                                     const std::set<QWidget *> exposed = visibleWindows(true);
                                     QStringList unexposed;
                                     for (QWidget *window : visibleWindows(false))
                                         if (!before.contains(window) && !exposed.contains(window))
                                             unexposed << QString::fromLatin1(window->metaObject()->className());
                                     return unexposed.join(u", ").toStdString();
                                 }();
        // The overlays cover the whole screen: the grab keeps the windows that came with them.
        QRect grabbed;
        for (QWidget *window : shown) {
            check(*window, background, screen);
            if (frameOf(*window) != screen.rect())
                grabbed |= frameOf(*window);
        }
        if (grabbed.isEmpty())
            grabbed = screen.rect();
        screen.copy(grabbed.adjusted(-16, -16, 16, 16).intersected(screen.rect())).save(folder + u'/' + name + ".png");
        if (hide) {
            hide();
        } else {
            for (QWidget *window : shown)
                window->close();
        }
        // Gone for Qt and unmapped by the server, so that showing one of them again maps it anew.
        EXPECT_TRUE(waitFor([&] {
            return std::none_of(shown.begin(), shown.end(), [](const QWidget *window) {
                return window->isVisible() || (window->windowHandle() && window->windowHandle()->isExposed());
            });
        })) << "the window stayed: "
            << [&] {
                   QStringList stayed;
                   for (const QWidget *window : shown)
                       if (window->isVisible())
                           stayed << QString::fromLatin1(window->metaObject()->className());
                   return stayed.join(u", ").toStdString();
               }();
        waitFor([&] { return restored(background, grabbed); }, 3000);
    }

    static void check(const QWidget &window, const QImage &background, const QImage &screen) {
        const QString name =
            window.objectName().isEmpty() ? QString::fromLatin1(window.metaObject()->className()) : window.objectName();
        SCOPED_TRACE(name.toStdString());
        const QRect frame = frameOf(window);
        const QScreen *holder = QGuiApplication::screenAt(frame.center());
        ASSERT_TRUE(holder) << "the window is on no screen";
        EXPECT_TRUE(holder->availableGeometry().contains(frame))
            << "(" << frame.x() << ", " << frame.y() << ") " << frame.width() << "x" << frame.height()
            << " is not inside the screen's available area";
        EXPECT_EQ(TestSupport::clippedTexts(window), "");
        // A translucent window's corners are clear: what lay there before, never black.
        if (!Platform::TranslucentWindow::of(window) || frame == holder->geometry())
            return;
        for (const QPoint corner : {frame.topLeft() + QPoint(1, 1), frame.topRight() + QPoint(-1, 1),
                                    frame.bottomLeft() + QPoint(1, -1), frame.bottomRight() + QPoint(-1, -1)}) {
            EXPECT_FALSE(differs(screen.pixel(corner), background.pixel(corner)))
                << "the corner at " << corner.x() << ", " << corner.y() << " is "
                << QColor(screen.pixel(corner)).name().toStdString() << " over "
                << QColor(background.pixel(corner)).name().toStdString();
        }
    }

    static xcb_connection_t *x11() {
        return qGuiApp->nativeInterface<QNativeInterface::QX11Application>()->connection();
    }

    int hostCaret() { return host.send({{"command", "text"}}).value("caret", -1); }

    // The clicks over the overlays reach what lies below, as without them: the host's caret goes
    // where the user clicks, and the menu-bar button opens the popover.
    void clickThroughTheOverlays() {
        const auto covers = [](QPoint point) {
            const QWidgetList windows = QApplication::topLevelWidgets();
            return std::any_of(windows.begin(), windows.end(), [point](const QWidget *window) {
                return window->inherits("Orthova::UnderlineWindow") && window->isVisible() &&
                       window->geometry().contains(point);
            });
        };
        const int end = int((lookReady + lookTypo).size());
        host.send({{"command", "select"}, {"start", end}, {"end", end}});
        ASSERT_TRUE(waitFor([&] { return hostCaret() == end; }));
        const QPoint inWord = Platform::qtRectFromAccessibility(hostRects(host, 2, 1).front()).center().toPoint();
        ASSERT_TRUE(covers(inWord)) << "no underline window over the host";
        TestSupport::clickThroughXTest(x11(), inWord);
        EXPECT_TRUE(waitFor([&] { return hostCaret() >= 2 && hostCaret() <= 3; }))
            << "the click never reached the host: its caret is at " << hostCaret();

        const std::shared_ptr<MenuBarExtraController> menuBar = MenuBarExtraController::shared();
        const std::optional<QRect> button = menuBar->statusButtonScreenFrame();
        ASSERT_TRUE(button) << "no menu-bar button";
        ASSERT_TRUE(covers(button->center())) << "no underline window over the menu-bar button";
        TestSupport::clickThroughXTest(x11(), button->center());
        EXPECT_TRUE(waitFor([&] { return menuBar->popover().isShown(); })) << "the click opened no popover";
        menuBar->popover().close();
        // The host has the keyboard again for the looks that follow it.
        host.send({{"command", "focus"}});
        EXPECT_TRUE(waitFor([] { return QGuiApplication::applicationState() != Qt::ApplicationActive; }));
    }

    // The window that comes and goes with the host's focus (the widget, once its own look is
    // done): shown again during a later look, it is not that look's window.
    const QWidget *comesAndGoes = nullptr;
    bool composited = false;
    QProcess compositor;
    QString folder;
};

TEST_F(DesktopLookSession, EveryWindowIsClearWhereItShouldBeInsideTheScreenAndShowsAllOfItsText) {
    host.send({{"command", "move"}, {"x", 40}, {"y", 60}});
    host.send({{"command", "focus"}});
    host.send({{"command", "set-text"}, {"text", (lookReady + lookTypo).toStdString()}});
    ASSERT_TRUE(waitFor(
        [] {
            const auto focus = AXMonitor::shared()->focus.value();
            return focus && focus->element && !Checker::shared()->outcome().value().correctionProposals.isEmpty();
        },
        60000))
        << "the host's typo was never found";
    // Its underline shown before the looks begin: come during one, it would be taken for the
    // look's own window.
    ASSERT_TRUE(waitFor([] {
        const QWidgetList windows = QApplication::topLevelWidgets();
        return std::any_of(windows.begin(), windows.end(), [](const QWidget *window) {
            return window->inherits("Orthova::UnderlineWindow") && window->isVisible() && window->windowHandle() &&
                   window->windowHandle()->isExposed();
        });
    })) << "the host's typo was never underlined";
    const AXMonitor::Focus focus = *AXMonitor::shared()->focus.value();
    ASSERT_NO_FATAL_FAILURE(clickThroughTheOverlays());

    // The widget beside the host, shown once more so that its first frame is seen.
    QWidget *widget = nullptr;
    ASSERT_TRUE(waitFor([&] {
        for (QWidget *window : QApplication::topLevelWidgets())
            if (window->objectName() == u"WidgetWindow" && window->isVisible())
                widget = window;
        return widget != nullptr;
    }));
    const QRect widgetFrame = frameOf(*widget);
    const QImage widgetShown = grabScreen().copy(widgetFrame);
    widget->hide();
    // A compositing manager takes it off the screen at its next repaint; until then the screen
    // before it shows again would hold it already.
    waitFor([&] { return grabScreen().copy(widgetFrame) != widgetShown; });
    look(
        QStringLiteral("widget"), [&] { widget->show(); }, [&] { widget->hide(); });
    widget->show();
    comesAndGoes = widget;

    const CorrectionProposal typo = Checker::shared()->outcome().value().correctionProposals.front();
    look(QStringLiteral("card"), [&] { ProposalCardController::shared()->showCorrectionCard(typo); });

    // The highlight of a pasted text over known glyphs: still readable through it.
    const QRect pasted = Platform::qtRectFromAccessibility(hostRects(host, 0, int(lookReady.size())).front())
                             .toAlignedRect()
                             .adjusted(3, 3, -3, -3);
    const QImage plain = grabScreen();
    const int glyphs = darkPixels(plain, pasted);
    ASSERT_GT(glyphs, 20) << "no text under the highlight";
    const std::function<void()> removeHighlight =
        TextHighlightSource::shared()->showHighlight({0, lookReady.size()}, *focus.element, RuleType::paraphrase);
    QImage highlighted;
    const QRect around = pasted.adjusted(-40, -20, 40, 20);
    ASSERT_TRUE(waitFor([&] {
        highlighted = grabScreen();
        return highlighted.copy(around) != plain.copy(around);
    })) << "the highlight never reached the screen";
    highlighted.copy(around).save(folder + QStringLiteral("/paste-highlight.png"));
    const int shownGlyphs = darkPixels(highlighted, pasted);
    EXPECT_GE(shownGlyphs, glyphs * 9 / 10) << "the highlight hides the pasted text";
    EXPECT_LE(shownGlyphs, glyphs + pasted.width() * pasted.height() / 10) << "the highlight darkens the text's ground";
    removeHighlight();

    const std::shared_ptr<MenuBarHintController> hints = MenuBarHintController::shared();
    look(
        QStringLiteral("hint"),
        [&] {
            hints->hint().title.set(replacingPlaceholder(LocalizedText::MenuBarHintReadyTitle(), productName));
            hints->hint().subtitle.set(LocalizedText::MenuBarHintReadySubtitle());
            hints->showHint(TrackerEvent::shown_onboarding_complete_hint, std::nullopt);
        },
        [&] { hints->hideHint(); });

    const std::shared_ptr<MenuBarExtraController> menuBar = MenuBarExtraController::shared();
    for (const bool debug : {false, true}) {
        AppGroupDefaults::shared()->setDebugMode(debug);
        QCoreApplication::processEvents();
        look(
            debug ? QStringLiteral("popover-debug") : QStringLiteral("popover"), [&] { menuBar->showPopover(); },
            [&] {
                menuBar->popover().close();
                // Qt closes a popup when the application goes inactive: the next one opens after
                // the focus has gone back to the host.
                waitFor([] { return QGuiApplication::applicationState() != Qt::ApplicationActive; }, 2000);
            });
    }
    AppGroupDefaults::shared()->setDebugMode(false);

    // The sidebar is for a signed-in user: one for as long as it opens.
    AccountController::shared()->isLoggedIn.set(true);
    const std::shared_ptr<EditorAssistantController> sidebar = EditorAssistantController::shared();
    look(
        QStringLiteral("sidebar"),
        [&] { TestSupport::runToCompletion(sidebar->showAssistant(EditorAssistantOpenSource::menuBar)); },
        [&] { sidebar->closeFloatingWindow(); });

    for (const auto &[tab, name] :
         {std::pair{SettingsTab::general, "settings-general"}, std::pair{SettingsTab::languages, "settings-languages"},
          std::pair{SettingsTab::shortcuts, "settings-shortcuts"}})
        look(QString::fromLatin1(name),
             [tab] { TestSupport::runToCompletion(SettingsController::shared()->showSettings(tab)); });

    // Closing onboarding brings a hint of its own, which goes with it.
    for (const auto &[step, name] : {std::pair{SetupStep::welcome_1, "onboarding-welcome"},
                                     std::pair{SetupStep::appSelect_2, "onboarding-applications"},
                                     std::pair{SetupStep::openApp_4, "onboarding-open-application"}}) {
        look(QString::fromLatin1(name), [step] { OnboardingController::shared()->showOnboarding(step); });
        hints->hideHint();
    }

    look(QStringLiteral("welcome"),
         [] { LaunchWindowController::shared()->showLaunchWindow(false, QStringLiteral("automatic")); });
}

TESTSUPPORT_CHILD_CASES("DesktopLookSession.*");

}  // namespace
