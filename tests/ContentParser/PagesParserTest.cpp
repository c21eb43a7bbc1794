#include "ContentParser/AXContentParserPages/AXContentParserPages.h"
#include "ContentParser/ParserKind.h"
#include "ParserTestDesktop.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

using namespace Platform;
using namespace ContentParser;
using testing::ElementsAre;
using testing::IsEmpty;

namespace {

const QString lead = QStringLiteral("Lead text. ").repeated(11).left(120);

class PagesParserTest : public ParserTest {
protected:
    // A layout area holding the document text and one page per shared range (none: no range).
    AXUIElement layoutWithPages(const QString &documentText, const std::vector<std::optional<TextRange>> &ranges) {
        const AXUIElement layout = add(newWindow(), QStringLiteral("AXLayoutArea"));
        for (const std::optional<TextRange> &range : ranges) {
            const AXUIElement textArea = add(add(layout, QStringLiteral("AXPage")), QStringLiteral("AXTextArea"));
            if (range)
                desktop->setAttribute(textArea, QStringLiteral("AXSharedCharacterRange"), AXValue(*range));
        }
        add(layout, QStringLiteral("AXTextArea"), documentText);
        return layout;
    }

    AXContentParserPages parser{defaultTextPartSeparators()};
};

TEST_F(PagesParserTest, DocumentCutIntoPages) {
    load(QStringLiteral("pages-document"));
    const ParsedTree tree = parser.parse(named("pageAText"), QStringLiteral("com.apple.iWork.Pages"));
    const QList<ParsedTree::Page> &pages = tree.pages();
    ASSERT_EQ(pages.size(), 4);
    // Before the first laid-out page: an invisible inline page; the first page starts at 120.
    EXPECT_THAT(summary(pages[0].main),
                ElementsAre("AXTextArea inline e:{0, 120} p:{0, 120} [" + lead.toStdString() + "]"));
    EXPECT_FALSE(pages[0].main[0].isVisible());
    EXPECT_EQ(pages[0].main[0].element(), named("pageAText"));
    // Line breaks become line feeds and U+FFFC the placeholder separator, without edits.
    EXPECT_THAT(summary(pages[1].main),
                ElementsAre("AXTextArea inline e:{120, 25} p:{120, 25} [Page one\nline\ntwo \u2063 end. ]"));
    EXPECT_EQ(pages[1].main[0].elementText(), QStringLiteral(u"Page one\u2028line\u0005two \uFFFC end. "));
    EXPECT_THAT(pages[1].main[0].editLog(), IsEmpty());
    EXPECT_TRUE(pages[1].main[0].isVisible());
    EXPECT_TRUE(pages[1].main[0].useAbsoluteBoundsSelectionRange());
    // Text boxes share a group (the tree numbers auxiliary parts on after the main parts); the extra text area has its
    // own; each cell has one; then the group's text areas. Empty ones and the column's are left out.
    std::vector<std::vector<std::string>> groups;
    for (const QList<TextPart> &group : pages[1].auxiliaries)
        groups.push_back(summary(group));
    EXPECT_THAT(groups, ElementsAre(ElementsAre("AXTextArea block e:{0, 7} p:{177, 9} [Box one\n\n]",
                                                "AXTextArea block e:{0, 12} p:{186, 14} [Box two\nnext\n\n]"),
                                    ElementsAre("AXTextArea block e:{0, 5} p:{200, 7} [Aside\n\n]"),
                                    ElementsAre("AXTextArea block e:{0, 8} p:{207, 10} [Cell one\n\n]"),
                                    ElementsAre("AXTextArea block e:{0, 8} p:{217, 10} [Cell two\n\n]"),
                                    ElementsAre("AXTextArea block e:{0, 8} p:{227, 10} [In group\n\n]")));
    EXPECT_FALSE(pages[1].auxiliaries[0][0].useAbsoluteBoundsSelectionRange());
    EXPECT_THAT(summary(pages[2].main), ElementsAre("AXTextArea inline e:{145, 15} p:{145, 15} [Page two text. ]"));
    // After the last laid-out page: an invisible block page where that page's range ends.
    EXPECT_THAT(summary(pages[3].main), ElementsAre("AXTextArea block e:{160, 15} p:{160, 17} [Trailing words.\n\n]"));
    EXPECT_FALSE(pages[3].main[0].isVisible());
    EXPECT_EQ(pages[3].main[0].element(), named("pageBText"));
    EXPECT_THAT(linesOf(QStringLiteral("AXContentParserPages")), IsEmpty());

    const auto built = makeParser(ParserKind::pages, defaultTextPartSeparators());
    ASSERT_NE(dynamic_cast<AXContentParserPages *>(built.get()), nullptr);
}

TEST_F(PagesParserTest, LastPageAndTrailingText) {
    struct Case {
        const char *name;
        std::vector<std::optional<TextRange>> ranges;
        std::vector<std::string> mainParts;  // the main part of each page
    };
    const Case cases[] = {
        {"ends at the end",
         {TextRange{0, 6}, TextRange{6, 6}},
         {"inline e:{0, 6} p:{0, 6} [First ]", "block e:{6, 6} p:{6, 8} [second\n\n]"}},
        {"ends early",
         {TextRange{0, 6}},
         {"inline e:{0, 6} p:{0, 6} [First ]", "block e:{6, 6} p:{6, 8} [second\n\n]"}},
        // Without a shared range a page has no text of its own and the rest trails it.
        {"no shared range",
         {std::nullopt, TextRange{6, 6}},
         {"inline e:{0, 0} p:{0, 0} []", "block e:{6, 6} p:{0, 8} [second\n\n]"}},
        {"last without shared range",
         {TextRange{0, 6}, std::nullopt},
         {"inline e:{0, 6} p:{0, 6} [First ]", "inline e:{0, 0} p:{6, 0} []",
          "block e:{0, 12} p:{0, 14} [First second\n\n]"}},
    };
    for (const Case &c : cases) {
        const QList<ParsedTree::Page> pages =
            parser.parseTree(layoutWithPages(QStringLiteral("First second"), c.ranges));
        std::vector<std::string> mainParts;
        for (const ParsedTree::Page &page : pages) {
            ASSERT_EQ(page.main.size(), 1) << c.name;
            mainParts.push_back(summary(page.main).front().substr(QStringLiteral("AXTextArea ").size()));
        }
        EXPECT_EQ(mainParts, c.mainParts) << c.name;
    }
}

TEST_F(PagesParserTest, MissingStructure) {
    // A page whose range lies outside the text is dropped; the others stay.
    const AXUIElement layout =
        layoutWithPages(QStringLiteral("Short"), {TextRange{-1, 2}, TextRange{0, 5}, TextRange{2, 9}});
    const QList<ParsedTree::Page> pages = parser.parseTree(layout);
    ASSERT_EQ(pages.size(), 1);
    EXPECT_THAT(summary(pages[0].main), ElementsAre("AXTextArea block e:{0, 5} p:{0, 7} [Short\n\n]"));
    const QString outside =
        QStringLiteral("❌ parseSingle(element:previous:textValue:type:) > could not get text for page");
    EXPECT_EQ(linesOf(QStringLiteral("AXContentParserPages")), QStringList({outside, outside}));
    log.clear();

    // No document text area: no pages. No layout area: one page without parts, silently.
    const AXUIElement window = newWindow();
    const AXUIElement bare = add(window, QStringLiteral("AXLayoutArea"));
    add(add(bare, QStringLiteral("AXPage")), QStringLiteral("AXGroup"));
    EXPECT_THAT(parser.parseTree(bare), IsEmpty());
    EXPECT_EQ(linesOf(QStringLiteral("AXContentParserPages")), QStringList{"❌ parseTree(of:) > could not find text"});
    const ParsedTree outsideLayout = parser.parse(add(window, QStringLiteral("AXTextArea"), QStringLiteral("x")), {});
    ASSERT_EQ(outsideLayout.pages().size(), 1);
    EXPECT_TRUE(outsideLayout.pages()[0].isEmpty());
    // A page without a text area is skipped.
    add(bare, QStringLiteral("AXTextArea"), QStringLiteral("Text"));
    EXPECT_THAT(parser.parseTree(bare), IsEmpty());
}

}  // namespace
