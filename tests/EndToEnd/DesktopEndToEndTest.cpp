// The whole program as main() wires it, on a private desktop with the text host and a local
// checking server: what a user types is found where the host draws it.
#include "AccessibilityExtensions/AXUIElementTextRanges.h"
#include "LocalBackend/LocalBackendServer.h"
#include "Orthova_for_Desktop/AppDelegate/AppDelegate.h"
#include "Orthova_for_Desktop/AppDelegate/OrthovaDesktopApp.h"
#include "Orthova_for_Desktop/AppDelegate/StartProgram.h"
#include "Orthova_for_Desktop/AppGroup/AppGroupDefaults.h"
#include "Orthova_for_Desktop/Proposals/CorrectionProposal.h"
#include "Orthova_for_Desktop/Seams/AXMonitor.h"
#include "Orthova_for_Desktop/Seams/Checker.h"
#include "Orthova_for_Desktop/Seams/KeyInputManager.h"
#include "Orthova_for_Desktop/Seams/UserEventHandler.h"
#include "Orthova_for_Desktop/Seams/UserEventMonitor.h"
#include "Orthova_for_Desktop/TextAccess/CorrectionHelper.h"
#include "Orthova_for_Desktop/TextAccess/KeyPress.h"
#include "Orthova_for_Desktop/Underlines/DesktopOverlayWindowController.h"
#include "Orthova_for_Desktop/Underlines/FocusElementGeometry.h"
#include "Orthova_for_Desktop/Underlines/UnderlineWindow.h"
#include "Platform/KeyEvents/KeyEventPoster.h"
#include "Platform/Pasteboard/Pasteboard.h"
#include "Platform/Screens/AccessibilitySpace.h"
#include "ProgramOnDesktopSuite.h"
#include "support/ChildSuite.h"
#include "support/DesktopSession.h"
#include "support/RunTask.h"
#include "support/ScopedEnvironmentVariable.h"
#include "support/TemporaryXdgHome.h"
#include "support/TextHostProcess.h"
#include "support/ViewRender.h"
#include "support/WaitFor.h"

#include <QApplication>
#include <QClipboard>
#include <QScreen>

#include <gtest/gtest.h>

using namespace Orthova;
using TestSupport::waitFor;

namespace {

TEST(DesktopEndToEndSession, RunsOnTheRealDesktop) {
    if (!TestSupport::requireDesktopPrograms())
        return;
    EXPECT_EQ(TestSupport::runSuiteInDesktopSession(QStringLiteral("DesktopEndToEnd"), 300000), 0);
}

const QString typed = QStringLiteral("This is a tset. It works.");

class DesktopEndToEnd : public ProgramOnDesktopSuite {
protected:
    void SetUp() override {
        ProgramOnDesktopSuite::SetUp();
        if (HasFatalFailure())
            return;
        overlay = underlineOverlay();
        ASSERT_TRUE(overlay);
        EXPECT_EQ(UserEventMonitor::shared()->delegate.lock(), UserEventHandler::shared());
    }

    // The host's rectangles for a range of the editor's text, in screen coordinates.
    QList<QRectF> hostBounds(int start, int length) { return hostRects(host, start, length); }
    // The host's text; what went wrong instead when it did not answer.
    QString hostText() {
        const nlohmann::json answer = host.sendServing({{"command", "text"}});
        return QString::fromStdString(answer.value("text", "(" + answer.value("error", std::string()) + ")"));
    }
    static QList<CorrectionProposal> proposals() { return Checker::shared()->outcome().value().correctionProposals; }
    QList<Underline> underlines() const { return overlay->model().underlines.value(); }
    bool underlinedAt(const QList<QRectF> &expected) const { return showsUnderlinesAt(*overlay, expected); }
    // Whether a grab of the screen has the underline's colour in the middle of its line.
    static bool shows(const QImage &screen, const Underline &underline) {
        const QPoint middle = Platform::qtRectFromAccessibility(underline.strip()).center().toPoint();
        return screen.pixelColor(middle).rgb() == underline.type.color().rgb();
    }
    // Selects a range of the host's text and copies it with the host's own shortcut.
    void copyFromHost(int start, int length) {
        constexpr uint16_t keyC = 8;  // the ANSI table's C
        host.send({{"command", "select"}, {"start", start}, {"end", start + length}});
        pressKey(keyC, Platform::KeyEventFlag::command);
    }
    // What the test saw, for a failure's message.
    std::string describe(const QList<QRectF> &expected) const {
        QString text;
        QDebug debug(&text);
        debug << "host" << expected << "proposals"
              << (proposals().isEmpty() ? QList<QRectF>() : proposals().front().bounds) << "underlines";
        for (const Underline &underline : underlines())
            debug << underline.rect;
        for (const UnderlineWindow *window : overlay->windows())
            debug << "overlay" << window->isVisible() << window->stripRegion().boundingRect();
        return text.toStdString();
    }

    // Typing at the foot of a full editor scrolls it: the earlier typos' proposals and underlines
    // follow their words to where the host now shows them.
    void typeUntilTheHostScrolls() {
        constexpr int lines = 30;
        QString text;
        QList<int> typos;
        for (int line = 1; line <= lines; ++line) {
            const QString sentence = QStringLiteral("Line %1 has a tset.").arg(line);
            typos.append(int(text.size() + sentence.indexOf(u"tset")));
            text += sentence + (line < lines ? QStringLiteral("\n") : QString());
        }
        host.send({{"command", "set-text"}, {"text", text.toStdString()}});
        host.send({{"command", "select"}, {"start", text.size()}, {"end", text.size()}});
        ASSERT_TRUE(waitFor([] { return proposals().size() == lines; }, 60000)) << proposals().size();
        // The typos before the last one: neither the first nor the last kept proposal.
        const QList<int> followed{typos[lines - 3], typos[lines - 2]};
        QList<QList<QRectF>> before;
        for (const int typo : followed)
            before.append(hostBounds(typo, 4));

        KeyInputManager::shared()->insertWithKeyEvent(QStringLiteral("\nLine 31 has a tset."));
        ASSERT_TRUE(waitFor([] { return proposals().size() == lines + 1; }, 60000)) << proposals().size();
        for (qsizetype index = 0; index < followed.size(); ++index) {
            SCOPED_TRACE(followed[index]);
            const QList<QRectF> now = hostBounds(followed[index], 4);
            ASSERT_EQ(now.size(), 1);
            ASSERT_NE(now.front().top(), before[index].front().top()) << "the host did not scroll";
            const QList<CorrectionProposal> made = proposals();
            const auto proposal = std::ranges::find(
                made, followed[index], [](const CorrectionProposal &each) { return each.parsedRange.location; });
            ASSERT_NE(proposal, made.end());
            ASSERT_EQ(proposal->bounds.size(), 1);
            EXPECT_TRUE(withinOnePixel(proposal->bounds.front(), now.front())) << describe(now);
            EXPECT_TRUE(waitFor([&] {
                return std::ranges::any_of(underlines(), [&](const Underline &underline) {
                    return withinOnePixel(underline.rect, now.front());
                });
            })) << describe(now);
        }
    }

    DesktopOverlayWindowController *overlay = nullptr;
};
TESTSUPPORT_CHILD_CASES("DesktopEndToEnd.*");

TEST_F(DesktopEndToEnd, ATypoInTheHostIsUnderlinedFollowsTheWindowAndScrollingAndIsCorrected) {
    // A known place, so the later move keeps the window on the screen.
    host.send({{"command", "move"}, {"x", 60}, {"y", 60}});
    host.send({{"command", "focus"}});
    ASSERT_TRUE(waitFor(
        [] {
            const auto focus = AXMonitor::shared()->focus.value();
            return focus && focus->description() == u"{AXTextArea in text-host (supported)}";
        },
        30000));

    KeyInputManager::shared()->insertWithKeyEvent(typed);
    ASSERT_TRUE(waitFor([&] { return hostText() == typed; }, 30000)) << hostText().toStdString();
    ASSERT_TRUE(waitFor([] { return proposals().size() == 1; }, 60000));
    EXPECT_EQ(proposals()[0].text, u"tset");
    EXPECT_EQ(proposals()[0].parsedRange, (Platform::TextRange{10, 4}));

    const QList<QRectF> drawn = hostBounds(10, 4);
    ASSERT_FALSE(drawn.isEmpty());
    EXPECT_TRUE(waitFor([&] { return underlinedAt(drawn); }, 20000)) << describe(drawn);
    // The overlay's pixels reach the screen a little after the window is shown.
    QImage screen;
    EXPECT_TRUE(waitFor([&] {
        screen = QGuiApplication::primaryScreen()->grabWindow(0).toImage();
        return !underlines().isEmpty() && shows(screen, underlines().front());
    }));
    TestSupport::saveRender(screen, QStringLiteral("desktop-e2e.png"));

    // The window manager places the frame, so the host says where its text went; the
    // underlines follow once the drag has ended.
    bool dragged = false;
    QObject watcher;
    UserEventHandler::shared()->isDraggingWindow.subscribe(&watcher, [&](bool dragging) { dragged |= dragging; });
    host.send({{"command", "move"}, {"x", 100}, {"y", 90}});
    QList<QRectF> moved;
    ASSERT_TRUE(waitFor([&] {
        moved = hostBounds(10, 4);
        return !moved.isEmpty() && moved.front().topLeft() != drawn.front().topLeft();
    }));
    EXPECT_TRUE(waitFor(
        [&] {
            moved = hostBounds(10, 4);
            return dragged && !UserEventHandler::shared()->isDraggingWindow.value() && underlinedAt(moved);
        },
        20000))
        << describe(moved);
    // Clicks on the underlines are mapped through the editor's settled place too.
    const auto focus = AXMonitor::shared()->focus.value();
    ASSERT_TRUE(focus && focus->element);
    EXPECT_EQ(FocusElementGeometry::shared()->editorBounds.value(), AccessibilityExtensions::frame(*focus->element));

    // The user's copy, counted before anything of ours is written.
    const QString earlier = QStringLiteral("works");
    const qint64 beforeCopy = Platform::Pasteboard::general().changeCount();
    copyFromHost(19, earlier.size());
    ASSERT_TRUE(waitFor([&] {
        return Platform::Pasteboard::general().changeCount() > beforeCopy &&
               QGuiApplication::clipboard()->text() == earlier;
    }));

    TestSupport::runToCompletion(CorrectionHelper::shared()->apply(proposals()[0], QStringLiteral("test")));
    const QString corrected = QStringLiteral("This is a test. It works.");
    EXPECT_TRUE(waitFor([&] { return hostText() == corrected; })) << hostText().toStdString();
    EXPECT_TRUE(waitFor([] { return proposals().isEmpty(); }, 30000));

    // Long enough to go through the clipboard; what the user had copied comes back after it.
    const QString longText = QString(QStringLiteral("Pasted words. ")).repeated(15).left(200);
    TestSupport::runToCompletion(CorrectionHelper::shared()->apply(longText, QStringLiteral("It works."), {16, 9}));
    EXPECT_TRUE(waitFor([&] { return hostText() == corrected.left(16) + longText; })) << hostText().toStdString();
    EXPECT_TRUE(waitFor([&] { return QGuiApplication::clipboard()->text() == earlier; }))
        << QGuiApplication::clipboard()->text().toStdString();

    ASSERT_NO_FATAL_FAILURE(typeUntilTheHostScrolls());
}

}  // namespace
