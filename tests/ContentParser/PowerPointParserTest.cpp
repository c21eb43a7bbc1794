#include "AccessibilityExtensions/AXUIElementAttributes.h"
#include "ContentParser/impl/AXContentParserPowerPoint.h"
#include "ParserTestDesktop.h"
#include "ReadHookBackend.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

using namespace Platform;
using namespace ContentParser;
using testing::ElementsAre;
using testing::IsEmpty;

namespace {

class PowerPointParserTest : public ParserTest {
protected:
    void SetUp() override { load(QStringLiteral("powerpoint-slide")); }

    static std::vector<std::string> groupSummaries(const ParsedTree::Page &page) {
        std::vector<std::string> lines;
        for (const QList<TextPart> &group : page.auxiliaries) {
            EXPECT_EQ(group.size(), 1);
            lines.push_back(summary(group).front());
        }
        return lines;
    }

    AXContentParserPowerPoint parser{defaultTextPartSeparators()};
};

TEST_F(PowerPointParserTest, OneAuxiliaryGroupPerTextBox) {
    // From a text area inside the slide, or from the window above it.
    for (const QString &start : {QStringLiteral("title"), QStringLiteral("direct")}) {
        const ParsedTree tree = parser.parse(named(start), {});
        ASSERT_EQ(tree.pages().size(), 1);
        const ParsedTree::Page &slide = tree.pages()[0];
        EXPECT_THAT(slide.main, IsEmpty());
        // Each carriage return becomes a line feed, so CR LF gives two; an empty box still counts.
        EXPECT_THAT(groupSummaries(slide), ElementsAre("AXTextArea block e:{0, 15} p:{0, 17} [Title\n\nLine\nEnd\n\n]",
                                                       "AXTextArea block e:{0, 0} p:{17, 2} [\n\n]",
                                                       "AXTextArea block e:{0, 6} p:{19, 8} [Direct\n\n]"));
        EXPECT_EQ(slide.auxiliaries[0][0].elementText(), "Title\r\nLine\rEnd");
        EXPECT_THAT(slide.auxiliaries[0][0].editLog(), IsEmpty());
        EXPECT_FALSE(slide.auxiliaries[0][0].useAbsoluteBoundsSelectionRange());
    }
    const AXUIElement window = *AccessibilityExtensions::window(named("title"));
    EXPECT_EQ(parser.parseSlide(window).auxiliaries.size(), 3);
    EXPECT_THAT(linesOf(QStringLiteral("AXContentParserPowerPoint")), IsEmpty());
}

TEST_F(PowerPointParserTest, MissingSlideOrCancellation) {
    struct Case {
        const char *name;
        QString start;
        bool cancelled;
        QString line;
    };
    const Case cases[] = {
        {"no layout area", "loose", false, "parseSlide(for:) > could not find AXLayoutArea for AXTextArea"},
        {"no text boxes", "emptySlide", false, "parseSlide(for:) > no text boxes found"},
        {"cancelled", "title", true, "parseSlide(for:) > 🔫 task cancelled during text box parsing"},
    };
    for (const Case &c : cases) {
        log.clear();
        CancellationSource source;
        if (c.cancelled)
            source.cancel();
        EXPECT_TRUE(parser.parseSlide(named(c.start), source.token()).isEmpty()) << c.name;
        EXPECT_EQ(linesOf(QStringLiteral("AXContentParserPowerPoint")), QStringList{c.line}) << c.name;
    }
    // Cancelled after the first text box: what was built is dropped.
    log.clear();
    CancellationSource source;
    const AXUIElement title = named("title");
    const ScopedService<AXBackend> hooked(
        AXBackend::slot(), std::make_shared<ReadHookBackend>(desktop, [&](const AXUIElement &element, const QString &) {
            if (element == title)
                source.cancel();
        }));
    const ParsedTree tree = parser.parse(title, {}, source.token());
    ASSERT_EQ(tree.pages().size(), 1);
    EXPECT_TRUE(tree.pages()[0].isEmpty());
    EXPECT_EQ(linesOf(QStringLiteral("AXContentParserPowerPoint")),
              QStringList{"parseSlide(for:) > 🔫 task cancelled during text box parsing"});
}

}  // namespace
