// The general parser: leaves, containers, roles it reads, Teams and Notes rules, bad trees.
#include "AccessibilityExtensions/AXTreeWalkGuard.h"
#include "ContentParser/AXContentParserGeneral/AXContentParserGeneral.h"
#include "ContentParser/AXContentParserObsidian.h"
#include "ContentParser/AXContentParserSlack/AXContentParserSlack.h"
#include "ContentParser/ParserKind.h"
#include "ContentParser/impl/AXContentParserNotion.h"
#include "ContentParser/impl/AXContentParserOutlook.h"
#include "ParserTestDesktop.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

using namespace ContentParser;
using namespace Platform;

namespace {

using testing::ElementsAre;
using testing::HasSubstr;
using testing::IsEmpty;

class GeneralParser : public ParserTest {
protected:
    ParsedTree parse(const QString &name, const QString &app = QStringLiteral("org.example.Host")) {
        return parser.parse(named(name), app);
    }
    AXContentParserGeneral parser{defaultTextPartSeparators()};
};

TEST_F(GeneralParser, ATextViewIsOnePartWithLineBreaksAndAttachmentsReplaced) {
    load(QStringLiteral("general-content"));
    const ParsedTree tree = parse(QStringLiteral("native"));
    ASSERT_EQ(tree.main().size(), 1);
    const TextPart &part = tree.main().first();
    EXPECT_EQ(part.elementText(), QStringLiteral("one\u2028two\uFFFCend\u0005"));
    EXPECT_EQ(part.parsedText(), QStringLiteral("one\ntwo\u2063end\n"));
    EXPECT_EQ(part.type(), TextPartType::inline_);
    EXPECT_THAT(part.editLog(), IsEmpty());
    EXPECT_EQ(tree.text(), part.parsedText());
}

TEST_F(GeneralParser, ATextAreaIsWalkedOnlyWhenItIsWebContent) {
    load(QStringLiteral("general-content"));
    EXPECT_THAT(summary(parse(QStringLiteral("areaWithChildren")).main()),
                ElementsAre("AXTextArea inline e:{0, 9} p:{0, 9} [own value]"));
    EXPECT_THAT(summary(parse(QStringLiteral("webTextArea")).main()),
                ElementsAre("AXStaticText block e:{0, 5} p:{0, 7} [child\n\n]"));
}

TEST_F(GeneralParser, ContainersMakeInlineRunsBlocksAndPlaceholders) {
    load(QStringLiteral("general-content"));
    EXPECT_THAT(summary(parse(QStringLiteral("link")).main()),
                ElementsAre("AXStaticText inline e:{0, 1} p:{0, 1} [a]", "AXStaticText inline e:{1, 1} p:{1, 1} [b]"));
    EXPECT_THAT(summary(parse(QStringLiteral("beforeButton")).main()),
                ElementsAre("AXStaticText inline e:{0, 4} p:{0, 4} [text]"));
    const ParsedTree mixed = parse(QStringLiteral("mixed"));
    EXPECT_THAT(summary(mixed.main()),
                ElementsAre("AXImage placeholder e:{0, 4} p:{0, 5} [logo\u2063]",
                            "AXCell block e:{4, 10} p:{5, 12} [cell title\n\n]",
                            "AXGroup block e:{14, 0} p:{17, 2} [\n\n]", "AXGroup block e:{14, 4} p:{19, 6} [wide\n\n]",
                            "AXStaticText block e:{18, 6} p:{25, 8} [nested\n\n]"));
    EXPECT_EQ(mixed.main()[2].element(), named(QStringLiteral("mixed"))) << "a zero-width group stands for its parent";
}

TEST_F(GeneralParser, ClassicTeamsShiftsMessageLinesUnderAList) {
    load(QStringLiteral("general-content"));
    const struct {
        QString element;
        QString app;
        int64_t location;
    } cases[] = {
        {QStringLiteral("message"), QStringLiteral("com.microsoft.teams"), 2},
        {QStringLiteral("farMessage"), QStringLiteral("com.microsoft.teams"), 0},
        {QStringLiteral("message"), QStringLiteral("com.microsoft.teams2"), 0},
        {QStringLiteral("message"), QStringLiteral("org.example.Host"), 0},
    };
    for (const auto &c : cases) {
        const ParsedTree tree = parse(c.element, c.app);
        ASSERT_EQ(tree.main().size(), 1);
        EXPECT_EQ(tree.main().first().elementRange().location, c.location)
            << c.element.toStdString() << " in " << c.app.toStdString();
        EXPECT_EQ(tree.main().first().parsedRange().location, 0);
    }
}

TEST_F(GeneralParser, NotesTablesAreReadWholeFromACellAndLeftOutElsewhere) {
    load(QStringLiteral("notes-table"));
    const QString notes = QStringLiteral("com.apple.Notes");
    const ParsedTree table = parse(QStringLiteral("cellArea"), notes);
    EXPECT_THAT(summary(table.main()),
                ElementsAre("AXTextArea block e:{0, 2} p:{0, 4} [a1\n\n]", "AXCell block e:{3, 2} p:{4, 4} [a2\n\n]",
                            "AXCell block e:{0, 2} p:{8, 4} [b1\n\n]"));
    EXPECT_EQ(table.main().first().element(), named(QStringLiteral("cellArea")));
    EXPECT_THAT(summary(parse(QStringLiteral("note"), notes).main()),
                ElementsAre("AXStaticText inline e:{0, 5} p:{0, 5} [Intro]",
                            "AXStaticText block e:{5, 5} p:{5, 7} [Outro\n\n]"));
    EXPECT_THAT(summary(parse(QStringLiteral("cellArea")).main()),
                ElementsAre("AXTextArea inline e:{0, 2} p:{0, 2} [a1]"))
        << "other applications read the cell alone";
}

TEST_F(GeneralParser, AnUnsupportedElementGivesAnEmptyTree) {
    load(QStringLiteral("general-content"));
    EXPECT_TRUE(parse(QStringLiteral("button")).isEmpty());
    EXPECT_THAT(log.lines(), ElementsAre("parseTree > unsupported AXButton"));
}

TEST_F(GeneralParser, ALoopingTreeKeepsThePartsFoundAndLogsOnce) {
    const AXUIElement top = add(newWindow(), QStringLiteral("AXGroup"));
    add(top, QStringLiteral("AXStaticText"), QStringLiteral("a"));
    const AXUIElement inner = add(top, QStringLiteral("AXGroup"));
    add(inner, QStringLiteral("AXStaticText"), QStringLiteral("b"));
    desktop->appendChild(inner, top);
    desktop->appendChild(inner, inner);
    const ParsedTree tree = parser.parse(top, QStringLiteral("org.example.Host"));
    EXPECT_EQ(tree.text(), QStringLiteral("ab"));
    const QStringList lines = log.lines().filter(QStringLiteral("❌"));
    ASSERT_EQ(lines.size(), 1);
    EXPECT_THAT(lines.first().toStdString(), HasSubstr("already on the path"));
}

TEST_F(GeneralParser, AVeryDeepTreeStopsAtTheDepthCap) {
    const AXUIElement top = add(newWindow(), QStringLiteral("AXGroup"));
    add(top, QStringLiteral("AXStaticText"), QStringLiteral("first"));
    AXUIElement current = top;
    for (int level = 0; level < 10'000; ++level)
        current = add(current, QStringLiteral("AXGroup"));
    add(current, QStringLiteral("AXStaticText"), QStringLiteral("bottom"));
    add(top, QStringLiteral("AXStaticText"), QStringLiteral("last"));
    const ParsedTree tree = parser.parse(top, QStringLiteral("org.example.Host"));
    EXPECT_EQ(tree.text(), QStringLiteral("firstlast\n\n"));
    const QStringList lines = log.lines().filter(QStringLiteral("❌"));
    ASSERT_EQ(lines.size(), 1);
    EXPECT_THAT(lines.first().toStdString(),
                HasSubstr("depth cap " + std::to_string(AccessibilityExtensions::AXTreeWalkGuard::depthCap)));
}

TEST_F(GeneralParser, ParsersArePickedByBundleIdentifier) {
    const struct {
        const char *identifier;
        ParserKind kind;
    } cases[] = {
        {"com.tinyspeck.slackmacgap", ParserKind::slack},
        {"org.whispersystems.signal-desktop", ParserKind::slack},
        {"com.microsoft.teams2", ParserKind::slack},
        {"com.apple.mail", ParserKind::mail},
        {"com.microsoft.Outlook", ParserKind::outlook},
        {"notion.id", ParserKind::notion},
        {"md.obsidian", ParserKind::obsidian},
        {"com.microsoft.Word", ParserKind::msWord},
        {"com.apple.iWork.Pages", ParserKind::pages},
        {"com.apple.Pages", ParserKind::pages},
        {"com.microsoft.teams", ParserKind::general},
        {"org.example.Host", ParserKind::general},
    };
    for (const auto &c : cases)
        EXPECT_EQ(parserKind(QString::fromUtf8(c.identifier)), c.kind) << c.identifier;
    EXPECT_NE(dynamic_cast<AXContentParserGeneral *>(makeParser(ParserKind::general, {}).get()), nullptr);
    EXPECT_NE(dynamic_cast<AXContentParserOutlook *>(makeParser(ParserKind::outlook, {}).get()), nullptr);
    EXPECT_NE(dynamic_cast<AXContentParserNotion *>(makeParser(ParserKind::notion, {}).get()), nullptr);
    EXPECT_NE(dynamic_cast<AXContentParserObsidian *>(makeParser(ParserKind::obsidian, {}).get()), nullptr);
    EXPECT_NE(dynamic_cast<AXContentParserSlack *>(makeParser(ParserKind::slack, {}).get()), nullptr);
}

}  // namespace
