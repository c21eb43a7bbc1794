// The parsed text model: building text parts, their edits and range mappings, and trees.
#include "ContentParser/ParsedTree.h"
#include "ParserTestDesktop.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <limits>

using namespace ContentParser;
using namespace Platform;

namespace {

using testing::ElementsAre;
using testing::IsEmpty;

class ParsedText : public ParserTest {
protected:
    ParsedText() : window(newWindow()), element(add(window, QStringLiteral("AXTextArea"))) {}

    TextPart part(const QString &text, TextPartType type = TextPartType::inline_, int64_t elementLocation = 0,
                  int64_t parsedLocation = 0) const {
        return TextPart(element, text, std::nullopt, elementLocation, parsedLocation, QStringLiteral("AXTextArea"),
                        type, separators);
    }
    QStringList messages() const { return log.lines(); }

    const TextPartSeparators separators = defaultTextPartSeparators();
    AXUIElement window;
    AXUIElement element;
};

TEST_F(ParsedText, AnEmptyTextIsItsTypesSeparatorAlone) {
    const struct {
        TextPartType type;
        QString parsedText;
    } cases[] = {{TextPartType::inline_, QString()},
                 {TextPartType::block, QStringLiteral("\n\n")},
                 {TextPartType::placeholder, QStringLiteral("\u2063")},
                 {TextPartType::inlineBlock, QStringLiteral("\u2063")}};
    for (const auto &c : cases) {
        const TextPart built = part(QString(), c.type, 4, 9);
        EXPECT_EQ(built.parsedText(), c.parsedText) << c.type.rawValue().toStdString();
        EXPECT_EQ(built.elementRange(), (TextRange{4, 0}));
        EXPECT_EQ(built.parsedRange(), (TextRange{9, c.parsedText.size()}));
        EXPECT_EQ(built.separator(), c.parsedText);
    }
}

TEST_F(ParsedText, ControlCharactersAreReplacedOneForOne) {
    const struct {
        QString text;
        QString parsed;
    } cases[] = {
        {QStringLiteral("a\u000Bb"), QStringLiteral("a\nb")},
        {QStringLiteral("non\u001Ebreaking"), QStringLiteral("non-breaking")},
        {QStringLiteral("soft\u001Fhyphen"), QStringLiteral("soft\u00ADhyphen")},
        {QStringLiteral("line\r\nend"), QStringLiteral("line\r\nend")},
        // A lone surrogate is a cluster of its own; the tab after it still changes.
        {QStringLiteral("x") + QChar(0xD800) + QStringLiteral("\u000By"),
         QStringLiteral("x") + QChar(0xD800) + QStringLiteral("\ny")},
    };
    for (const auto &c : cases) {
        const TextPart built = part(c.text);
        EXPECT_EQ(built.parsedText(), c.parsed);
        EXPECT_EQ(built.elementText(), c.text);
        EXPECT_EQ(built.parsedRange().length, built.elementRange().length);
        EXPECT_THAT(built.editLog(), IsEmpty());
    }
}

TEST_F(ParsedText, ConstructionReadsWhatIsNotGiven) {
    desktop->setText(element, QStringLiteral("from the host"));
    desktop->resetRequestCounts();
    const TextPart bothRead(element, std::nullopt, std::nullopt, 0, 0, std::nullopt, TextPartType::inline_, separators);
    EXPECT_EQ(bothRead.elementText(), QStringLiteral("from the host"));
    EXPECT_EQ(bothRead.elementRole(), QStringLiteral("AXTextArea"));
    EXPECT_EQ(desktop->requestCount(), 1) << "value and role in one request";

    const TextPart roleRead(element, QStringLiteral("given"), std::nullopt, 0, 0, std::nullopt, TextPartType::inline_,
                            separators);
    EXPECT_EQ(roleRead.elementRole(), QStringLiteral("AXTextArea"));
    EXPECT_EQ(roleRead.elementText(), QStringLiteral("given"));

    const TextPart valueRead(element, std::nullopt, QStringLiteral("other"), 0, 0, QStringLiteral("AXGiven"),
                             TextPartType::inline_, separators);
    EXPECT_EQ(valueRead.elementRole(), QStringLiteral("AXGiven"));
    EXPECT_EQ(valueRead.elementText(), QStringLiteral("from the host"));
    EXPECT_EQ(valueRead.parsedText(), QStringLiteral("other"));
}

TEST_F(ParsedText, ChangeTypeSwapsTheSeparatorByClusters) {
    const struct {
        QString text;
        TextPartType from;
        TextPartType to;
        QString parsed;
    } cases[] = {
        {QStringLiteral("abc"), TextPartType::inline_, TextPartType::block, QStringLiteral("abc\n\n")},
        {QString(), TextPartType::placeholder, TextPartType::block, QStringLiteral("\n\n")},
        {QStringLiteral("abc"), TextPartType::block, TextPartType::inline_, QStringLiteral("abc")},
        {QStringLiteral("abc"), TextPartType::block, TextPartType::block, QStringLiteral("abc\n\n")},
        {QStringLiteral("👋🏻"), TextPartType::inlineBlock, TextPartType::block, QStringLiteral("👋🏻\n\n")},
    };
    for (const auto &c : cases) {
        TextPart changed = part(c.text, c.from, 3, 7);
        changed.changeType(c.to, separators);
        EXPECT_EQ(changed.parsedText(), c.parsed);
        EXPECT_EQ(changed.parsedRange(), (TextRange{7, c.parsed.size()}));
        EXPECT_EQ(changed.type(), c.to);
        EXPECT_EQ(changed.separator(), separators.separator(c.to));
    }
}

TEST_F(ParsedText, AnEditMapsBothWays) {
    TextPart edited = part(QStringLiteral("word 12 text"), TextPartType::inline_, 100, 40);
    edited.replaceParsedText(4, 7, QString());
    EXPECT_EQ(edited.parsedText(), QStringLiteral("word text"));
    EXPECT_THAT(edited.editLog(), ElementsAre(TextPart::Edit(TextRange{4, 3}, 0)));
    EXPECT_EQ(edited.editLog().first().delta, -3);
    EXPECT_EQ(edited.parsedRange(), (TextRange{40, 9}));

    const struct {
        TextRange parsed;
        TextRange element;
    } back[] = {
        {{45, 4}, {108, 4}},    // "text"
        {{40, 4}, {100, 4}},    // "word", before the edit
        {{43, 3}, {103, 6}},    // "d t" overlaps the cut and takes all of it
        {{30, 4}, {100, 4}},    // starts before the part
        {{40, 50}, {100, 12}},  // length capped at the whole parsed text
    };
    for (const auto &c : back)
        EXPECT_EQ(edited.elementRange(c.parsed), c.element) << c.parsed.description().toStdString();
    EXPECT_EQ(edited.parsedRange(TextRange{105, 2}), (TextRange{44, 0})) << "the digits map to the place of the cut";
    EXPECT_EQ(edited.parsedRange(TextRange{108, 4}), (TextRange{45, 4}));
}

TEST_F(ParsedText, ReplacementsOutOfBoundsAreLoggedAndKeptSafe) {
    TextPart clamped = part(QStringLiteral("abcde"));
    clamped.replaceParsedText(3, 99, QStringLiteral("X"));
    EXPECT_EQ(clamped.parsedText(), QStringLiteral("abcX"));
    EXPECT_THAT(clamped.editLog(), ElementsAre(TextPart::Edit(TextRange{3, 2}, 1)));

    TextPart untouched = part(QStringLiteral("abcde"));
    untouched.replaceParsedText(8, 9, QStringLiteral("X"));
    EXPECT_EQ(untouched.parsedText(), QStringLiteral("abcde"));
    EXPECT_THAT(untouched.editLog(), IsEmpty());
    EXPECT_THAT(messages(), ElementsAre("replaceParsedText(at:with:) > range 3..<99 is out of bounds 0..<5",
                                        "replaceParsedText(at:with:) > range 8..<9 is out of bounds 0..<5"));
}

TEST_F(ParsedText, TextBeforeTheSeparatorIsReplacedAsAnEdit) {
    TextPart block = part(QStringLiteral("abc"), TextPartType::block, 0, 5);
    block.replaceTextBeforeSeparator(QStringLiteral("xy"));
    EXPECT_EQ(block.parsedText(), QStringLiteral("xy\n\n"));
    EXPECT_THAT(block.editLog(), ElementsAre(TextPart::Edit(TextRange{0, 3}, 2)));
    EXPECT_EQ(block.parsedRange(), (TextRange{5, 4}));
}

// Three parts with a gap between the second and the third: "Hello " [0, 6), "world\n\n" [6, 13),
// "tail" [20, 24).
TEST_F(ParsedText, ASpanFindsThePartsItCovers) {
    const QList<TextPart> parts = {part(QStringLiteral("Hello ")),
                                   part(QStringLiteral("world"), TextPartType::block, 0, 6),
                                   part(QStringLiteral("tail"), TextPartType::inline_, 0, 20)};
    const struct {
        TextRange span;
        std::optional<std::pair<qsizetype, qsizetype>> covered;
    } cases[] = {
        {{0, 3}, std::pair{0, 0}},   {{0, 0}, std::pair{0, 0}},
        {{4, 4}, std::pair{0, 1}},    // over a part boundary
        {{6, 7}, std::pair{1, 1}},    // to the part's very end
        {{10, 8}, std::pair{1, 1}},   // into the gap
        {{10, 12}, std::pair{1, 2}},  // over the gap
        {{13, 2}, std::nullopt},      // starts in the gap
        {{22, 5}, std::nullopt},      // ends past the last part
        {{30, 1}, std::nullopt},     {{-1, 3}, std::nullopt},
        {{3, -1}, std::nullopt},     {{3, std::numeric_limits<int64_t>::max()}, std::nullopt},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.span.description().toStdString());
        const std::optional<PartIndices> covered = partsCovering(parts, c.span);
        ASSERT_EQ(covered.has_value(), c.covered.has_value());
        if (covered) {
            EXPECT_EQ(covered->first, c.covered->first);
            EXPECT_EQ(covered->last, c.covered->second);
        }
    }
    EXPECT_FALSE(partsCovering({}, TextRange{0, 1}));
}

TEST_F(ParsedText, ASpanMapsIntoEachPartItTouches) {
    TextPart edited = part(QStringLiteral("word 12 text"), TextPartType::inline_, 100, 40);
    edited.replaceParsedText(4, 7, QString());  // "word text" at [40, 49)
    EXPECT_EQ(edited.elementSpan(TextRange{38, 6}), (TextRange{100, 4})) << "clipped at the part's start";
    EXPECT_EQ(edited.elementSpan(TextRange{45, 20}), (TextRange{108, 4})) << "clipped at its end, after the cut";
    EXPECT_EQ(edited.elementSpan(TextRange{43, 3}), (TextRange{103, 6})) << "over the cut, all of it";
    EXPECT_EQ(edited.elementSpan(TextRange{50, 3}).length, 0);
    EXPECT_EQ(edited.elementSpan(TextRange{30, 5}).length, 0);
}

TEST_F(ParsedText, PartsCompareByTextRangesTypeAndFlags) {
    const AXUIElement other = add(window, QStringLiteral("AXStaticText"));
    TextPart first = part(QStringLiteral("same"));
    TextPart second(other, QStringLiteral("same"), std::nullopt, 0, 0, QStringLiteral("AXStaticText"),
                    TextPartType::inline_, separators);
    second.setIsVisible(false);
    second.setEditLog({TextPart::Edit(TextRange{0, 1}, 1)});
    EXPECT_EQ(first, second);
    EXPECT_EQ(qHash(first), qHash(second));
    second.setUseRelativeTextSelectionRange(true);
    EXPECT_NE(first, second);
    EXPECT_NE(part(QStringLiteral("same")), part(QStringLiteral("same"), TextPartType::block));
}

TEST_F(ParsedText, AuxiliariesAreNumberedAfterTheLastMainPart) {
    const TextPart main = part(QStringLiteral("m"), TextPartType::inline_, 0, 119);  // ends at 120
    const TextPart aux = part(QStringLiteral("header"), TextPartType::block, 0, 0);
    const ParsedTree fromMain({main}, {{aux}, {aux, aux}}, {});
    std::vector<int64_t> locations;
    for (const TextPart &built : fromMain.allTextParts().mid(1))
        locations.push_back(built.parsedRange().location);
    EXPECT_THAT(locations, ElementsAre(120, 128, 136));

    ParsedTree::Page first;
    first.main = {main};
    ParsedTree::Page last;
    last.auxiliaries = {{aux}};
    const ParsedTree noMain(QList<ParsedTree::Page>{first, last});
    EXPECT_EQ(noMain.auxiliaries().first().first().parsedRange().location, 0);

    TextPart lost = main;
    lost.setParsedRange(TextRange{std::numeric_limits<int64_t>::max(), 0});
    const ParsedTree notFound({lost}, {{aux}}, {});
    EXPECT_EQ(notFound.auxiliaries().first().first().parsedRange().location, 0);
    EXPECT_THAT(messages(), ElementsAre("❌ recalculateParsedRanges(_:) > aux range location not found: "
                                        "{9223372036854775807, 0}"));
}

TEST_F(ParsedText, ATreeListsItsPartsAndText) {
    const TextPart first = part(QStringLiteral("Hello "), TextPartType::inline_, 0, 0);
    const TextPart second = part(QStringLiteral("world"), TextPartType::block, 6, 6);
    const TextPart header = part(QStringLiteral("Top"), TextPartType::block);
    const TextPart skipped = part(QStringLiteral("quoted"), TextPartType::placeholder);
    const ParsedTree tree({first, second}, {{header}}, {skipped});
    EXPECT_EQ(tree.text(), QStringLiteral("Hello world\n\nTop\n\n"));
    EXPECT_EQ(tree.all().size(), 2);
    EXPECT_EQ(tree.allTextParts().size(), 3);
    EXPECT_EQ(tree.ignored().size(), 1);
    EXPECT_TRUE(tree.isNotEmpty());
    EXPECT_NE(tree, ParsedTree({first, second}, {{header}}, {skipped})) << "every page has a new id";

    const ParsedTree empty;
    EXPECT_EQ(empty.pages().size(), 1);
    EXPECT_TRUE(empty.isEmpty());
    EXPECT_EQ(empty.text(), QString());
    EXPECT_EQ(ParsedTree(QList<ParsedTree::Page>{}).description(), QString());
}

TEST_F(ParsedText, DescriptionsAreExact) {
    const TextPart first = part(QStringLiteral("Hello "), TextPartType::inline_, 0, 0);
    const TextPart second = part(QStringLiteral("world"), TextPartType::block, 6, 6);
    const TextPart header(element, QStringLiteral("Top"), std::nullopt, 0, 0, std::nullopt, TextPartType::block,
                          separators);
    const ParsedTree tree({first, second}, {{header, header}, {header}}, {});
    EXPECT_EQ(tree.description().toStdString(),
              "Page 0:\n"
              " ├ Main:\n"
              " │ ├ AXTextArea inline, Text: {<private>}, Range e:{0, 6} p:{0, 6}\n"
              " │ └ AXTextArea block, Text: {<private>}, Range e:{6, 5} p:{6, 7}\n"
              " ├ Aux 0:\n"
              " │ ├ AXTextArea block, Text: {<private>}, Range e:{0, 3} p:{13, 5}\n"
              " │ └ AXTextArea block, Text: {<private>}, Range e:{0, 3} p:{18, 5}\n"
              " └ Aux 1:\n"
              "   └ AXTextArea block, Text: {<private>}, Range e:{0, 3} p:{23, 5}\n"
              "\n");
    const ParsedTree empty;
    EXPECT_EQ(empty.description().toStdString(), "Page 0:\n ├ Main:\n\n\n");
}

}  // namespace
