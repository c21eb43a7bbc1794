#include "AccessibilityExtensions/AXUIElementTextRanges.h"
#include "CheckRoadFixture.h"
#include "CheckerTestSupport.h"
#include "Orthova_for_Desktop/Checker/ProposalProcessor.h"
#include "Orthova_for_Desktop/CheckerOutcomeSetup.h"
#include "Orthova_for_Desktop/Texts/LocalizedText.h"
#include "support/LogCapture.h"

#include <cmath>

using namespace Orthova;
using ContentParser::TextPart;
using ContentParser::TextPartType;
using Platform::TextRange;

namespace {

// Two host elements as two parts of one text: "Hello  world" shown as "Hello world" (one
// space dropped), then the block "Second line here" with its separator.
class ProposalProcessorTest : public CheckRoadFixture {
protected:
    ProposalProcessorTest() {
        setHostText(QStringLiteral("Hello  world"));
        desktop->setFrame(second, QRectF(10, 200, 400, 160));
        desktop->setText(second, QStringLiteral("Second line here"));
        first =
            TextPart(*field, QStringLiteral("Hello  world"), QStringLiteral("Hello world"), 0, 0,
                     QStringLiteral("AXTextArea"), TextPartType::inline_, ContentParser::defaultTextPartSeparators());
        first->setEditLog({TextPart::Edit(TextRange{5, 2}, 1)});
        block = TextPart(second, QStringLiteral("Second line here"), std::nullopt, 0, 11, QStringLiteral("AXTextArea"),
                         TextPartType::block, ContentParser::defaultTextPartSeparators());
    }

    QList<TextPart> parts() const { return {*first, *block}; }
    QList<CorrectionProposal> combine(const QList<OVCore::TextError> &matches,
                                      const QString &bundleID = QStringLiteral("org.example.Writer")) const {
        return ProposalProcessor::combine(matches, parts(), false, bundleID);
    }
    std::vector<QRectF> hostLines(const Platform::AXUIElement &element, TextRange range, bool breakCharacter = false) {
        return AccessibilityExtensions::lineBounds(element, range, breakCharacter).value_or(std::vector<QRectF>());
    }

    Platform::AXUIElement second = desktop->addElement(*window, QStringLiteral("AXTextArea"));
    std::optional<TextPart> first;
    std::optional<TextPart> block;
};

TEST_F(ProposalProcessorTest, EveryFieldComesFromTheMatchAndItsPart) {
    OVCore::TextError match = matchAt(6, 5, "spelling", "M1");
    match.originalPhrase = QStringLiteral("world");
    match.contextPhrase = QStringLiteral("Hello |world|");
    match.description = QStringLiteral("Possible typo");
    match.isPicky = true;
    match.fixes = {OVCore::CoreReplacementProposal(QStringLiteral("word")), OVCore::CoreReplacementProposal()};
    match.rule.category = OVCore::Category{QStringLiteral("TYPOS"), QStringLiteral("Typos")};
    match.rule.urls = QList<OVCore::RuleURL>{{QStringLiteral("https://example.org/a")}, {QStringLiteral("b")}};
    OVCore::TextDiff diff;
    diff.value = QStringLiteral("w");
    match.rule.textDiffs = QList<OVCore::TextDiff>{diff};

    const QList<CorrectionProposal> proposals = combine({match});
    ASSERT_EQ(proposals.size(), 1);
    const CorrectionProposal &made = proposals.front();
    EXPECT_EQ(made.id(), "M1");
    EXPECT_EQ(made.ruleId, "HUNSPELL_RULE");
    EXPECT_EQ(made.type, RuleType::spelling);
    EXPECT_EQ(made.title, "Typos");  // no short description: the category's name
    EXPECT_EQ(made.message, "Possible typo");
    EXPECT_EQ(made.locationInElement, 6);
    EXPECT_EQ(made.absoluteElementLocation, 7);  // after the dropped space
    EXPECT_EQ(made.totalElementLength, 5);
    EXPECT_EQ(made.text, "world");
    EXPECT_EQ(made.replacements, match.fixes);
    EXPECT_EQ(made.contextPhrase, "Hello |world|");
    EXPECT_TRUE(made.isPicky);
    EXPECT_EQ(made.textPart, first);
    const std::vector<QRectF> host = hostLines(*field, {7, 5});
    EXPECT_EQ(made.bounds, QList<QRectF>(host.begin(), host.end()));
    EXPECT_EQ(made.bounds.value(0), QRectF(66, 20, 40, 16));
    EXPECT_EQ(made.moreInfoURL, "https://example.org/a");
    EXPECT_EQ(made.parsedRange, (TextRange{6, 5}));
    EXPECT_EQ(made.coreProposal, match);
    EXPECT_EQ(made.categoryName, "Typos");
    EXPECT_EQ(made.textDiffs, match.rule.textDiffs);
    EXPECT_FALSE(made.isAtEndOfBlock);

    // Without a title, the localized fallback; without description, the context phrase.
    OVCore::TextError bare = matchAt(0, 5, "grammar", "M2");
    bare.contextPhrase = QStringLiteral("|Hello|");
    const CorrectionProposal plain = combine({bare}).value(0, CorrectionProposal(QString()));
    EXPECT_EQ(plain.title, LocalizedText::ErrorCardMatchTitleFallback());
    EXPECT_EQ(plain.message, "|Hello|");
    EXPECT_FALSE(plain.moreInfoURL);
    EXPECT_FALSE(plain.categoryName);
    EXPECT_TRUE(plain.textDiffs.isEmpty());
}

TEST_F(ProposalProcessorTest, AMatchOverBothPartsHasTheirRectanglesInOrder) {
    const CorrectionProposal spanning = combine({matchAt(6, 9)}).value(0, CorrectionProposal(QString()));
    const std::vector<QRectF> inFirst = hostLines(*field, {7, 5});
    const std::vector<QRectF> inSecond = hostLines(second, {0, 4});
    ASSERT_EQ(inFirst.size() + inSecond.size(), 2u);
    EXPECT_EQ(spanning.bounds, (QList<QRectF>{inFirst[0], inSecond[0]}));
    EXPECT_EQ(spanning.textPart, first);  // where it starts
    EXPECT_EQ(spanning.locationInElement, 6);

    // A part that was off screen when parsed adds nothing.
    block->setIsVisible(false);
    EXPECT_EQ(combine({matchAt(6, 9)}).value(0, CorrectionProposal(QString())).bounds, QList<QRectF>{inFirst[0]});
}

TEST_F(ProposalProcessorTest, TheEndOfABlockIsItsTextWithoutSeparator) {
    struct Case {
        OVCore::TextError match;
        bool atEnd;
    };
    const Case cases[] = {
        {matchAt(23, 4), true},   // "here"
        {matchAt(18, 4), false},  // "line"
        {matchAt(23, 5), false},  // into the separator
        {matchAt(6, 5), false},   // the end of an inline part
    };
    for (const Case &check : cases) {
        SCOPED_TRACE(check.match.id.toStdString());
        const QList<CorrectionProposal> made = combine({check.match});
        ASSERT_EQ(made.size(), 1);
        EXPECT_EQ(made.front().isAtEndOfBlock, check.atEnd);
    }
}

TEST_F(ProposalProcessorTest, MatchesOutsideThePartsAreLeftOut) {
    const QList<CorrectionProposal> made =
        combine({matchAt(40, 2), matchAt(-1, 3), matchAt(25, 10), matchAt(3, std::numeric_limits<int64_t>::max()),
                 matchAt(0, -2), matchAt(2, 2, "grammar", "kept")});
    ASSERT_EQ(made.size(), 1);
    EXPECT_EQ(made.front().id(), "kept");
    EXPECT_TRUE(ProposalProcessor::combine({matchAt(1, 1)}, {}, false, hostApp).isEmpty());
}

TEST_F(ProposalProcessorTest, CoordinatesAreRoundedToHalfPoints) {
    desktop->setCellSize(QSizeF(7.3, 15.2));
    const QRectF host = hostLines(*field, {7, 5}).at(0);
    const auto half = [](qreal value) { return std::round(value * 2) / 2; };
    const QRectF made = combine({matchAt(6, 5)}).value(0, CorrectionProposal(QString())).bounds.value(0);
    EXPECT_NE(made, host);
    EXPECT_EQ(made, QRectF(half(host.x()), half(host.y()), half(host.width()), half(host.height())));
}

// The messenger draws its line break as a character of its own.
TEST_F(ProposalProcessorTest, TheMessengerAsksWithTheBreakCharacter) {
    const QString text = QStringLiteral("ab\ncd");
    setHostText(text);
    const TextPart part(*field, text, std::nullopt, 0, 0, QStringLiteral("AXTextArea"), TextPartType::inline_,
                        ContentParser::defaultTextPartSeparators());
    const auto boundsFor = [&](const QString &bundleID) {
        return ProposalProcessor::combine({matchAt(1, 3)}, {part}, false, bundleID)
            .value(0, CorrectionProposal(""))
            .bounds;
    };
    const std::vector<QRectF> withBreak = hostLines(*field, {1, 3}, true);
    const std::vector<QRectF> without = hostLines(*field, {1, 3}, false);
    ASSERT_NE(withBreak, without);
    EXPECT_EQ(boundsFor(QStringLiteral("net.whatsapp.WhatsApp")), QList<QRectF>(withBreak.begin(), withBreak.end()));
    EXPECT_EQ(boundsFor(hostApp), QList<QRectF>(without.begin(), without.end()));
}

TEST_F(ProposalProcessorTest, SentenceBoundsUseTheSameGeometry) {
    focusField();
    setParsedTree(*checker, ContentParser::ParsedTree(parts(), {}, {}));
    // The dropped space is in the host text: twelve characters there.
    const std::vector<QRectF> host = hostLines(*field, {0, 12});
    EXPECT_EQ(checker->boundsForSentenceRange(SentenceRange(TextRange{0, 11})),
              QList<QRectF>(host.begin(), host.end()));

    LogCapture log({.category = QStringLiteral("Checker")});
    EXPECT_TRUE(checker->boundsForSentenceRange(SentenceRange(TextRange{100, 4})).isEmpty());
    EXPECT_EQ(log.records().size(), 1);
}

// A later check of the same text keeps the earlier places while the host shows the text where
// it did, asking the host only about the kept proposal that ends last; a move, a change before a
// proposal or another element places it anew.
TEST_F(ProposalProcessorTest, ALaterCheckKeepsTheEarlierPlacesWhileTheTextStaysWhereItWas) {
    const QString text = QStringLiteral("Hello world\nSecond line here");
    const OVCore::TextError hello = matchAt(0, 5, "spelling", "A");
    const OVCore::TextError world = matchAt(6, 5, "spelling", "B");
    const QList<QRectF> helloOnHost = ProposalProcessor::bounds({0, 5}, parts(), hostApp);
    const QList<QRectF> worldOnHost = ProposalProcessor::bounds({6, 5}, parts(), hostApp);
    // Not where the host shows it: a kept place shows as this one.
    const QList<QRectF> helloKept{QRectF(1, 2, 3, 4)};
    const auto earlier = [&](const QList<QRectF> &worldThen, const TextPart &helloPart) {
        CorrectionProposal helloThen = combine({hello}).front(), worldThenProposal = combine({world}).front();
        helloThen.bounds = helloKept;
        helloThen.textPart = helloPart;
        worldThenProposal.bounds = worldThen;
        return QList<CorrectionProposal>{helloThen, worldThenProposal};
    };
    struct Case {
        const char *what;
        QString earlierText;
        QList<QRectF> worldThen;
        const TextPart &helloPart;
        bool kept;
    };
    const Case cases[] = {
        {"the same text where it was", text, worldOnHost, *first, true},
        {"the text moved (a scroll)", text, {QRectF(66, 40, 40, 16)}, *first, false},
        {"a change before both", QStringLiteral("Jello world\nSecond line here"), worldOnHost, *first, false},
        {"on another element", text, worldOnHost, *block, false},
    };
    for (const Case &example : cases) {
        SCOPED_TRACE(example.what);
        const ProposalProcessor::EarlierPlaces then{example.earlierText, earlier(example.worldThen, example.helloPart)};
        desktop->resetRequestCounts();
        const QList<CorrectionProposal> proposals =
            ProposalProcessor::combine({hello, world}, parts(), hostApp, text, then);
        ASSERT_EQ(proposals.size(), 2);
        EXPECT_EQ(proposals[0].bounds, example.kept ? helloKept : helloOnHost);
        EXPECT_EQ(proposals[1].bounds, worldOnHost);
        if (example.kept) {
            const int requests = desktop->requestCount();
            desktop->resetRequestCounts();
            ProposalProcessor::bounds({6, 5}, parts(), hostApp);
            EXPECT_EQ(requests, desktop->requestCount()) << "only the last kept proposal is asked about";
        }
    }
}

// Where the host scrolled the text, the kept proposals between the one that starts first and the
// one that ends last move by their common offset; the host is asked about those two only. Any
// other change of those two, or a kept place without area, places the others anew.
TEST_F(ProposalProcessorTest, AScrollMovesTheKeptPlacesWithoutAskingTheHost) {
    const QString text = QStringLiteral("Hello world\nSecond line here");
    const OVCore::TextError hello = matchAt(0, 5, "spelling", "A");
    const OVCore::TextError world = matchAt(6, 5, "spelling", "B");
    const OVCore::TextError line = matchAt(18, 4, "spelling", "C");
    const QList<QRectF> helloOnHost = ProposalProcessor::bounds({0, 5}, parts(), hostApp);
    const QList<QRectF> worldOnHost = ProposalProcessor::bounds({6, 5}, parts(), hostApp);
    const QList<QRectF> lineOnHost = ProposalProcessor::bounds({18, 4}, parts(), hostApp);
    ASSERT_FALSE(helloOnHost.isEmpty());
    ASSERT_FALSE(lineOnHost.isEmpty());
    desktop->resetRequestCounts();
    ProposalProcessor::bounds({0, 5}, parts(), hostApp);
    ProposalProcessor::bounds({18, 4}, parts(), hostApp);
    const int anchorRequests = desktop->requestCount();
    const auto before = [](QList<QRectF> rects, QPointF offset) {
        for (QRectF &rect : rects)
            rect.translate(-offset);
        return rects;
    };
    const QPointF scroll(0, 24);
    struct Case {
        const char *what;
        QList<QRectF> helloThen, worldThen, lineThen;
        bool moved;  // world's place moved rather than asked for
    };
    const Case cases[] = {
        {"all scrolled alike", before(helloOnHost, scroll), before(worldOnHost, scroll), before(lineOnHost, scroll),
         true},
        {"the first stayed", helloOnHost, {QRectF(1, 2, 3, 4)}, before(lineOnHost, scroll), false},
        {"the last grew",
         before(helloOnHost, scroll),
         {QRectF(1, 2, 3, 4)},
         {before(lineOnHost, scroll).front().adjusted(0, 0, 5, 0)},
         false},
        {"a kept place without area",
         before(helloOnHost, scroll),
         {QRectF(1, 2, 0, 4)},
         before(lineOnHost, scroll),
         false},
    };
    for (const Case &example : cases) {
        SCOPED_TRACE(example.what);
        QList<CorrectionProposal> then = combine({hello, world, line});
        ASSERT_EQ(then.size(), 3);
        then[0].bounds = example.helloThen;
        then[1].bounds = example.worldThen;
        then[2].bounds = example.lineThen;
        desktop->resetRequestCounts();
        const QList<CorrectionProposal> proposals =
            ProposalProcessor::combine({hello, world, line}, parts(), hostApp, text, {text, then});
        const int requests = desktop->requestCount();
        ASSERT_EQ(proposals.size(), 3);
        EXPECT_EQ(proposals[0].bounds, helloOnHost);
        EXPECT_EQ(proposals[1].bounds, worldOnHost);
        EXPECT_EQ(proposals[2].bounds, lineOnHost);
        if (example.moved)
            EXPECT_EQ(requests, anchorRequests) << "only the first and the last kept proposals are asked about";
        else
            EXPECT_GT(requests, anchorRequests);
    }
}

}  // namespace
