#include "Orthova_for_Desktop/Utilities/SimpleDiff.h"
#include "support/QStringPrinting.h"

#include <gtest/gtest.h>

#include <ostream>
#include <utility>

using namespace Orthova;

void PrintTo(const QStringList &words, std::ostream *out) { *out << '[' << words.join(u',').toStdString() << ']'; }
void PrintTo(const SimpleDiff &step, std::ostream *out) {
    static const char *names[] = {"insert", "delete", "equal"};
    *out << names[int(step.kind)];
    PrintTo(step.words, out);
}

namespace {

using Kind = SimpleDiff::Kind;
using Steps = QList<SimpleDiff>;
using Ranges = QList<std::pair<int, int>>;  // start and length of each highlighted range

SimpleDiff insert(QStringList words) { return {Kind::insert, std::move(words)}; }
SimpleDiff remove(QStringList words) { return {Kind::delete_, std::move(words)}; }
SimpleDiff equal(QStringList words) { return {Kind::equal, std::move(words)}; }

const QColor highlight(0x20, 0x80, 0xF0);

Ranges highlighted(const SimpleDiff::HighlightedText &text) {
    Ranges ranges;
    for (const QTextLayout::FormatRange &range : text.formats) {
        EXPECT_EQ(range.format.foreground().color(), highlight);
        ranges.append({range.start, range.length});
    }
    return ranges;
}

struct DiffCase {
    const char *name;
    const char16_t *from;
    const char16_t *to;
    Steps steps;
    const char16_t *text;
    Ranges ranges;
};

void PrintTo(const DiffCase &example, std::ostream *out) { *out << example.name; }

class WordDiff : public testing::TestWithParam<DiffCase> {};

TEST_P(WordDiff, GivesItsStepsAndHighlightsTheInsertedWords) {
    const DiffCase &example = GetParam();
    const QString from = QString::fromUtf16(example.from), to = QString::fromUtf16(example.to);
    EXPECT_EQ(SimpleDiff::diff(SimpleDiff::splitWords(from), SimpleDiff::splitWords(to)), example.steps);
    const SimpleDiff::HighlightedText text = SimpleDiff::highlightedText(from, to, highlight);
    EXPECT_EQ(text.text, QString::fromUtf16(example.text));
    EXPECT_EQ(highlighted(text), example.ranges);
}

INSTANTIATE_TEST_SUITE_P(
    Texts, WordDiff,
    testing::Values(
        DiffCase{"CatToDog",
                 u"the cat sat",
                 u"the dog sat",
                 {equal({"the"}), remove({"cat"}), insert({"dog"}), equal({"sat"})},
                 u"the dog sat ",
                 {{4, 3}}},
        // Letter case is ignored and the new spelling kept.
        DiffCase{"LetterCase", u"Hello world", u"hello world", {equal({"hello", "world"})}, u"hello world ", {}},
        // The longest run that ends first in the new words wins.
        DiffCase{"Swap", u"a b", u"b a", {remove({"a"}), equal({"b"}), insert({"a"})}, u"b a ", {{2, 1}}},
        DiffCase{"NothingShared",
                 u"one two",
                 u"three four",
                 {remove({"one", "two"}), insert({"three", "four"})},
                 u"three four ",
                 {{0, 10}}},
        DiffCase{"EmptyOld", u"", u"new words", {remove({""}), insert({"new", "words"})}, u"new words ", {{0, 9}}},
        DiffCase{"BothEmpty", u"", u"", {equal({""})}, u" ", {}},
        // A line break is not a separator: "end.\nNext" is one word.
        DiffCase{"LineBreak",
                 u"end.\nNext",
                 u"end. Next",
                 {remove({"end.\nNext"}), insert({"end.", "Next"})},
                 u"end. Next ",
                 {{0, 9}}},
        // Equally long runs: the one earliest in the old words wins.
        DiffCase{
            "EqualRunsEarliestOld", u"x a y a", u"a", {remove({"x"}), equal({"a"}), remove({"y", "a"})}, u"a ", {}},
        // Double blanks survive as an empty word.
        DiffCase{"DoubleBlank", u"a  b", u"a  b c", {equal({"a", "", "b"}), insert({"c"})}, u"a  b c ", {{5, 1}}}),
    [](const testing::TestParamInfo<DiffCase> &info) { return std::string(info.param.name); });

TEST(WordEquality, ComposedAndDecomposedLettersAreEqual) {
    const QString composed = QString::fromUtf16(u"caf\u00E9 au lait");
    const QString decomposed = QString::fromUtf16(u"cafe\u0301 au lait");
    EXPECT_EQ(SimpleDiff::diff(SimpleDiff::splitWords(composed), SimpleDiff::splitWords(decomposed)),
              Steps{equal(SimpleDiff::splitWords(decomposed))});
}

TEST(WordEquality, IsLowercaseNotCaseFolding) {
    // Folding would make "STRASSE" and "straße" equal; their lowercase forms differ.
    EXPECT_EQ(SimpleDiff::diff({"STRASSE"}, {QString::fromUtf16(u"stra\u00DFe")}),
              (Steps{remove({"STRASSE"}), insert({QString::fromUtf16(u"stra\u00DFe")})}));
    EXPECT_EQ(SimpleDiff::diff({QString::fromUtf16(u"\u00C9T\u00C9")}, {QString::fromUtf16(u"\u00E9t\u00E9")}),
              Steps{equal({QString::fromUtf16(u"\u00E9t\u00E9")})});
}

TEST(WordSplitting, OnlyTabsAndSpaceSeparatorsCut) {
    EXPECT_EQ(SimpleDiff::splitWords(QString::fromUtf16(u"a\tb\u00A0c\u3000d\u2009e")),
              (QStringList{"a", "b", "c", "d", "e"}));
    for (const char16_t lineBreak : {u'\n', u'\r', u'\u2028', u'\u2029', u'\v', u'\f'}) {
        const QString text = QStringLiteral("a") + QChar(lineBreak) + QStringLiteral("b");
        EXPECT_EQ(SimpleDiff::splitWords(text), QStringList{text}) << int(lineBreak);
    }
    EXPECT_EQ(SimpleDiff::splitWords(QStringLiteral(" a ")), (QStringList{"", "a", ""}));
}

TEST(HighlightedText, TabBetweenWordsComesOutAsABlank) {
    const SimpleDiff::HighlightedText text =
        SimpleDiff::highlightedText(QStringLiteral("a\tb"), QStringLiteral("a\tb\tc"), highlight);
    EXPECT_EQ(text.text, QStringLiteral("a b c "));
    EXPECT_EQ(highlighted(text), (Ranges{{4, 1}}));
}

}  // namespace
