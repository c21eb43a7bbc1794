#include "AICursorTestDesktop.h"
#include "SlotCursorNeighbours.h"

#include "Orthova_for_Desktop/AICursor/AICursorContentViews.h"
#include "Orthova_for_Desktop/AICursor/AICursorPillContainer.h"
#include "Orthova_for_Desktop/AICursor/impl/AICursorPillButton.h"
#include "Orthova_for_Desktop/AICursor/impl/MorphPillStyle.h"
#include "Orthova_for_Desktop/Assets/Appearance.h"
#include "Orthova_for_Desktop/Assets/Assets.h"
#include "support/ViewRender.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPainter>
#include <QSequentialAnimationGroup>
#include <QSignalSpy>

using namespace Platform;
using namespace Orthova;
using namespace AICursorTesting;
using Kind = AICursorProviderKind;

namespace {

TEST(PillMorphTest, TheCoreFollowsProgressThroughEveryStage) {
    const MorphPillStyle style = MorphPillStyle::aiCursor();
    const QSizeF content(120, 24);
    struct Row {
        double progress;
        double scale;
        bool isDot;
        bool isPill;
        double contentOpacity;
    };
    const Row rows[] = {
        {0, 1, true, false, 0},
        {0.15, 1, false, false, 0},
        {0.44, 1, false, false, 0},
        {0.62, 1.07, false, true, 0},
        {0.66, 1 + 0.07 * (1 - 0.04 / 0.18), false, true, 0},
        {0.80, 1, false, true, -1},
        {1, 1, false, true, 1},
    };
    for (const Row &row : rows) {
        SCOPED_TRACE(row.progress);
        const MorphCore core = MorphCore::at(row.progress, content, style);
        EXPECT_NEAR(core.scale, row.scale, 1e-9);
        if (row.isDot) {
            EXPECT_EQ(core.size, QSizeF(8, 8));
            EXPECT_EQ(core.cornerRadius, 4);
            EXPECT_EQ(core.dotStrokeOpacity, 1);
            EXPECT_EQ(core.pillStrokeOpacity, 0);
        }
        if (row.isPill) {
            EXPECT_EQ(core.size, content);
            EXPECT_EQ(core.cornerRadius, 16);
            EXPECT_EQ(core.pillStrokeOpacity, 1);
        }
        if (row.contentOpacity >= 0) {
            EXPECT_NEAR(core.contentOpacity, row.contentOpacity, 1e-9);
        }
    }
    const MorphCore between = MorphCore::at(0.3, content, style);
    EXPECT_GT(between.size.width(), 8);
    EXPECT_LT(between.size.width(), 120);
    EXPECT_GT(between.pillStrokeOpacity, 0) << "the border recolours from 0.15";
    EXPECT_LT(between.pillStrokeOpacity, 1);
    EXPECT_GT(MorphCore::at(0.8, content, style).contentOpacity, 0);
}

TEST(PillMorphTest, WithoutAMeasuredContentThePillStaysADot) {
    const MorphCore core = MorphCore::at(1, QSizeF(0, 0), MorphPillStyle::aiCursor());
    EXPECT_EQ(core.size, QSizeF(8, 8));
}

TEST(PillMorphTest, ZeroSizeReportsAreIgnored) {
    PillSizeKey key;
    QSignalSpy changed(&key, &PillSizeKey::changed);
    key.report(QSizeF(0, 0));
    EXPECT_EQ(key.value(), QSizeF(0, 0));
    key.report(QSizeF(100, 32));
    key.report(QSizeF(0, 0));
    key.report(QSizeF(100, 32));
    EXPECT_EQ(key.value(), QSizeF(100, 32));
    EXPECT_EQ(changed.count(), 1);
    key.report(QSizeF(0, 5));
    EXPECT_EQ(key.value(), QSizeF(0, 5)) << "only a size zero both ways is dropped";
}

TEST(PillMorphTest, TheButtonStyleTintsPressedOverHovered) {
    const QColor hover(Qt::red), pressed(Qt::blue);
    QList<bool> told;
    AICursorPillButton *button = nullptr;
    QList<bool> hoveredWhenTold;
    AICursorPillButton made({hover, pressed,
                             [&](bool hovered) {
                                 told.append(hovered);
                                 hoveredWhenTold.append(button->isHovered());
                             }},
                            16);
    button = &made;
    const AICursorPillButtonStyle &style = AICursorPillButtonStyle{hover, pressed, {}};
    EXPECT_EQ(style.overlayColor(false, false), QColor(Qt::transparent));
    EXPECT_EQ(style.overlayColor(false, true), hover);
    EXPECT_EQ(style.overlayColor(true, true), pressed);
    EXPECT_EQ(style.overlayColor(true, false), pressed);

    made.setHovered(true);
    EXPECT_EQ(made.overlayTarget(), hover);
    EXPECT_EQ(made.overlay().duration(), AICursorPillButtonStyle::hoverMilliseconds);
    made.setDown(true);
    Q_EMIT made.pressed();
    EXPECT_EQ(made.overlayTarget(), pressed);
    EXPECT_EQ(made.overlay().endValue().value<QColor>(), pressed);
    EXPECT_EQ(made.overlay().duration(), AICursorPillButtonStyle::pressMilliseconds);
    made.setDown(false);
    Q_EMIT made.released();
    EXPECT_EQ(made.overlay().endValue().value<QColor>(), hover) << "released while hovered";
    made.setHovered(false);
    EXPECT_EQ(told, (QList<bool>{true, false}));
    EXPECT_EQ(hoveredWhenTold, (QList<bool>{true, false})) << "told after the change";

    AICursorPillButton plain({hover, pressed, {}}, 16);
    plain.setHovered(true);
    EXPECT_EQ(plain.overlayTarget(), hover) << "without onHover it only tints";
}

TEST(PillMorphTest, ExpandingWaitsThenGrowsAndCollapsingStartsAtOnce) {
    AICursorPillContainer pill;
    auto *label = new QWidget;
    label->setFixedSize(100, 20);
    pill.row().addWidget(label);
    pill.remeasure();
    EXPECT_EQ(pill.contentSizeKey.value(), QSizeF(104, 24));
    EXPECT_EQ(pill.pillSizeKey.value(), QSizeF(112, 32)) << "with the outer padding";
    pill.setExpanded(true);
    ASSERT_EQ(pill.morph().animationCount(), 2) << "a pause, then the driver";
    EXPECT_EQ(pill.morph().animationAt(0)->duration(), 50);
    EXPECT_EQ(pill.morph().animationAt(1)->duration(), 500);
    pill.setExpanded(false);
    EXPECT_EQ(pill.morph().animationCount(), 1) << "no delay when collapsing";
}

// Renders the morph at a few points, light and dark.
TEST(PillMorphTest, RendersTheMorph) {
    for (Appearance appearance : {Appearance::light, Appearance::dark}) {
        ScopedAppearance scoped(appearance);
        const QString name = appearance == Appearance::light ? QStringLiteral("light") : QStringLiteral("dark");
        const QSizeF content(200, 28);
        QImage image(4 * 240, 60, QImage::Format_ARGB32_Premultiplied);
        image.fill(appearance == Appearance::light ? QColor(236, 236, 236) : QColor(40, 40, 40));
        QPainter painter(&image);
        int column = 0;
        for (double progress : {0.0, 0.3, 0.62, 1.0}) {
            painter.save();
            painter.translate(column++ * 240 + 10, 10);
            AICursorPillContainer::paintMorph(painter, progress, content, MorphPillStyle::aiCursor());
            painter.restore();
        }
        painter.end();
        EXPECT_FALSE(TestSupport::saveRender(image, "aicursor/morph-" + name + ".png").isEmpty());
    }
}

// A provider whose actions answer as told, counting the calls.
class TappableProvider : public FakeProvider {
public:
    using FakeProvider::FakeProvider;
    bool onTap() override {
        ++taps;
        return answer;
    }
    bool open() override {
        ++opens;
        return answer;
    }
    bool answer = true;
    int taps = 0;
    int opens = 0;
};

class AICursorContentTest : public AICursorTestDesktop {
protected:
    AICursorContentTest() {
        desktop->setFrame(field, QRectF(100, 50, 400, 160));
        desktop->setText(field, QStringLiteral("I has a apple. It is red."));
        focusOn(notes, field);
        selection->start();
    }
    TappableProvider &provider(Kind kind) { return providerOf<TappableProvider>(cursor, kind); }
    // Makes the offer of that kind active, locked to the range, and selects the range.
    void activate(Kind kind, TextRange range) {
        provider(kind).visible = true;
        provider(kind).range = range;
        desktop->selectText(field, range);
        poll(2);
        cursor.content().selectProvider();
        drain();
    }

    DesktopAICursor cursor{cursorNeighboursOverSlots(), [this](DesktopAICursor &) {
                               DesktopAICursor::Providers made;
                               for (Kind kind : {Kind::proactiveFixGrammar, Kind::proactiveHumanize, Kind::useAI})
                                   made.push_back(std::make_shared<TappableProvider>(kind, *anchor));
                               return made;
                           }};
    std::unique_ptr<FakeAnchor> anchor = std::make_unique<FakeAnchor>(cursor);
    AXUIElement field = desktop->addElement(launch(notes), QStringLiteral("AXTextArea"));
    // The monitor polls only while followed.
    QSignalSpy selectionChanges{selection.get(), &SelectionMonitor::changed};
};

TEST_F(AICursorContentTest, TheCounterShowsFromOneIssueAndKeepsItsCountForTheSameRange) {
    activate(Kind::proactiveFixGrammar, TextRange{0, 14});
    int issues = 0;
    ProactiveGrammarCheckAICursorContentView view(cursor, [&](DesktopAICursor &) { return issues; });
    EXPECT_EQ(view.model().paintedRange(), (TextRange{0, 14}));
    EXPECT_TRUE(view.counter().isHidden()) << "0 issues: no counter";

    issues = 1;
    view.model().refresh();
    EXPECT_FALSE(view.counter().isHidden());
    EXPECT_EQ(view.counter().count(), 1);

    issues = 0;
    view.model().refresh();
    EXPECT_EQ(view.counter().count(), 1) << "a 0 for the same painted range keeps the count";
    EXPECT_FALSE(view.counter().isHidden());

    desktop->selectText(field, TextRange{15, 10});
    poll(2);
    view.model().refresh();
    EXPECT_EQ(view.model().paintedRange(), std::nullopt) << "the selection left the locked range";
    EXPECT_EQ(view.model().issueCount(), 0) << "a changed range shows 0 at once";
    EXPECT_TRUE(view.counter().isHidden());
}

TEST_F(AICursorContentTest, AFailedActionChangesNothingAndSuccessNotifiesOnce) {
    activate(Kind::proactiveHumanize, TextRange{0, 14});
    ProactiveHumanizerAICursorContentView view(cursor);
    QSignalSpy changes(&cursor, &AICursorCore::willChange);
    TappableProvider &humanizer = provider(Kind::proactiveHumanize);

    humanizer.answer = false;
    view.primary().click();
    EXPECT_EQ(humanizer.taps, 1);
    EXPECT_FALSE(cursor.content().isRoleFulfilled());
    EXPECT_EQ(changes.count(), 0);

    humanizer.answer = true;
    view.primary().click();
    ASSERT_NE(view.secondary(), nullptr);
    view.secondary()->click();
    EXPECT_EQ(humanizer.taps, 2);
    EXPECT_EQ(humanizer.opens, 1);
    EXPECT_TRUE(cursor.content().isRoleFulfilled());
    EXPECT_EQ(changes.count(), 1) << "the second success changes no flag";
}

TEST_F(AICursorContentTest, EachOfferHasItsViewAndUseAIHasNoChevron) {
    std::unique_ptr<AICursorContentView> useAI(makeAICursorContentView(cursor, Kind::useAI));
    EXPECT_NE(dynamic_cast<UseAICursorContentView *>(useAI.get()), nullptr);
    EXPECT_EQ(useAI->secondary(), nullptr);
    std::unique_ptr<AICursorContentView> paste(makeAICursorContentView(cursor, Kind::useAIOnPaste));
    EXPECT_NE(dynamic_cast<UseAICursorContentView *>(paste.get()), nullptr);
    std::unique_ptr<AICursorContentView> none(makeAICursorContentView(cursor, std::nullopt));
    EXPECT_NE(dynamic_cast<UseAICursorContentView *>(none.get()), nullptr);
    std::unique_ptr<AICursorContentView> grammar(makeAICursorContentView(cursor, Kind::proactiveFixGrammar));
    EXPECT_NE(dynamic_cast<ProactiveGrammarCheckAICursorContentView *>(grammar.get()), nullptr);
    EXPECT_NE(grammar->secondary(), nullptr);
    std::unique_ptr<AICursorContentView> humanize(makeAICursorContentView(cursor, Kind::proactiveHumanize));
    EXPECT_NE(dynamic_cast<ProactiveHumanizerAICursorContentView *>(humanize.get()), nullptr);
}

TEST_F(AICursorContentTest, TitlesDrawInTheTextColourInBothAppearances) {
    for (Appearance appearance : {Appearance::light, Appearance::dark}) {
        ScopedAppearance scoped(appearance);
        const QColor text = Assets::color(QStringLiteral("color-text-default"));
        for (Kind kind : {Kind::useAI, Kind::proactiveHumanize, Kind::proactiveFixGrammar}) {
            std::unique_ptr<AICursorContentView> view(makeAICursorContentView(cursor, kind));
            const QList<QLabel *> titles = view->primary().findChildren<QLabel *>();
            ASSERT_FALSE(titles.isEmpty());
            for (const QLabel *title : titles) {
                if (!title->text().isEmpty()) {
                    EXPECT_EQ(title->palette().color(title->foregroundRole()), text) << kind.rawValue().toStdString();
                }
            }
        }
    }
}

}  // namespace
