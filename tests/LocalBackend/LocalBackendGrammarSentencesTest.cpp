#include "LocalBackend/Grammar/SentenceLintCache.h"

#include <gtest/gtest.h>

#include <tuple>

using namespace LocalBackend;

namespace {

using LintKey = std::tuple<std::int64_t, std::int64_t, std::string>;

std::vector<LintKey> keysOf(const std::vector<GrammarLint> &lints) {
    std::vector<LintKey> keys;
    for (const GrammarLint &lint : lints)
        keys.emplace_back(lint.start, lint.end, lint.rule);
    std::sort(keys.begin(), keys.end());
    return keys;
}

// A linter that flags every "bad" and, from a "wide", everything to the text's end; it counts
// what it was given.
struct CountingLinter {
    std::vector<QString> texts;

    std::vector<GrammarLint> operator()(const QString &text) {
        texts.push_back(text);
        std::vector<GrammarLint> lints;
        for (qsizetype at = text.indexOf(u"bad"); at >= 0; at = text.indexOf(u"bad", at + 1))
            lints.push_back({"Bad", "Miscellaneous", "Bad.", at, at + 3, {"good"}});
        if (const qsizetype at = text.indexOf(u"wide"); at >= 0)
            lints.push_back({"Wide", "Style", "Wide.", at, text.size(), {}});
        return lints;
    }

    SentenceLintCache::Linter linter() {
        return [this](const QString &text) { return (*this)(text); };
    }
};

}  // namespace

TEST(LocalBackendGrammarSentencesTest, AReCheckLintsOnlyTheSentenceThatChanged) {
    SentenceLintCache cache;
    CountingLinter counting;
    const QString first = QStringLiteral("One bad line.\n\nTwo is fine.\n\nThree bad and bad.");
    EXPECT_EQ(keysOf(cache.lints(first, HarperDialect::american, counting.linter())), keysOf(CountingLinter()(first)));
    ASSERT_EQ(counting.texts, std::vector<QString>{first});

    const QString edited = QStringLiteral("One bad line.\n\nTwo is bad now.\n\nThree bad and bad.");
    EXPECT_EQ(keysOf(cache.lints(edited, HarperDialect::american, counting.linter())),
              keysOf(CountingLinter()(edited)));
    ASSERT_EQ(counting.texts.size(), 2u);
    // Not the last paragraph, so not the batch's last either.
    EXPECT_EQ(counting.texts[1], QStringLiteral("Two is bad now.\n\nThe end."));

    cache.lints(edited, HarperDialect::american, counting.linter());
    EXPECT_EQ(counting.texts.size(), 2u) << "a text seen before costs no lint";
    cache.lints(edited, HarperDialect::british, counting.linter());
    EXPECT_EQ(counting.texts.size(), 3u) << "each dialect has its own lints";

    // Within a paragraph: the sentence keeps the spaces after it.
    const QString sentences = QStringLiteral("One is bad. Two is fine.  Three is bad.");
    cache.lints(sentences, HarperDialect::american, counting.linter());
    const QString typed = QStringLiteral("One is bad. Two is bad.  Three is bad.");
    EXPECT_EQ(keysOf(cache.lints(typed, HarperDialect::american, counting.linter())), keysOf(CountingLinter()(typed)));
    EXPECT_EQ(counting.texts.back(), QStringLiteral("Two is bad.  \n\nThe end."));

    // A sentence a line: the line break is left out, as a blank line is; a small letter on the
    // next line goes on the sentence.
    cache.lints(QStringLiteral("One is bad.\nTwo is fine.\nThree is bad.\nfour"), HarperDialect::american,
                counting.linter());
    const QString lines = QStringLiteral("One is bad.\nTwo is bad.\nThree is bad.\nfour");
    EXPECT_EQ(keysOf(cache.lints(lines, HarperDialect::american, counting.linter())), keysOf(CountingLinter()(lines)));
    EXPECT_EQ(counting.texts.back(), QStringLiteral("Two is bad.\n\nThe end."));
}

TEST(LocalBackendGrammarSentencesTest, OffsetsHoldWhateverSeparatesTheSentences) {
    const QString texts[] = {
        QStringLiteral("\n\nbad start\r\n\r\nmiddle bad\n\n\n\nbad end\n\n"),
        QStringLiteral("one line bad\nnext line bad\n\nbad"),
        QStringLiteral("\u00e9t\u00e9 \U0001F600 bad\n\n\U0001F600bad"),
        QStringLiteral("bad"),
        QStringLiteral("\n\n\n"),
        QStringLiteral("A bad one.  Bad two! \"A bad three.\" Then bad? (Bad.) Bad"),
        QStringLiteral("It is bad, e.g. bad. the bad one...Bad. 2 bad. \u00c9 bad."),
    };
    for (const QString &text : texts) {
        SentenceLintCache cache;
        CountingLinter counting;
        // Cold, and then warm from a text that shares its paragraphs.
        cache.lints(QStringLiteral("x\n\n") + text, HarperDialect::american, counting.linter());
        EXPECT_EQ(keysOf(cache.lints(text, HarperDialect::american, counting.linter())), keysOf(CountingLinter()(text)))
            << text.toStdString();
    }
}

TEST(LocalBackendGrammarSentencesTest, ALintAcrossSentencesOrACarriageReturnHasTheTextLintedWholeAndNothingKept) {
    struct Case {
        const char *text;
        std::size_t calls;  // the batch, then the whole text
    };
    const Case cases[] = {{"A wide one.\n\nA bad one.\n\nThe last.", 2}, {"A bad one.\r\n\r\nThe last bad.", 1}};
    for (const Case &item : cases) {
        SentenceLintCache cache;
        CountingLinter counting;
        const QString text = QString::fromUtf8(item.text);
        EXPECT_EQ(keysOf(cache.lints(text, HarperDialect::american, counting.linter())),
                  keysOf(CountingLinter()(text)));
        EXPECT_EQ(counting.texts.size(), item.calls) << item.text;
        EXPECT_EQ(counting.texts.back(), text);
        EXPECT_EQ(cache.size(), 0);
    }
}

TEST(LocalBackendGrammarSentencesTest, KeepsNoMoreThanItsCapacityAndTheRecentFirst) {
    SentenceLintCache cache;
    CountingLinter counting;
    const qsizetype paragraphLength = 10'000;
    QString recent;
    for (int index = 0; index < 60; ++index) {
        recent = QString(paragraphLength, QChar(u'a' + index % 26)) + QString::number(index);
        cache.lints(recent, HarperDialect::american, counting.linter());
        EXPECT_LE(cache.size(), SentenceLintCache::capacity);
    }
    EXPECT_GT(cache.size(), SentenceLintCache::capacity - 2 * paragraphLength);
    const std::size_t linted = counting.texts.size();
    cache.lints(recent, HarperDialect::american, counting.linter());
    EXPECT_EQ(counting.texts.size(), linted);
}
