#include "AICursorTestDesktop.h"
#include "SlotCursorNeighbours.h"

#include "AccessibilityExtensions/AXUIElementTextMarkers.h"
#include "AccessibilityExtensions/AXUIElementTextRanges.h"
#include "ContentParser/ParsedTree.h"
#include "Orthova_for_Desktop/AICursor/impl/ActiveSelectionAICursorAnchor.h"
#include "Orthova_for_Desktop/AICursor/impl/CaretGeometry.h"
#include "Orthova_for_Desktop/AICursor/impl/PositionMemory.h"
#include "support/LogCapture.h"

using namespace Platform;
using namespace Orthova;
using namespace AICursorTesting;

namespace {

const QRectF fieldFrame(100, 50, 400, 160);
// Room above the first line, for rectangles grown upward.
const QRectF containerFrame(90, 30, 420, 200);

class SelectionAnchorSimulated : public AICursorTestDesktop {
protected:
    // A text area beside a label in a group, whose frame is the visible container.
    AXUIElement field(const QString &bundleID, const QString &text, const QString &role = "AXTextArea") {
        const AXUIElement window = launch(bundleID);
        group = desktop->addElement(window, QStringLiteral("AXGroup"));
        desktop->setFrame(*group, containerFrame);
        const AXUIElement made = desktop->addElement(*group, role);
        desktop->setFrame(made, fieldFrame);
        desktop->setText(made, text);
        desktop->addElement(*group, QStringLiteral("AXStaticText"));
        settings->setEnabledApps(QStringList{bundleID});
        focusOn(bundleID, made, role);
        return made;
    }
    // Read from the host now, past the anchor's memory.
    std::optional<QRectF> position() {
        const std::optional<CSM::CSMRect> computed = anchor.readPosition();
        return computed ? std::optional(computed->rect) : std::nullopt;
    }
    // As each frame asks.
    std::optional<QRectF> framePosition() {
        const std::optional<CSM::CSMRect> computed = anchor.computePosition();
        return computed ? std::optional(computed->rect) : std::nullopt;
    }
    static QRectF cell(const AXUIElement &element, int64_t index) {
        return *AccessibilityExtensions::bounds(element, TextRange{index, 1});
    }

    DesktopAICursor cursor{cursorNeighboursOverSlots()};
    ActiveSelectionAICursorAnchor anchor{cursor};
    std::optional<AXUIElement> group;
};

TEST_F(SelectionAnchorSimulated, ACaretGivesNothingAndTheLastCharacterIsUsed) {
    const AXUIElement text = field(notes, QStringLiteral("Hello brave new world"));
    desktop->selectText(text, {3, 0});
    EXPECT_EQ(position(), std::nullopt);
    desktop->selectText(text, {6, 5});
    EXPECT_EQ(position(), cell(text, 10));
}

TEST_F(SelectionAnchorSimulated, ATrailingLineFeedTakesTheLineBefore) {
    const AXUIElement text = field(notes, QStringLiteral("First line\nSecond"));
    desktop->selectText(text, {0, 11});
    desktop->overrideBounds(text, {10, 1}, QRectF(100, 50, 400, 16));
    const QRectF lastOfLine = cell(text, 9);
    EXPECT_EQ(position(), QRectF(lastOfLine.right() - 8, 50, 8, 16)) << "a caret box at the end of \"First line\"";
}

TEST_F(SelectionAnchorSimulated, ALineWideRectangleGoesToTheWalk) {
    const AXUIElement text = field(notes, QStringLiteral("Hello brave new world"));
    desktop->selectText(text, {6, 5});
    desktop->overrideBounds(text, {10, 1}, QRectF(100, 50, 400, 16));
    desktop->overrideBounds(text, {0, 11}, QRectF(100, 50, 88, 40));
    EXPECT_EQ(position(), cell(text, 9)) << "the character before";

    desktop->overrideBounds(text, {9, 1}, QRectF(100, 50, 300, 16));
    EXPECT_EQ(position(), std::nullopt) << "the first line-high rectangle of the walk is line-wide";
    desktop->overrideBounds(text, {9, 1}, QRectF(100, 50, 8, 60));
    EXPECT_EQ(position(), cell(text, 8)) << "a tall rectangle is skipped";
}

TEST_F(SelectionAnchorSimulated, ApplicationsShiftAndGrowTheirRectangles) {
    const QString sentence = QStringLiteral("Hello brave new world");
    const AXUIElement notesText = field(notes, sentence);
    desktop->selectText(notesText, {6, 5});
    const QRectF plain = *position();

    const AXUIElement discord = field(QStringLiteral("com.hnc.Discord"), sentence);
    desktop->selectText(discord, {6, 5});
    EXPECT_EQ(position(), std::nullopt) << "an electron host needs a parsed selection";
    parseAsOnePart(discord, sentence);
    EXPECT_EQ(position(), plain.adjusted(0, -4, 0, 0)) << "4 taller, upward";

    const QString smile = QStringLiteral("😀");
    // On the second line, so that the grown rectangle stays inside the text area, Slack's container.
    const QString emoji =
        QStringLiteral("First line\nab") + smile + QStringLiteral("cd") + smile + QStringLiteral("ef");
    const AXUIElement slack = field(QStringLiteral("com.tinyspeck.slackmacgap"), emoji);
    parseAsOnePart(slack, emoji);
    desktop->selectText(slack, {11, 10});
    EXPECT_EQ(position(), cell(slack, 18).adjusted(0, -4, 0, 0)) << "two emoji shorten the range by two";
}

TEST_F(SelectionAnchorSimulated, MailIsReadThroughMarkersAndShiftedLeft) {
    const AXUIElement window = launch(QStringLiteral("com.apple.mail"));
    const AXUIElement area = desktop->addElement(window, QStringLiteral("AXWebArea"));
    desktop->setFrame(area, fieldFrame);
    const AXUIElement paragraph = desktop->addElement(area, QStringLiteral("AXStaticText"));
    desktop->setText(paragraph, QStringLiteral("Dear team, thanks"));
    desktop->selectTextMarkers(area, 5, 9);
    settings->setEnabledApps(QStringList{QStringLiteral("com.apple.mail")});
    focusOn(QStringLiteral("com.apple.mail"), area, QStringLiteral("AXWebArea"));
    const std::optional<QRectF> last = AccessibilityExtensions::textMarkerBounds(area, TextRange{8, 1});
    ASSERT_TRUE(last);
    EXPECT_EQ(position(), last->translated(-2, 0));
}

TEST_F(SelectionAnchorSimulated, TheContainerMustHoldTheOrigin) {
    const AXUIElement text = field(notes, QStringLiteral("Hello brave new world"));
    desktop->selectText(text, {6, 5});
    desktop->overrideBounds(text, {10, 1}, QRectF(600, 50, 8, 16));
    EXPECT_EQ(position(), std::nullopt) << "outside the known container";

    desktop->setParent(text, std::nullopt);
    EXPECT_EQ(position(), QRectF(600, 50, 8, 16)) << "no container element passes";

    const QRectF caret(120, 60, 8, 16);
    EXPECT_FALSE(ContainerFrame::unreadable().admits(caret));
    EXPECT_TRUE(ContainerFrame::missing().admits(caret));
    EXPECT_TRUE(ContainerFrame::known(containerFrame).admits(caret));
    EXPECT_FALSE(ContainerFrame::known(containerFrame).admits(caret.translated(0, -40)));
    // A host that no longer answers: its own element is the container, whose frame fails.
    desktop->quit(700);
    EXPECT_EQ(ContainerFrame::of(text, QStringLiteral("ru.keepcoder.Telegram")).kind, ContainerFrame::Kind::unreadable);
}

TEST_F(SelectionAnchorSimulated, AHeldSelectionAsksTheHostOnlyWhereItsEndIs) {
    const AXUIElement text = field(notes, QStringLiteral("Hello brave new world"));
    selection->start();
    anchor.start();
    desktop->selectText(text, {6, 5});
    poll();
    ASSERT_EQ(selection->range(), (TextRange{6, 5}));
    LogCapture log{{.category = QStringLiteral("ActiveSelectionAICursorAnchor")}};
    const QRectF last = cell(text, 10);
    EXPECT_EQ(framePosition(), last);
    desktop->resetRequestCounts();
    for (int frame = 1; frame < PositionMemory::framesPerProbe; ++frame)
        EXPECT_EQ(framePosition(), last);
    EXPECT_EQ(desktop->requestCount(), 0) << "nothing changed";
    EXPECT_EQ(framePosition(), last);
    EXPECT_EQ(desktop->requestCount(), 1) << "the last character's place, now and then";
    for (int frame = 0; frame < 5 * PositionMemory::framesPerProbe; ++frame)
        framePosition();
    EXPECT_EQ(log.lines().size(), 1) << qPrintable(log.lines().join('\n'));

    // Text that moves without a notice: the pill follows at the next look, within a second.
    const QRectF moved = last.translated(0, 16);
    desktop->overrideBounds(text, {10, 1}, moved);
    int frames = 1;
    while (framePosition() != moved && frames < PositionMemory::longestProbeFrames)
        ++frames;
    EXPECT_EQ(framePosition(), moved);

    // A notice that text moved reads it all again at the next frame.
    const QRectF scrolled = moved.translated(0, 16);
    desktop->overrideBounds(text, {10, 1}, scrolled);
    desktop->overrideBounds(text, {6, 1}, cell(text, 6).translated(0, 32));
    Q_EMIT monitor->windowMoved();
    drain();
    EXPECT_EQ(framePosition(), scrolled);
}

TEST_F(SelectionAnchorSimulated, TheWalkBackOverALongSelectionStopsSoon) {
    const AXUIElement text = field(notes, QString(1000, u'a'));
    desktop->selectText(text, {0, 1000});
    // A flat first character makes every other one too tall to be the caret, and the last one is
    // as wide as the line: the walk would read all the way back to the first.
    desktop->overrideBounds(text, {0, 1}, QRectF(100, 50, 8, 4));
    desktop->overrideBounds(text, {999, 1}, QRectF(100, 50, 400, 16));
    desktop->resetRequestCounts();
    EXPECT_EQ(position(), std::nullopt);
    EXPECT_LT(desktop->requestCount(), 2 * caretWalkLimit) << "each read is a call into the host";
}

TEST_F(SelectionAnchorSimulated, CaretGeometryNeverAsksForANegativeIndex) {
    const AXUIElement text = field(notes, QStringLiteral("Hello"));
    desktop->resetRequestCounts();
    EXPECT_EQ(caretRect(text, {0, 0}, notes, ContainerFrame::missing()), std::nullopt);
    EXPECT_EQ(desktop->requestCount(), 0);
    EXPECT_EQ(ContainerFrame::missing().description(), "missing");
    EXPECT_EQ(ContainerFrame::unreadable().description(), "unreadable");
    EXPECT_EQ(caretBox(QRectF(0, 0, 100, 16), QRectF(0, 0, 8, 16)), QRectF(92, 0, 8, 16));
    EXPECT_FALSE(isPlausibleCaretRect(QRectF(0, 0, 180, 16), QRectF(0, 0, 8, 16), ContainerFrame::known(fieldFrame)));
    EXPECT_TRUE(isPlausibleCaretRect(QRectF(0, 0, 179, 16), QRectF(0, 0, 8, 16), ContainerFrame::known(fieldFrame)));
    EXPECT_TRUE(isPlausibleCaretRect(QRectF(0, 0, 400, 16), QRectF(0, 0, 8, 16), ContainerFrame::missing()));
}

// The grace rule of every anchor, on an anchor whose reads the test decides.
class SelectionAnchorSimulatedGrace : public AICursorTestDesktop {
protected:
    SelectionAnchorSimulatedGrace() {
        static_cast<FakeProvider &>(*cursor.providers().front()).visible = true;
        cursor.content().selectProvider();
        anchor->identity = TextRange{4, 2};
        anchor->answer = screenRect(1, 1);
        anchor->refreshPosition();
        anchor->answer.reset();
    }
    void misses(int count) {
        for (int miss = 0; miss < count; ++miss)
            anchor->refreshPosition();
    }

    DesktopAICursor cursor{
        cursorNeighboursOverSlots(), [this](DesktopAICursor &) {
            return DesktopAICursor::Providers{std::make_shared<FakeProvider>(AICursorProviderKind::useAI, *anchor)};
        }};
    std::unique_ptr<FakeAnchor> anchor = std::make_unique<FakeAnchor>(cursor);
};

TEST_F(SelectionAnchorSimulatedGrace, FourteenMissesKeepTheFifteenthClears) {
    misses(14);
    EXPECT_EQ(anchor->position(), screenRect(1, 1));
    misses(1);
    EXPECT_EQ(anchor->position(), std::nullopt);
}

TEST_F(SelectionAnchorSimulatedGrace, WithoutAnIdentityTheThirdMissClears) {
    anchor->identity.reset();
    misses(1);
    EXPECT_EQ(anchor->missedPositionBeats(), 1) << "the identity changed";
    misses(1);
    EXPECT_EQ(anchor->position(), screenRect(1, 1));
    misses(1);
    EXPECT_EQ(anchor->position(), std::nullopt);
}

TEST_F(SelectionAnchorSimulatedGrace, AMissRightAfterANewIdentityKeepsAndCountsOne) {
    misses(5);
    anchor->identity = TextRange{9, 3};
    misses(1);
    EXPECT_EQ(anchor->position(), screenRect(1, 1));
    EXPECT_EQ(anchor->missedPositionBeats(), 1);
    anchor->answer = screenRect(2, 2);
    misses(1);
    EXPECT_EQ(anchor->missedPositionBeats(), 0);
    EXPECT_EQ(anchor->position(), screenRect(2, 2));
}

TEST_F(SelectionAnchorSimulatedGrace, AnAnchorThatIsNotActiveForgetsItsPlace) {
    static_cast<FakeProvider &>(*cursor.providers().front()).visible = false;
    cursor.content().selectProvider();
    anchor->refreshPosition();
    EXPECT_EQ(anchor->position(), std::nullopt);
    EXPECT_EQ(anchor->missedPositionBeats(), 0);
}

}  // namespace
