#include "AICursorTestDesktop.h"

#include "AccessibilityExtensions/AXUIElementTextRanges.h"
#include "ContentParser/ParsedTree.h"
#include "Orthova_for_Desktop/AICursor/impl/PastedTextAICursorAnchor.h"
#include "support/LogCapture.h"

using namespace Platform;
using namespace Orthova;
using namespace AICursorTesting;

namespace {

// A paste offer holding the paste the test gives it.
class HeldPasteProvider : public PasteAnchoredContentProvider {
public:
    explicit HeldPasteProvider(AICursorAnchor &anchor) : m_anchor(anchor) {}
    AICursorProviderKind id() const override { return AICursorProviderKind::useAIOnPaste; }
    bool isVisible() const override { return true; }
    AICursorAnchor &anchor() const override { return m_anchor; }
    std::optional<TextRange> sessionRange() const override { return std::nullopt; }
    void activate() override {}
    void deactivate() override {}
    bool onTap() override { return false; }
    bool open() override { return false; }
    std::optional<DetectedPaste> pendingPaste() const override { return paste; }
    std::optional<DetectedPaste> paste;

private:
    AICursorAnchor &m_anchor;
};

// A cursor whose active offer is the held paste's.
class PasteCore : public AICursorCore {
public:
    const Providers &providers() override { return m_providers; }
    AICursorContentProvider *activeContentProvider() override { return active; }
    void activeProviderChanged(bool) override {}
    bool isEligible() const override { return true; }
    std::optional<TextRange> lockedRange() override { return std::nullopt; }
    AICursorContentProvider *active = nullptr;

private:
    Providers m_providers;
};

class PastedTextAnchorTest : public AICursorTestDesktop {
public:
    // A text area in a group whose frame is the container.
    AXUIElement host(const QString &bundleID, const QString &text, const QRectF &container) {
        const AXUIElement window = launch(bundleID);
        const AXUIElement group = desktop->addElement(window, QStringLiteral("AXGroup"));
        desktop->setFrame(group, container);
        const AXUIElement field = desktop->addElement(group, QStringLiteral("AXTextArea"));
        desktop->setFrame(field, QRectF(100, 50, 400, 160));
        desktop->setText(field, text);
        desktop->addElement(group, QStringLiteral("AXStaticText"));
        focusOn(bundleID, field);
        return field;
    }
    void hold(const AXUIElement &field, const QString &text, TextRange range, int editSequence = 1) {
        provider.paste = DetectedPaste{range, text.mid(range.location, range.length), field, {}, editSequence};
        core.active = &provider;
    }
    // Read from the host now, past the anchor's memory.
    std::optional<QRectF> position() {
        const std::optional<CSM::CSMRect> computed = anchor.readPosition();
        return computed ? std::optional(computed->rect) : std::nullopt;
    }

    PasteCore core;
    PastedTextAICursorAnchor anchor{core};
    HeldPasteProvider provider{anchor};
};

TEST_F(PastedTextAnchorTest, ALastLineOutsideTheContainerGivesTheLineBefore) {
    const QString text = QStringLiteral("one\ntwo\nthree");
    // Covers the first two lines (y 50 and 66) only.
    const AXUIElement field = host(notes, text, QRectF(90, 30, 420, 50));
    hold(field, text, {0, 13});
    const std::vector<QRectF> lines = *AccessibilityExtensions::lineBounds(field, {0, 13});
    ASSERT_EQ(lines.size(), 3u);
    LogCapture log{{.category = QStringLiteral("PastedTextAICursorAnchor")}};
    EXPECT_EQ(position(), lines[1]);
    EXPECT_TRUE(log.lines().filter("caretFrame ✅ [line[-2]]").size() == 1) << qPrintable(log.lines().join('\n'));

    hold(field, text, {4, 0});
    EXPECT_EQ(position(), std::nullopt) << "an empty paste has no place";
    core.active = nullptr;
    EXPECT_EQ(position(), std::nullopt);
    EXPECT_EQ(anchor.positionIdentity(), std::nullopt);
}

TEST_F(PastedTextAnchorTest, ElectronWaitsForTheTextPartsAndGrowsUpward) {
    const QString text = QStringLiteral("First line\nIt are blue.");
    const AXUIElement field = host(QStringLiteral("com.hnc.Discord"), text, QRectF(90, 30, 420, 200));
    hold(field, text, {11, 12});
    LogCapture log{{.category = QStringLiteral("PastedTextAICursorAnchor")}};
    EXPECT_EQ(position(), std::nullopt);
    EXPECT_EQ(log.lines().filter("no endTextPart yet").size(), 1);

    parseAsOnePart(field, text);
    const QRectF last = *AccessibilityExtensions::bounds(field, {22, 1});
    EXPECT_EQ(position(), last.adjusted(0, -4, 0, 0));
    position();
    EXPECT_EQ(log.lines().filter("emoji space probe").size(), 1) << "once per paste";
    hold(field, text, {11, 12}, 2);
    position();
    EXPECT_EQ(log.lines().filter("emoji space probe").size(), 2);
}

TEST_F(PastedTextAnchorTest, AHeldPasteIsReadOnceAndLoggedOnce) {
    const QString text = QStringLiteral("one\ntwo\nthree");
    const AXUIElement field = host(notes, text, QRectF(90, 30, 420, 200));
    hold(field, text, {4, 9});
    LogCapture log{{.category = QStringLiteral("PastedTextAICursorAnchor")}};
    const std::optional<CSM::CSMRect> first = anchor.computePosition();
    ASSERT_TRUE(first);
    const qsizetype linesOfARead = log.lines().size();
    desktop->resetRequestCounts();
    for (int frame = 0; frame < 60; ++frame)
        EXPECT_EQ(anchor.computePosition(), first);
    EXPECT_GE(desktop->requestCount(), 1) << "the last pasted character's place, now and then";
    // Ten seconds in all: once it settled, about once a second.
    for (int frame = 60; frame < 300; ++frame)
        anchor.computePosition();
    desktop->resetRequestCounts();
    for (int frame = 300; frame < 600; ++frame)
        EXPECT_EQ(anchor.computePosition(), first);
    EXPECT_LE(desktop->requestCount(), 6);
    EXPECT_EQ(log.lines().size(), linesOfARead);

    hold(field, text, {4, 9}, 2);
    anchor.computePosition();
    EXPECT_EQ(log.lines().size(), 2 * linesOfARead) << "another paste is read again";
}

TEST_F(PastedTextAnchorTest, TheContainerDecidesEveryCandidate) {
    const QRectF caret(120, 60, 8, 16);
    EXPECT_EQ(PastedTextAICursorAnchor::caretFrame(ContainerFrame::unreadable(), "line[-1]", caret, 0), std::nullopt);
    EXPECT_EQ(PastedTextAICursorAnchor::caretFrame(ContainerFrame::missing(), "line[-1]", caret, 4),
              QRectF(120, 56, 8, 20));
    EXPECT_EQ(PastedTextAICursorAnchor::caretFrame(ContainerFrame::known(QRectF(0, 0, 50, 50)), "line[-1]", caret, 0),
              std::nullopt);
    EXPECT_EQ(PastedTextAICursorAnchor::caretFrame(ContainerFrame::missing(), "line[-1]", QRectF(120, 60, 0, 16), 0),
              std::nullopt);
}

}  // namespace
