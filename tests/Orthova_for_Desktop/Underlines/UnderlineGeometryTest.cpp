#include "OverlayFakes.h"

#include "Orthova_for_Desktop/Assets/Assets.h"
#include "Orthova_for_Desktop/Seams/Checker.h"
#include "Orthova_for_Desktop/Underlines/UnderlineGeometry.h"
#include "Orthova_for_Desktop/Underlines/UnderlineModel.h"
#include "Orthova_for_Desktop/Underlines/UnderlineWindow.h"
#include "Platform/Tasks/VirtualTaskClock.h"

#include "support/ViewRender.h"

#include <QFontMetricsF>
#include <QGuiApplication>
#include <QPainter>
#include <QScreen>

#include <gtest/gtest.h>

#include <limits>

using namespace Orthova;
using namespace std::chrono_literals;
using OverlayFakes::proposal;
using Platform::ScopedService;
using Platform::TaskClock;
using Platform::VirtualTaskClock;

namespace {

TEST(UnderlineGeometry, OneUnderlinePerLineFragmentAlongItsBottom) {
    const auto underlines = underlinesFor(
        {proposal("a", RuleType::spelling, {QRectF(10, 20, 50, 16), QRectF(0, 40, 30, 16)})}, std::nullopt);
    ASSERT_EQ(underlines.size(), 2);
    EXPECT_EQ(underlines[0].rect, QRectF(10, 20, 50, 16));
    EXPECT_EQ(underlines[0].strip(), QRectF(10, 34, 50, 2));
    EXPECT_EQ(underlines[1].strip(), QRectF(0, 54, 30, 2));
    EXPECT_EQ(underlines[1].proposalId, QStringLiteral("a"));
    EXPECT_EQ(underlines[1].type, RuleType::spelling);
}

TEST(UnderlineGeometry, ClipsToTheVisibleFrameAndDropsWhatCannotBeDrawn) {
    const qreal nan = std::numeric_limits<qreal>::quiet_NaN();
    const qreal inf = std::numeric_limits<qreal>::infinity();
    struct Case {
        const char *name;
        QRectF bounds;
        std::optional<QRectF> expected;
    };
    const QRectF visible(0, 0, 200, 100);
    const Case cases[] = {
        {"inside", QRectF(10, 10, 20, 10), QRectF(10, 10, 20, 10)},
        {"across the right edge", QRectF(190, 10, 30, 10), QRectF(190, 10, 10, 10)},
        {"scrolled above", QRectF(10, -30, 20, 10), std::nullopt},
        {"below", QRectF(10, 150, 20, 10), std::nullopt},
        {"empty", QRectF(10, 10, 0, 10), std::nullopt},
        {"negative size", QRectF(10, 10, -20, 10), std::nullopt},
        {"NaN", QRectF(nan, 10, 20, 10), std::nullopt},
        {"infinite", QRectF(10, 10, inf, 10), std::nullopt},
    };
    for (const Case &test : cases) {
        const auto underlines = underlinesFor({proposal("p", RuleType::grammar, {test.bounds})}, visible);
        if (test.expected) {
            ASSERT_EQ(underlines.size(), 1) << test.name;
            EXPECT_EQ(underlines[0].rect, *test.expected) << test.name;
        } else {
            EXPECT_TRUE(underlines.isEmpty()) << test.name;
        }
    }
}

TEST(UnderlineGeometry, HitTestingFindsTheProposalUnderThePoint) {
    const auto underlines = underlinesFor({proposal("a", RuleType::style, {QRectF(0, 0, 50, 20)}),
                                           proposal("b", RuleType::style, {QRectF(60, 0, 50, 20)})},
                                          std::nullopt);
    EXPECT_EQ(underlineAt(underlines, QPointF(70, 10))->proposalId, QStringLiteral("b"));
    EXPECT_EQ(underlineAt(underlines, QPointF(5, 19))->proposalId, QStringLiteral("a"));
    EXPECT_FALSE(underlineAt(underlines, QPointF(55, 10)));
    EXPECT_FALSE(underlineAt(underlines, QPointF(5, 25)));
}

TEST(UnderlineGeometry, EveryKindHasItsOwnCatalogueColour) {
    QSet<QRgb> colours;
    for (const RuleType type : {RuleType::spelling, RuleType::style, RuleType::punctuation, RuleType::grammar,
                                RuleType::paraphrase, RuleType::recommendation}) {
        const QColor colour = type.color();
        EXPECT_TRUE(colour.isValid());
        EXPECT_NE(colour, Orthova::Assets::placeholderColor()) << type.colorName().toStdString();
        colours.insert(colour.rgba());
    }
    EXPECT_GE(colours.size(), 4) << "underlines of different kinds must be told apart";
}

class UnderlineModelTest : public testing::Test {
protected:
    std::shared_ptr<VirtualTaskClock> clock = std::make_shared<VirtualTaskClock>();
    ScopedService<TaskClock> installClock{TaskClock::slot(), clock};
    std::shared_ptr<Checker> checker = Checker::makeStandIn();
    UnderlineModel model{checker};
    QList<QList<Underline>> published;
    QObject receiver;

    void SetUp() override {
        model.underlines.subscribe(&receiver, [this](const QList<Underline> &value) { published.append(value); });
        published.clear();
    }
};

TEST_F(UnderlineModelTest, ABurstOfProposalListsIsLaidOutOnce) {
    for (int publication = 0; publication < 5; ++publication) {
        checker->applyPlacedProposals(
            {proposal(QString::number(publication), RuleType::grammar, {QRectF(0, 0, 10 + publication, 10)})});
        clock->advance(10ms);
    }
    EXPECT_TRUE(published.isEmpty());
    clock->advance(UnderlineModel::debounceDelay);
    ASSERT_EQ(published.size(), 1);
    ASSERT_EQ(published[0].size(), 1);
    EXPECT_EQ(published[0][0].proposalId, QStringLiteral("4"));
}

TEST_F(UnderlineModelTest, AnEmptyListClearsAtOnceAndDropsThePendingLayout) {
    checker->applyPlacedProposals({proposal("a", RuleType::grammar, {QRectF(0, 0, 10, 10)})});
    clock->advance(100ms);
    ASSERT_EQ(model.underlines.value().size(), 1);

    checker->applyPlacedProposals({proposal("b", RuleType::grammar, {QRectF(0, 0, 10, 10)})});
    checker->applyPlacedProposals({});
    EXPECT_TRUE(model.underlines.value().isEmpty());
    clock->advance(100ms);
    EXPECT_TRUE(model.underlines.value().isEmpty()) << "the layout of the older list must not come back";
}

// Clipped to the frame read with the proposals; the same proposals in a moved frame are laid
// out again, a new parse of the same proposals is not.
TEST_F(UnderlineModelTest, ClipsToTheVisibleFrameReadWithTheProposals) {
    const QList<CorrectionProposal> placed{
        proposal("a", RuleType::grammar, {QRectF(90, 0, 30, 10), QRectF(0, 200, 10, 10)})};
    checker->applyPlacedProposals(placed, QRectF(0, 0, 100, 100));
    clock->advance(70ms);
    ASSERT_EQ(published.size(), 1);
    ASSERT_EQ(model.underlines.value().size(), 1);
    EXPECT_EQ(model.underlines.value()[0].rect, QRectF(90, 0, 10, 10));

    checker->applyParse(checker->outcome().value().parsedTree,
                        {std::make_shared<SentenceRange>(Platform::TextRange{0, 3})});
    clock->advance(70ms);
    EXPECT_EQ(published.size(), 1);

    checker->applyPlacedProposals(placed, QRectF(0, 100, 100, 200));
    clock->advance(70ms);
    ASSERT_EQ(published.size(), 2);
    ASSERT_EQ(model.underlines.value().size(), 1);
    EXPECT_EQ(model.underlines.value()[0].rect, QRectF(0, 200, 10, 10));
}

// A host's text with one underline of each kind and a paraphrase highlight, drawn by the
// window of the (offscreen) primary screen at (0, 0); written to overlay-underlines.png.
TEST(UnderlineWindowRender, DrawsEachKindInItsColourOverTheHostsText) {
    QImage host(600, 200, QImage::Format_ARGB32_Premultiplied);
    host.fill(Qt::white);
    QFont font;
    font.setPixelSize(18);
    const QFontMetricsF metrics(font);
    const QStringList words{"Thier", "car", "is", "very", "unique", "and", "it", "go", "fast"};
    const QList<RuleType> kinds{RuleType::spelling, RuleType::style, RuleType::punctuation,
                                RuleType::grammar,  RuleType::picky, RuleType::recommendation};
    QList<CorrectionProposal> proposals;
    {
        QPainter painter(&host);
        painter.setFont(font);
        painter.setPen(Qt::black);
        qreal x = 20;
        const qreal baseline = 60;
        for (int index = 0; index < words.size(); ++index) {
            painter.drawText(QPointF(x, baseline), words[index]);
            const QRectF box(x, baseline - metrics.ascent(), metrics.horizontalAdvance(words[index]),
                             metrics.height() + 2);
            if (index < kinds.size())
                proposals.append(proposal(QString::number(index), kinds[index], {box}));
            x += metrics.horizontalAdvance(words[index] + QLatin1Char(' '));
        }
        painter.drawText(QPointF(20, 140), QStringLiteral("This sentence could be said more simply."));
    }
    const QRectF sentence(20, 140 - metrics.ascent(),
                          metrics.horizontalAdvance("This sentence could be said more simply."), metrics.height());

    UnderlineWindow window(QGuiApplication::primaryScreen()->geometry());
    window.setContent(underlinesFor(proposals, std::nullopt), {{sentence, RuleType::paraphrase}});
    const QImage overlay = TestSupport::renderImage(window).copy(0, 0, 600, 200);
    QPainter(&host).drawImage(0, 0, overlay);
    EXPECT_FALSE(TestSupport::saveRender(host, QStringLiteral("overlay-underlines.png")).isEmpty());

    for (const CorrectionProposal &drawn : proposals) {
        const QRectF strip = underlinesFor({drawn}, std::nullopt)[0].strip();
        const QPoint inside = strip.center().toPoint();
        EXPECT_EQ(QColor(host.pixel(inside)).rgb(), drawn.type.color().rgb()) << drawn.type.rawValue().toStdString();
    }
    // The highlight tints the sentence's background and leaves the rest white.
    const QColor tinted = host.pixel(sentence.topLeft().toPoint() + QPoint(1, 1));
    EXPECT_NE(tinted.rgb(), QColor(Qt::white).rgb());
    EXPECT_EQ(QColor(host.pixel(590, 190)).rgb(), QColor(Qt::white).rgb());
}

}  // namespace
