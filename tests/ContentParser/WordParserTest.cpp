#include "AccessibilityExtensions/AXUIElementTree.h"
#include "ContentParser/AXContentParserMSWord/AXContentParserMSWord.h"
#include "ContentParser/ParserKind.h"
#include "ParserTestDesktop.h"
#include "ReadHookBackend.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

using namespace Platform;
using namespace ContentParser;
using testing::ElementsAre;
using testing::IsEmpty;

namespace {

const QString fieldName = QStringLiteral("Field");

class WordParserTest : public ParserTest {
protected:
    // A page group under the layout area whose candidate groups hold one text area each.
    AXUIElement addPageGroup(const AXUIElement &layout, const QStringList &groupTexts) {
        const AXUIElement pageGroup = add(layout, QStringLiteral("AXGroup"));
        for (const QString &text : groupTexts)
            add(add(pageGroup, QStringLiteral("AXGroup")), QStringLiteral("AXTextArea"), text);
        return pageGroup;
    }
    AXUIElement newLayout() { return add(newWindow(), QStringLiteral("AXLayoutArea")); }
    // The first candidate group of a page group.
    AXUIElement mainGroupOf(const AXUIElement &pageGroup) {
        return *AXContentParserMSWord::headerMainFooterFromPageGroup(pageGroup).mainGroup;
    }
    void addFootnote(const AXUIElement &mainGroup, const QString &number, const QString &text, bool addIn = false) {
        const AXUIElement footnote = add(mainGroup, QStringLiteral("AXGroup"));
        add(footnote, QStringLiteral("AXTextArea"), number);
        add(add(footnote, QStringLiteral("AXGroup")), QStringLiteral("AXTextArea"), text);
        if (addIn)
            desktop->setAttribute(add(footnote, QStringLiteral("AXStaticText")), QStringLiteral("AXDescription"),
                                  "addin");
    }
    static QString mainText(const ParsedTree::Page &page) {
        return page.main.isEmpty() ? QString() : page.main[0].parsedText();
    }

    AXContentParserMSWord parser{defaultTextPartSeparators(), fieldName};
};

TEST_F(WordParserTest, WholeDocumentFromTheFixture) {
    load(QStringLiteral("word-two-pages"));
    const QList<ParsedTree::Page> pages = parser.parseTree(named("body0"));
    ASSERT_EQ(pages.size(), 2);
    // Table description, the table of contents' "Field Contents" and both footnote numbers
    // (the add-in's too) are gone; page 2 loses the description of page 1's table.
    EXPECT_THAT(summary(pages[0].main),
                ElementsAre("AXTextArea inline e:{0, 61} p:{0, 32} [ Intro here.  Totals rise a lot.]"));
    EXPECT_EQ(pages[0].main[0].editLog().size(), 4);
    std::vector<std::string> auxiliaries;
    for (const QList<TextPart> &group : pages[0].auxiliaries) {
        ASSERT_EQ(group.size(), 1);
        auxiliaries.push_back(summary(group).front());
    }
    // Header, text box, both cells (the empty one too), the footnote without the add-in's,
    // footer; the field with one digit goes whole, the one with two keeps its second digit.
    EXPECT_THAT(
        auxiliaries,
        ElementsAre("AXTextArea block e:{0, 14} p:{0, 9} [Report \n\n]",
                    "AXTextArea block e:{0, 11} p:{0, 13} [Boxed text.\n\n]",
                    "AXTextArea block e:{0, 2} p:{0, 4} [Q1\n\n]", "AXTextArea block e:{0, 0} p:{0, 2} [\n\n]",
                    "AXTextArea block e:{0, 7} p:{0, 9} [A note.\n\n]", "AXTextArea block e:{0, 8} p:{0, 3} [2\n\n]"));
    EXPECT_TRUE(pages[0].auxiliaries[1][0].useAbsoluteBoundsSelectionRange());
    EXPECT_FALSE(pages[0].auxiliaries[2][0].useAbsoluteBoundsSelectionRange());
    // The last page ends the document as a block, continuing page 1's parsed range.
    EXPECT_THAT(summary(pages[1].main),
                ElementsAre("AXTextArea block e:{61, 33} p:{32, 24} [Closing words on the .\n\n]"));
    EXPECT_THAT(pages[1].auxiliaries, IsEmpty());
    EXPECT_EQ(parser.tableDescriptions(), QSet<QString>{QStringLiteral("Sales table")});
    EXPECT_THAT(linesOf(QStringLiteral("AXContentParserMSWord")), IsEmpty());

    // The parser table builds this parser for the word processor, with the given field name.
    const auto built = makeParser(ParserKind::msWord, defaultTextPartSeparators(), fieldName);
    ASSERT_NE(dynamic_cast<AXContentParserMSWord *>(built.get()), nullptr);
    EXPECT_EQ(built->parse(named("layout"), QStringLiteral("com.microsoft.Word")).text(), ParsedTree(pages).text());
}

TEST_F(WordParserTest, CandidateGroups) {
    const AXUIElement layout = newLayout();
    struct Case {
        QStringList groups;
        std::optional<int> header, main, footer;  // indexes of the candidate groups
    };
    const Case cases[] = {
        {{"a"}, std::nullopt, 0, std::nullopt},
        {{"a", "b"}, std::nullopt, 0, std::nullopt},
        {{"a", "b", "c"}, 0, 1, 2},
        {{"a", "b", "c", "d"}, 0, 1, 3},
    };
    for (const Case &c : cases) {
        const AXUIElement pageGroup = addPageGroup(layout, c.groups);
        // Neither a group without a text area nor another role is a candidate.
        add(add(pageGroup, QStringLiteral("AXGroup")), QStringLiteral("AXStaticText"), QStringLiteral("x"));
        add(pageGroup, QStringLiteral("AXTextArea"), QStringLiteral("y"));
        const std::vector<AXUIElement> groups = AccessibilityExtensions::children(pageGroup);
        const auto expected = [&groups](std::optional<int> index) {
            return index ? std::optional(groups[std::size_t(*index)]) : std::nullopt;
        };
        const AXContentParserMSWord::PageGroup split = AXContentParserMSWord::headerMainFooterFromPageGroup(pageGroup);
        EXPECT_EQ(split.headerGroup, expected(c.header)) << c.groups.size();
        EXPECT_EQ(split.mainGroup, expected(c.main)) << c.groups.size();
        EXPECT_EQ(split.footerGroup, expected(c.footer)) << c.groups.size();
        // Only the main group's text is main text; with two candidates the second is ignored.
        const ParsedTree::Page page = parser.parseSingle(pageGroup, std::nullopt, std::nullopt, std::nullopt);
        EXPECT_EQ(mainText(page), groups[std::size_t(*c.main)] == groups[0] ? "a\n\n" : "b\n\n");
        EXPECT_EQ(page.auxiliaries.size(), c.header ? 2 : 0) << c.groups.size();
    }
    const AXUIElement pageGroup = addPageGroup(layout, {});
    EXPECT_TRUE(parser.parseSingle(pageGroup, std::nullopt, std::nullopt, std::nullopt).isEmpty());
    EXPECT_THAT(linesOf(QStringLiteral("AXContentParserMSWord")),
                ElementsAre("headerMainFooterFromPageGroup(_:) > encountered empty page",
                            "parseSingle(element:previous:textValue:type:) > no main content found"));
}

TEST_F(WordParserTest, TableDescriptionsAreRemovedLiterallyOnEveryPage) {
    const AXUIElement layout = newLayout();
    const AXUIElement first = addPageGroup(layout, {"Prices (x.y) and more"});
    const AXUIElement table = add(mainGroupOf(first), QStringLiteral("AXTable"));
    desktop->setAttribute(table, QStringLiteral("AXDescription"), "(x.y)");
    addPageGroup(layout, {"(x.y) twice (x.y), not (xzy) nor (X.Y)."});
    const QList<ParsedTree::Page> pages = parser.parseTree(layout);
    ASSERT_EQ(pages.size(), 2);
    EXPECT_EQ(mainText(pages[0]), "Prices  and more\n\n");
    EXPECT_EQ(mainText(pages[1]), " twice , not (xzy) nor (X.Y).\n\n");
    EXPECT_EQ(pages[1].main[0].editLog().size(), 2);

    // A single-page reparse keeps what the whole parse saw and adds its own page's tables.
    const AXUIElement third = addPageGroup(layout, {"[t] and (x.y)"});
    const AXUIElement thirdTable = add(mainGroupOf(third), QStringLiteral("AXTable"));
    desktop->setAttribute(thirdTable, QStringLiteral("AXDescription"), "[t]");
    EXPECT_EQ(mainText(parser.parseSingle(third, pages[1], std::nullopt, std::nullopt)), " and \n\n");
    EXPECT_EQ(parser.tableDescriptions().size(), 2);
    // A whole parse starts over.
    for (const AXUIElement &described : {table, thirdTable})
        desktop->setAttribute(described, QStringLiteral("AXDescription"), "");
    parser.parseTree(layout);
    EXPECT_THAT(parser.tableDescriptions(), IsEmpty());
}

TEST_F(WordParserTest, FootnoteNumbersGoWhenMatchedOnce) {
    const AXUIElement layout = newLayout();
    const AXUIElement pageGroup = addPageGroup(layout, {"Tea 1 and cakes 1 with jam 2. Page 3 and 22."});
    const AXUIElement mainGroup = mainGroupOf(pageGroup);
    addFootnote(mainGroup, QStringLiteral(" 1"), QStringLiteral("Once."));
    addFootnote(mainGroup, QStringLiteral(" 2"), QStringLiteral("Twice."));
    addFootnote(mainGroup, QStringLiteral(" 3"), QStringLiteral("Ours."), true);
    // A number area that the footnote pattern does not match makes no footnote.
    addFootnote(mainGroup, QStringLiteral("4"), QStringLiteral("No number."));
    const ParsedTree::Page page = parser.parseSingle(pageGroup, std::nullopt, std::nullopt, TextPartType::inline_);
    // " 1" matched twice stays; " 2" and the add-in's " 3" go with their spaces; " 22" is no number text.
    EXPECT_EQ(mainText(page), "Tea 1 and cakes 1 with jam. Page and 22.");
    std::vector<std::string> footnotes;
    for (const QList<TextPart> &group : page.auxiliaries)
        footnotes.push_back(group[0].parsedText().toStdString());
    EXPECT_THAT(footnotes, ElementsAre("Once.\n\n", "Twice.\n\n"));
    // The edits map the main text back to the host's.
    EXPECT_EQ(page.main[0].elementRange(TextRange{28, 4}).location, 30);
}

TEST_F(WordParserTest, TableOfContentsStripsOneOccurrenceEach) {
    const AXUIElement layout = newLayout();
    const AXUIElement pageGroup = addPageGroup(layout, {"fïeld INTRO, field intro, Field Outro and Field Outro again"});
    const AXUIElement mainGroup = mainGroupOf(pageGroup);
    for (const char *target : {"Intro", "Outro"}) {
        const AXUIElement toc = add(mainGroup, QStringLiteral("AXStaticText"));
        desktop->setAttribute(toc, QStringLiteral("AXDescription"), "toc");
        desktop->setAttribute(add(toc, QStringLiteral("AXLink")), QStringLiteral("AXDescription"), target);
    }
    // A static text described otherwise strips nothing.
    desktop->setAttribute(add(mainGroup, QStringLiteral("AXStaticText")), QStringLiteral("AXDescription"), "other");
    const ParsedTree::Page page = parser.parseSingle(pageGroup, std::nullopt, std::nullopt, TextPartType::inline_);
    EXPECT_EQ(mainText(page), ", field intro,  and Field Outro again");
}

TEST_F(WordParserTest, DynamicFieldsInHeadersAndFooters) {
    struct Case {
        QString fieldName;
        QString header;
        QString parsed;
    };
    const Case cases[] = {
        {"Field", "Field 1 of Field 23", " of 3"},
        {"Field", "Fields 1 and myField 2", "Fields 1 and myField 2"},
        // A name holding pattern characters matches only itself.
        {"Pg.(n", "Pg.(n 4 beside Pgx(n 5", " beside Pgx(n 5"},
        {"S.", "S. 7 and SX 8", " and SX 8"},
    };
    const AXUIElement layout = newLayout();
    for (const Case &c : cases) {
        AXContentParserMSWord named(defaultTextPartSeparators(), c.fieldName);
        const AXUIElement pageGroup = addPageGroup(layout, {c.header, "Body", "Footer"});
        const ParsedTree::Page page = named.parseSingle(pageGroup, std::nullopt, std::nullopt, std::nullopt);
        ASSERT_EQ(page.auxiliaries.size(), 2);
        EXPECT_EQ(page.auxiliaries[0][0].parsedText(), c.parsed + "\n\n") << c.header.toStdString();
        EXPECT_EQ(page.auxiliaries[0][0].elementText(), c.header);
    }
    // A header or footer without text gives no part.
    const ParsedTree::Page page =
        parser.parseSingle(addPageGroup(layout, {"", "Body", "Footer"}), std::nullopt, std::nullopt, std::nullopt);
    ASSERT_EQ(page.auxiliaries.size(), 1);
    EXPECT_EQ(page.auxiliaries[0][0].elementText(), "Footer");
}

TEST_F(WordParserTest, MainPartTypeAndPlace) {
    const AXUIElement layout = newLayout();
    const AXUIElement shared = addPageGroup(layout, {"Shared"});
    desktop->setAttribute(*AccessibilityExtensions::firstDescendant(shared, QStringLiteral("AXTextArea")),
                          QStringLiteral("AXSharedCharacterRange"), AXValue(TextRange{40, 6}));
    const AXUIElement own = addPageGroup(layout, {"Own"});
    const ParsedTree::Page inlinePage = parser.parseSingle(shared, std::nullopt, std::nullopt, std::nullopt);
    EXPECT_THAT(summary(inlinePage.main), ElementsAre("AXTextArea inline e:{40, 6} p:{0, 6} [Shared]"));
    const ParsedTree::Page blockPage = parser.parseSingle(own, inlinePage, std::nullopt, std::nullopt);
    EXPECT_THAT(summary(blockPage.main), ElementsAre("AXTextArea block e:{0, 3} p:{6, 5} [Own\n\n]"));
    // A given text and type replace the host's value and the shared-range rule.
    const ParsedTree::Page given =
        parser.parseSingle(shared, blockPage, QStringLiteral("Typed text"), TextPartType::block);
    EXPECT_THAT(summary(given.main), ElementsAre("AXTextArea block e:{40, 10} p:{11, 12} [Typed text\n\n]"));
    EXPECT_TRUE(given.main[0].useAbsoluteBoundsSelectionRange());
    EXPECT_NE(given.id, inlinePage.id);
    // Empty text, or a main group without a text area, gives an empty page without a line.
    EXPECT_TRUE(parser.parseSingle(own, std::nullopt, QString(""), std::nullopt).isEmpty());
    const AXUIElement noTextArea = add(layout, QStringLiteral("AXGroup"));
    add(add(noTextArea, QStringLiteral("AXGroup")), QStringLiteral("AXGroup"));
    EXPECT_THAT(linesOf(QStringLiteral("AXContentParserMSWord")), IsEmpty());
}

TEST_F(WordParserTest, PagesContinueAcrossAFailedPage) {
    const AXUIElement layout = newLayout();
    addPageGroup(layout, {"First"});
    add(layout, QStringLiteral("AXGroup"));  // no candidate groups
    addPageGroup(layout, {"Third"});
    const QList<ParsedTree::Page> pages = parser.parseTree(layout);
    ASSERT_EQ(pages.size(), 2);
    EXPECT_THAT(summary(pages[1].main), ElementsAre("AXTextArea block e:{0, 5} p:{7, 7} [Third\n\n]"));
    EXPECT_THAT(linesOf(QStringLiteral("AXContentParserMSWord")),
                ElementsAre("headerMainFooterFromPageGroup(_:) > encountered empty page",
                            "parseSingle(element:previous:textValue:type:) > no main content found",
                            "parseTree(of:) > could not parse page"));
}

TEST_F(WordParserTest, MissingStructureGivesNoPages) {
    const AXUIElement window = newWindow();
    const AXUIElement field = add(window, QStringLiteral("AXTextArea"), QStringLiteral("x"));
    EXPECT_THAT(parser.parseTree(field), IsEmpty());
    const AXUIElement layout = add(window, QStringLiteral("AXLayoutArea"));
    EXPECT_THAT(parser.parseTree(layout), IsEmpty());
    EXPECT_TRUE(parser.parse(layout, QStringLiteral("com.microsoft.Word")).pages().isEmpty());
    // Found below the element too.
    addPageGroup(layout, {"Below"});
    EXPECT_EQ(parser.parseTree(window).size(), 1);
    EXPECT_THAT(linesOf(QStringLiteral("AXContentParserMSWord")),
                ElementsAre("parseTree(of:) > could not find AXLayoutArea for AXTextArea",
                            "parseTree(of:) > no page groups found", "parseTree(of:) > no page groups found"));
}

TEST_F(WordParserTest, CancellationBeforeTheSecondPageGivesNoPages) {
    load(QStringLiteral("word-two-pages"));
    CancellationSource source;
    const AXUIElement firstBody = named("body0");
    // The first page's text is read in the second pass, just before the second page's turn.
    const ScopedService<AXBackend> hooked(
        AXBackend::slot(),
        std::make_shared<ReadHookBackend>(desktop, [&](const AXUIElement &element, const QString &attribute) {
            if (element == firstBody && attribute == QStringLiteral("AXValue"))
                source.cancel();
        }));
    EXPECT_THAT(parser.parseTree(firstBody, source.token()), IsEmpty());
    EXPECT_THAT(linesOf(QStringLiteral("AXContentParserMSWord")), IsEmpty());
    CancellationSource cancelled;
    cancelled.cancel();
    EXPECT_TRUE(parser.parse(firstBody, {}, cancelled.token()).pages().isEmpty());
}

TEST_F(WordParserTest, PageGroupContaining) {
    load(QStringLiteral("word-two-pages"));
    EXPECT_EQ(AXContentParserMSWord::pageGroup(named("note1")), named("page0"));
    EXPECT_EQ(AXContentParserMSWord::pageGroup(named("page1")), named("page1"));
    EXPECT_EQ(AXContentParserMSWord::pageGroup(named("layout")), std::nullopt);
}

TEST_F(WordParserTest, NestedTablesAreWalkedOnce) {
    const AXUIElement layout = newLayout();
    const AXUIElement pageGroup = addPageGroup(layout, {"Body"});
    const AXUIElement table = add(mainGroupOf(pageGroup), QStringLiteral("AXTable"));
    const auto addCell = [this](const AXUIElement &row) {
        return add(add(row, QStringLiteral("AXCell")), QStringLiteral("AXGroup"));
    };
    const AXUIElement row = add(table, QStringLiteral("AXRow"));
    add(addCell(row), QStringLiteral("AXTextArea"), QStringLiteral("outer"));
    const AXUIElement nested = add(addCell(row), QStringLiteral("AXTable"));
    const AXUIElement nestedRow = add(nested, QStringLiteral("AXRow"));
    add(addCell(nestedRow), QStringLiteral("AXTextArea"), QStringLiteral("inner"));
    // A host whose nested table is the outer one again.
    desktop->appendChild(addCell(nestedRow), table);
    add(add(row, QStringLiteral("AXCell")), QStringLiteral("AXTextArea"), QStringLiteral("no group"));
    const ParsedTree::Page page = parser.parseSingle(pageGroup, std::nullopt, std::nullopt, std::nullopt);
    QStringList cells;
    for (const QList<TextPart> &group : page.auxiliaries)
        cells.append(group[0].elementText());
    EXPECT_EQ(cells, QStringList({"outer", "inner"}));
}

}  // namespace
