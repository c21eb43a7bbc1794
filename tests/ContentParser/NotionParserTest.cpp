// The note application's parser: text areas of the page, buttons, the bounds diagnostic.
#include "ContentParser/impl/AXContentParserNotion.h"
#include "ParserTestDesktop.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

using namespace ContentParser;
using namespace Platform;

namespace {

using testing::ElementsAre;
using testing::IsEmpty;

class NotionParser : public ParserTest {
protected:
    ParsedTree parse(const AXUIElement &element) { return parser.parse(element, QStringLiteral("notion.id")); }
    QStringList diagnostics() const {
        return linesOf(QStringLiteral("AXContentParserNotion")).filter(QStringLiteral("Bounds From range"));
    }
    AXContentParserNotion parser{defaultTextPartSeparators()};
};

TEST_F(NotionParser, EachTextAreaGivesItsFirstStaticTextAsABlock) {
    load(QStringLiteral("notion-page"));
    const ParsedTree tree = parse(named(QStringLiteral("inner")));
    EXPECT_THAT(summary(tree.main()), ElementsAre("AXStaticText block e:{0, 5} p:{0, 7} [First\n\n]",
                                                  "AXStaticText block e:{5, 6} p:{7, 8} [Second\n\n]"))
        << "the static text inside a button gives nothing";
    for (const TextPart &part : tree.main()) {
        EXPECT_TRUE(part.useRelativeTextSelectionRange());
        EXPECT_FALSE(part.useAbsoluteBoundsSelectionRange());
    }
    EXPECT_EQ(tree.main().first().element(), named(QStringLiteral("first")));
}

TEST_F(NotionParser, WithoutAPageOrTextAreaTheTreeIsEmpty) {
    load(QStringLiteral("notion-page"));
    EXPECT_TRUE(parse(named(QStringLiteral("outside"))).isEmpty());
    EXPECT_THAT(linesOf(QStringLiteral("AXContentParserNotion")),
                ElementsAre("parse(element:appIdentifier:) > not valid root element found"));
    log.clear();
    EXPECT_TRUE(parse(named(QStringLiteral("bare"))).isEmpty());
    EXPECT_THAT(log.lines(), IsEmpty()) << "a text area without static text is no failure";
}

TEST_F(NotionParser, AStaticTextSharedByNestedTextAreasGivesTwoParts) {
    const AXUIElement page = add(newWindow(), QStringLiteral("AXWebArea"));
    const AXUIElement outer = add(page, QStringLiteral("AXTextArea"));
    const AXUIElement inner = add(outer, QStringLiteral("AXTextArea"));
    add(inner, QStringLiteral("AXStaticText"), QStringLiteral("Only"));
    EXPECT_THAT(summary(parse(page).main()), ElementsAre("AXStaticText block e:{0, 4} p:{0, 6} [Only\n\n]",
                                                         "AXStaticText block e:{4, 4} p:{6, 6} [Only\n\n]"));
}

TEST_F(NotionParser, EachPartIsMeasuredForTheDiagnostic) {
    load(QStringLiteral("notion-page"));
    const AXUIElement first = named(QStringLiteral("first"));
    desktop->resetRequestCounts();
    parse(named(QStringLiteral("page")));
    EXPECT_EQ(desktop->requestCount(first, QStringLiteral("AXBoundsForRange")), 1);
    EXPECT_THAT(diagnostics(),
                ElementsAre("‼️ AXStaticText: “First” [AXApplication/AXWindow/AXWebArea/AXGroup/"
                            "AXTextArea]\n- Bounds From range: 8.000000×16.000000",
                            "‼️ AXStaticText: “Second” [AXApplication/AXWindow/AXWebArea/AXGroup/"
                            "AXTextArea/AXTextArea]\n- Bounds From range: 8.000000×16.000000"));
}

TEST_F(NotionParser, TheDiagnosticShowsOneShortLine) {
    desktop->setCellSize(QSizeF(8, 16));
    const AXUIElement area = add(add(newWindow(), QStringLiteral("AXWebArea")), QStringLiteral("AXTextArea"));
    const AXUIElement text = add(area, QStringLiteral("AXStaticText"), QStringLiteral("a\nb") + QString(70, u'c'));
    desktop->setFrame(text, QRectF(0, 0, 400, 200));
    parse(area);
    ASSERT_EQ(diagnostics().size(), 1);
    EXPECT_THAT(diagnostics().first().toStdString(),
                testing::HasSubstr("“a\\nb" + std::string(60, 'c') + "” [AXApplication"));
}

}  // namespace
