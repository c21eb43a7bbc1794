// The AI cursor's offers as main() wires them, on a private desktop with the text host, the real
// clipboard and AT-SPI: a settled selection, then a paste; a click on the pill.
#include "../Orthova_for_Desktop/X11Probes.h"

#include "Orthova_for_Desktop/Seams/AICursor.h"
#include "Orthova_for_Desktop/Seams/AXMonitor.h"
#include "Orthova_for_Desktop/Seams/Checker.h"
#include "Orthova_for_Desktop/Seams/ClipboardObserver.h"
#include "Orthova_for_Desktop/Seams/ParaphrasingController.h"
#include "Orthova_for_Desktop/Seams/ProposalCardState.h"
#include "Orthova_for_Desktop/Seams/SelectionMonitor.h"
#include "Orthova_for_Desktop/TextAccess/KeyPress.h"
#include "Orthova_for_Desktop/Underlines/TextHighlightSource.h"
#include "Platform/KeyEvents/KeyEventPoster.h"
#include "Platform/X11/XcbConnection.h"
#include "ProgramOnDesktopSuite.h"
#include "support/DesktopSession.h"
#include "support/LogCapture.h"
#include "support/ViewRender.h"
#include "support/WaitFor.h"

#include <QApplication>
#include <QGuiApplication>
#include <QProcess>
#include <QScreen>
#include <QWidget>

#include <gtest/gtest.h>

#include <xcb/xcb.h>

#include <cstdlib>

using namespace Orthova;
using TestSupport::waitFor;

namespace {

TEST(AICursorDesktopSession, RunsOnTheRealDesktop) {
    if (!TestSupport::requireDesktopPrograms())
        return;
    EXPECT_EQ(TestSupport::runSuiteInDesktopSession(QStringLiteral("AICursorDesktop"), 300000), 0);
}

// A program starts once in a process: the click has a session of its own.
TEST(AICursorDesktopSession, APillClickRunsOnTheRealDesktop) {
    if (!TestSupport::requireDesktopPrograms())
        return;
    if (!TestSupport::requirePrograms({QStringLiteral("xdotool"), QStringLiteral("xprop")}))
        return;
    EXPECT_EQ(TestSupport::runSuiteInDesktopSession(QStringLiteral("AICursorPillClick"), 300000), 0);
}

class AICursorDesktop : public ProgramOnDesktopSuite {
protected:
    void send(const nlohmann::json &command) { ASSERT_EQ(host.send(command).value("ok", false), true) << command; }
    static bool offers(AICursorProviderKind kind) {
        const std::shared_ptr<AICursor> cursor = AICursor::shared();
        return cursor->activeProviderKind() == kind && cursor->isOfferShowing() && cursor->activeAnchor();
    }
    static bool containsLine(const LogCapture &log, const QString &start) {
        return std::ranges::any_of(log.lines(), [&](const QString &line) { return line.startsWith(start); });
    }
    // The pill's button, once a click would reach it (its row takes none while the pill still
    // grows out of its dot); null before.
    static QWidget *clickablePill() {
        for (QWidget *widget : QApplication::allWidgets()) {
            if (!widget->inherits("Orthova::AICursorPillButton") || !widget->isVisible())
                continue;
            bool reached = true;
            for (const QWidget *inside = widget; inside && reached; inside = inside->parentWidget())
                reached = !inside->testAttribute(Qt::WA_TransparentForMouseEvents);
            if (reached)
                return widget;
        }
        return nullptr;
    }
    static QRect onScreen(const QWidget &widget) { return {widget.mapToGlobal(QPoint(0, 0)), widget.size()}; }
    // The window of the screen's top level that holds window: itself, or the window manager's
    // frame around it.
    static xcb_window_t topLevelOf(const Platform::XcbConnection &x11, xcb_window_t window) {
        while (window != XCB_NONE) {
            auto *tree = xcb_query_tree_reply(x11.connection(), xcb_query_tree(x11.connection(), window), nullptr);
            const xcb_window_t parent = tree ? tree->parent : XCB_NONE;
            std::free(tree);
            if (parent == x11.root())
                return window;
            window = parent;
        }
        return XCB_NONE;
    }
    // Moves the pointer onto the pill and waits until the X server has the pill's window under
    // it: Qt knows the window's place before the server has mapped or moved it there, and a
    // click before that lands on the host below.
    static bool pointerOnPill() {
        const std::shared_ptr<Platform::XcbConnection> x11 = Platform::XcbConnection::open();
        QPoint moved;
        return x11 && waitFor([&] {
                   const QWidget *pill = clickablePill();
                   if (!pill)
                       return false;
                   // xdotool's --sync waits for the pointer to move: forever when it is there already.
                   if (const QPoint centre = onScreen(*pill).center(); centre != moved) {
                       X11Probes::run(QStringLiteral("xdotool"), {"mousemove", "--sync", QString::number(centre.x()),
                                                                  QString::number(centre.y())});
                       moved = centre;
                   }
                   xcb_connection_t *connection = x11->connection();
                   auto *pointer =
                       xcb_query_pointer_reply(connection, xcb_query_pointer(connection, x11->root()), nullptr);
                   const xcb_window_t under = pointer ? pointer->child : XCB_NONE;
                   std::free(pointer);
                   return under != XCB_NONE && under == topLevelOf(*x11, xcb_window_t(pill->window()->winId()));
               });
    }
    // Sets the editor's text and waits until the program has focused and checked it.
    void editorChecked(const QString &text, qsizetype sentences) {
        send({{"command", "set-text"}, {"field", "Editor"}, {"text", text.toStdString()}});
        send({{"command", "focus"}, {"field", "Editor"}});
        ASSERT_TRUE(waitFor(
            [] {
                const auto focus = AXMonitor::shared()->focus.value();
                return focus && focus->role == u"AXTextArea";
            },
            30000));
        ASSERT_TRUE(waitFor([&] { return Checker::shared()->sentenceRanges().value().size() == sentences; }, 60000));
    }
};
TESTSUPPORT_CHILD_CASES("AICursorDesktop.*");

TEST_F(AICursorDesktop, ASelectionThenAPasteBringTheirOffers) {
    LogCapture log;
    // The user copies a sentence from the host's line with the host's own shortcut: the host
    // keeps the clipboard, as a real source does.
    QObject watcher;
    bool copied = false;
    QObject::connect(ClipboardObserver::shared().get(), &ClipboardObserver::snapshotTaken, &watcher,
                     [&](const PasteboardSnapshot &snapshot) { copied |= snapshot.text == u"It are blue."; });
    constexpr uint16_t keyC = 8;  // the ANSI table's C
    send({{"command", "set-text"}, {"field", "Field"}, {"text", "It are blue."}});
    send({{"command", "focus"}, {"field", "Field"}});
    send({{"command", "select"}, {"field", "Field"}, {"start", 0}, {"end", 12}});
    ASSERT_TRUE(waitFor([] {
        const auto focus = AXMonitor::shared()->focus.value();
        return focus && focus->role == u"AXTextField";
    }));
    pressKey(keyC, Platform::KeyEventFlag::command);
    ASSERT_TRUE(waitFor([&] { return copied; }, 30000));

    const QString text = QStringLiteral("I has a apple. It is red. ");
    ASSERT_NO_FATAL_FAILURE(editorChecked(text, 2));

    send({{"command", "select"}, {"field", "Editor"}, {"start", 0}, {"end", 14}});
    EXPECT_TRUE(waitFor([] { return offers(AICursorProviderKind::useAI); }, 30000))
        << qPrintable(log.lines().filter(QStringLiteral("Selected provider")).join(QLatin1Char('\n')));
    EXPECT_TRUE(
        containsLine(log, QStringLiteral("🔀 Selected provider: Optional(Orthova::DefaultAICursorContentProvider)")))
        << qPrintable(log.lines().filter(QStringLiteral("Selected provider")).join('\n'));

    // Then pastes the sentence at the editor's end.
    send({{"command", "select"}, {"field", "Editor"}, {"start", text.size()}, {"end", text.size()}});
    pressKey(Platform::KeyCode::v, Platform::KeyEventFlag::command);
    EXPECT_TRUE(waitFor([] { return offers(AICursorProviderKind::useAIOnPaste); }, 60000))
        << host.send({{"command", "text"}}).value("text", "") << "\n"
        << qPrintable(log.lines().mid(std::max<qsizetype>(0, log.lines().size() - 60)).join(u'\n'));
    EXPECT_TRUE(log.lines().contains("detectedPaste accepted: range={26, 12} preview=<12 characters>"))
        << qPrintable(log.lines().filter(QStringLiteral("detectedPaste")).join('\n'));
    EXPECT_TRUE(waitFor([] { return !TextHighlightSource::shared()->highlights().isEmpty(); }, 10000));
}

class AICursorPillClick : public AICursorDesktop {};
TESTSUPPORT_CHILD_CASES("AICursorPillClick.*");

TEST_F(AICursorPillClick, OpensTheRewritesWhileTheHostKeepsTheFocus) {
    // A sentence the local back end has a rewrite for.
    ASSERT_NO_FATAL_FAILURE(editorChecked(QStringLiteral("We came in order to help. It is red."), 2));
    send({{"command", "select"}, {"field", "Editor"}, {"start", 0}, {"end", 25}});
    ASSERT_TRUE(waitFor([] { return offers(AICursorProviderKind::useAI) && clickablePill(); }, 30000));

    // The caret stands at the end of the selection's last character; the pill hangs below it.
    const QList<QRectF> lastCharacter = hostRects(host, 24, 1);
    ASSERT_EQ(lastCharacter.size(), 1);
    const QRectF anchor = AICursor::shared()->activeAnchor()->rect;
    EXPECT_LE(std::abs(anchor.right() - lastCharacter.front().right()), 1)
        << anchor.right() << " " << lastCharacter.front().right();
    const QRect pill = onScreen(*clickablePill());
    EXPECT_GT(pill.center().y(), lastCharacter.front().bottom());
    EXPECT_LE(std::abs(pill.left() - lastCharacter.front().right()), pill.height());

    const unsigned long activeBefore = X11Probes::activeWindow();
    ASSERT_EQ(activeBefore, host.windowId());
    ASSERT_TRUE(pointerOnPill()) << "the pill's window never came under the pointer";
    ASSERT_EQ(QProcess::execute(QStringLiteral("xdotool"), {"click", "1"}), 0);
    EXPECT_TRUE(waitFor(
        [] {
            const ParaphrasingController::Proposals proposals = ParaphrasingController::shared()->proposals.value();
            const auto *loaded = proposals.data();
            return ProposalCardState::shared()->activeProposal.value().kind() == ActiveProposal::Case::paraphrasing &&
                   loaded && !loaded->isEmpty();
        },
        30000))
        << "the paraphrasing card with the local back end's rewrites: card "
        << int(ProposalCardState::shared()->activeProposal.value().kind()) << ", proposals "
        << int(ParaphrasingController::shared()->proposals.value().state());
    EXPECT_EQ(X11Probes::activeWindow(), activeBefore) << "the host keeps the focus";
    EXPECT_EQ(SelectionMonitor::shared()->range(), (Platform::TextRange{0, 25})) << "and its selection";
    TestSupport::saveRender(QGuiApplication::primaryScreen()->grabWindow(0).toImage(),
                            QStringLiteral("aicursor-desktop.png"));
}

}  // namespace
