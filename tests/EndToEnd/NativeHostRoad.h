#pragma once

// The road a user takes in a host of a Wayland session whose compositor places every window
// (sway, KWin), with the shipped program running: the host comes to the front, a typo typed
// into it is underlined under its glyphs, a click on the word opens the card, the fix from the
// card lands, and a click beside the word reaches the host; the keyboard stays the host's.
#include "Platform/Accessibility/Wayland/CompositorWindowList.h"
#include "Platform/X11/XcbConnection.h"
#include "ShippedProgram.h"
#include "support/NestedCompositor.h"
#include "support/TextHostProcess.h"
#include "support/ViewRender.h"
#include "support/WaitFor.h"

#include <gtest/gtest.h>

#include <functional>

namespace ShippedTest {

struct NativeHost {
    const char *name;
    TestSupport::TextHostKind kind;
    bool native;
};

class NativeHostRoad {
public:
    static inline const QString readyText = QStringLiteral("Ready. ");
    static inline const QString typoText = QStringLiteral("This is a tset. It works.");
    static inline const QString fixedText = QStringLiteral("This is a test. It works.");
    static constexpr int typoStart = 7 + 10;
    static constexpr int typoLength = 4;

    // `folder` under test-output/ gets the grabs; `grab` is the screen as the user sees it and
    // `type` types as the user's keyboard does.
    NativeHostRoad(QString folder, TestSupport::NestedSeat &seat, ShippedProgram &shipped, Platform::XcbConnection &x11,
                   Platform::CompositorWindowList &windows, std::function<QImage()> grab,
                   std::function<bool(const QString &)> type)
        : m_folder(std::move(folder)),
          m_seat(seat),
          m_shipped(shipped),
          m_x11(x11),
          m_windows(windows),
          m_grab(std::move(grab)),
          m_type(std::move(type)) {}

    void save(const QImage &screen, const QString &what) const {
        TestSupport::saveRender(screen, QStringLiteral("%1/%2.png").arg(m_folder, what));
    }

    void follow(const NativeHost &each) {
        TestSupport::TextHostProcess host(each.kind);
        ASSERT_TRUE(host.start(each.native ? QStringList{QStringLiteral("--wayland")} : QStringList{}));
        ASSERT_TRUE(TestSupport::waitFor([&] {
            m_windows.refresh();
            const std::optional<Platform::CompositorWindow> focused = m_windows.focusedWindow();
            return focused && focused->pid == host.pid();
        })) << "the host never came to the front";
        const std::optional<Platform::CompositorWindow> window = windowOf(host);
        ASSERT_TRUE(window);
        ASSERT_EQ(window->xwayland, !each.native) << "the host runs where it was asked to";
        host.send({{"command", "set-text"}, {"text", readyText.toStdString()}});
        host.send({{"command", "focus"}});
        host.send({{"command", "select"}, {"start", readyText.size()}, {"end", readyText.size()}});
        // The host handles its commands in order: with the caret placed, its field has the focus,
        // and a first key typed before that would be lost on a loaded machine.
        ASSERT_TRUE(TestSupport::waitFor([&] { return caretOf(host) == readyText.size(); }))
            << "the host's caret is at " << caretOf(host);

        ASSERT_TRUE(m_type(typoText));
        ASSERT_TRUE(TestSupport::waitFor([&] { return textOf(host) == readyText + typoText; }, 30000))
            << "the host has " << textOf(host).toStdString();

        QImage screen;
        QRectF word;
        const bool underlined = TestSupport::waitFor(
            [&] {
                screen = m_grab();
                word = typoOnScreen(host, each.native);
                return !word.isEmpty() && underlinePixels(screen, word) > 0;
            },
            60000);
        save(screen, QStringLiteral("%1-underline").arg(QLatin1String(each.name)));
        ASSERT_TRUE(underlined) << "no underline under " << describeRects({word});
        ASSERT_NO_FATAL_FAILURE(expectUnderlineFitsTheGlyphs(screen, word));
        EXPECT_FALSE(programHoldsTheKeyboard());

        // A click on the word opens the card, which shows the replacement; a click on it fixes.
        const std::set<uint32_t> shownBefore = m_shipped.windows(m_x11);
        m_seat.click(word.center().toPoint());
        const std::optional<uint32_t> card = m_shipped.newWindow(m_x11, shownBefore);
        ASSERT_TRUE(card) << "no card appeared after a click on the underline";
        std::optional<QPoint> replacement;
        EXPECT_TRUE(TestSupport::waitFor([&] {
            const std::optional<QRectF> frame = m_x11.frameOf(*card);
            screen = m_grab();
            replacement = frame ? firstPixelOf(screen, frame->toAlignedRect(), replacementColours()) : std::nullopt;
            return replacement.has_value();
        })) << "the card never showed its replacement";
        save(screen, QStringLiteral("%1-card").arg(QLatin1String(each.name)));
        ASSERT_TRUE(replacement);
        m_seat.click(*replacement);
        EXPECT_TRUE(TestSupport::waitFor([&] { return textOf(host) == readyText + fixedText; }, 30000))
            << "the host has " << textOf(host).toStdString();

        // Beside the underline the click is the host's: its caret goes there.
        const std::size_t end = textOf(host).size();
        host.send({{"command", "select"}, {"start", end}, {"end", end}});
        ASSERT_TRUE(TestSupport::waitFor([&] { return underlinePixels(m_grab(), word) == 0; }))
            << "the fixed word stays underlined";
        m_seat.click(QPoint(int(word.left()) - 30, int(word.center().y())));
        EXPECT_TRUE(TestSupport::waitFor([&] { return caretOf(host) < typoStart; }))
            << "the click beside the word never reached the host: its caret is at " << caretOf(host);
        EXPECT_FALSE(programHoldsTheKeyboard());
    }

private:
    static QString textOf(TestSupport::TextHostProcess &host) {
        return QString::fromStdString(host.send({{"command", "text"}}).value("text", ""));
    }
    static int caretOf(TestSupport::TextHostProcess &host) {
        return host.send({{"command", "text"}}).value("caret", -1);
    }

    // The host's toplevel as the compositor has it: where its window coordinates start.
    std::optional<Platform::CompositorWindow> windowOf(const TestSupport::TextHostProcess &host) {
        m_windows.refresh();
        for (const Platform::CompositorWindow &window : m_windows.windows())
            if (window.pid == host.pid() && !window.geometry.isEmpty())
                return window;
        return std::nullopt;
    }
    // The typo on the screen: the host's rectangle in its window, from the window's place (an
    // XWayland window's as XWayland's server has it).
    QRectF typoOnScreen(TestSupport::TextHostProcess &host, bool native) {
        const std::optional<QRectF> window =
            native ? std::optional(windowOf(host).value_or(Platform::CompositorWindow{}).geometry)
                   : m_x11.frameOf(xcb_window_t(host.windowId()));
        const nlohmann::json reply =
            host.send({{"command", "bounds"}, {"start", typoStart}, {"length", typoLength}, {"window", true}});
        const nlohmann::json rects = reply.value("rects", nlohmann::json::array());
        if (!window || window->isEmpty() || rects.empty())
            return {};
        const nlohmann::json &rect = rects.front();
        return QRectF(rect[0].get<double>(), rect[1].get<double>(), rect[2].get<double>(), rect[3].get<double>())
            .translated(window->topLeft());
    }
    // Whether XWayland's keyboard focus is in one of the program's windows.
    bool programHoldsTheKeyboard() {
        xcb_connection_t *connection = m_x11.connection();
        const Platform::XcbReply<xcb_get_input_focus_reply_t> focus(
            xcb_get_input_focus_reply(connection, xcb_get_input_focus(connection), nullptr));
        return focus && m_shipped.windows(m_x11).contains(focus->focus);
    }

    QString m_folder;
    TestSupport::NestedSeat &m_seat;
    ShippedProgram &m_shipped;
    Platform::XcbConnection &m_x11;
    Platform::CompositorWindowList &m_windows;
    std::function<QImage()> m_grab;
    std::function<bool(const QString &)> m_type;
};

}  // namespace ShippedTest
