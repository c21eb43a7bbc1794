#include "AccessibilityExtensions/AXUIElementTextRanges.h"
#include "CheckRoadFixture.h"
#include "CheckerTestSupport.h"
#include "Orthova_for_Desktop/Checker/DesktopMatchNavigationHelper.h"
#include "Orthova_for_Desktop/CheckerOutcomeSetup.h"
#include "support/LogCapture.h"

using namespace Orthova;
using Platform::TextRange;

namespace {

class RecordingCheckerTasks final : public CheckerTasks {
public:
    QCoro::Task<void> checkText(std::optional<QString>, bool, std::function<void()>) override { co_return; }
    QCoro::Task<void> checkAfterWrite(QString, QList<OVCore::TextError>) override { co_return; }
    void cancelCheck() override {}
    QCoro::Task<void> recalculateProposalPositions(std::optional<QString> app) override {
        requests << app.value_or("nil");
        co_return;
    }
    QStringList requests;
};

// Twenty lines in a scroll area that shows ten of them; the parse holds the whole text.
class MatchNavigationTest : public CheckRoadFixture {
protected:
    MatchNavigationTest() {
        const Platform::AXUIElement scrollArea = desktop->addElement(*window, QStringLiteral("AXScrollArea"));
        desktop->setFrame(scrollArea, fieldFrame);
        field.emplace(desktop->addElement(scrollArea, QStringLiteral("AXTextArea")));
        desktop->addElement(scrollArea, QStringLiteral("AXScrollBar"));
        desktop->setFrame(*field, fieldFrame);
        QString text;
        for (int line = 0; line < 20; ++line)
            text += QStringLiteral("line %1\n").arg(line, 2, 10, QLatin1Char('0'));
        setHostText(text);
        const ContentParser::TextPart part(*field, text, std::nullopt, 0, 0, QStringLiteral("AXTextArea"),
                                           ContentParser::TextPartType::block,
                                           ContentParser::defaultTextPartSeparators());
        setParsedTree(*checker, ContentParser::ParsedTree({part}, {}, {}));
        focusField();
        tasks.emplace(CheckerTasks::slot(), recorded);
    }
    // Where line n's word "line" starts.
    static int64_t lineStart(int line) { return line * 8; }
    int scrolls() const { return desktop->requestCount(*field, QStringLiteral("scrollToMakeVisible")); }
    void scrollTo(int64_t location, bool evenIfVisible) {
        TestSupport::runToCompletion(navigation.scrollToParsedTextLocation(location, 4, std::nullopt, evenIfVisible));
    }

    std::shared_ptr<RecordingCheckerTasks> recorded = std::make_shared<RecordingCheckerTasks>();
    DesktopMatchNavigationHelper navigation;
};

TEST_F(MatchNavigationTest, AVisibleRangeMakesNoRequest) {
    scrollTo(lineStart(2), false);
    EXPECT_EQ(scrolls(), 0);
    EXPECT_TRUE(recorded->requests.isEmpty());

    scrollTo(lineStart(2), true);
    EXPECT_EQ(scrolls(), 1);
    EXPECT_EQ(recorded->requests, QStringList{hostApp});
}

TEST_F(MatchNavigationTest, AHiddenRangeIsScrolledIntoViewAndTheProposalsMove) {
    scrollTo(lineStart(15), false);
    EXPECT_EQ(scrolls(), 1);
    EXPECT_EQ(recorded->requests, QStringList{hostApp});
    const std::optional<TextRange> shown =
        AccessibilityExtensions::visibleRange(*field, {lineStart(15), 4}, fieldFrame);
    EXPECT_EQ(shown, (TextRange{lineStart(15), 4}));

    // Shown now: a second call leaves it.
    scrollTo(lineStart(15), false);
    EXPECT_EQ(scrolls(), 1);
}

TEST_F(MatchNavigationTest, AMatchIsFoundInItsPartOrLogged) {
    TestSupport::runToCompletion(navigation.scrollToMatch(matchAt(lineStart(18), 4), false));
    EXPECT_EQ(scrolls(), 1);

    LogCapture log({.category = QStringLiteral("MatchNavigationHelper")});
    TestSupport::runToCompletion(navigation.scrollToMatch(matchAt(500, 4), false));
    monitor->focus.set(std::nullopt);
    TestSupport::runToCompletion(navigation.scrollToMatch(matchAt(lineStart(18), 4), false));
    EXPECT_EQ(log.lines(), (QStringList{"scrollToMatch(_:evenIfVisible:) > no text part found for match",
                                        "scrollToMatch(_:evenIfVisible:) > no active app"}));
    EXPECT_EQ(scrolls(), 1);
}

}  // namespace
