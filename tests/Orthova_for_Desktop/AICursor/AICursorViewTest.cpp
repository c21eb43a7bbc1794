#include "AICursorTestDesktop.h"
#include "SlotCursorNeighbours.h"

#include "Orthova_for_Desktop/AICursor/AICursorContentViews.h"
#include "Orthova_for_Desktop/AICursor/impl/AICursorView.h"
#include "Orthova_for_Desktop/AICursor/impl/CursorCaretView.h"
#include "Orthova_for_Desktop/AITools/CoreToolsController.h"
#include "Orthova_for_Desktop/AITools/OverlayToolboxView.h"
#include "Orthova_for_Desktop/Assets/Appearance.h"
#include "Orthova_for_Desktop/Seams/ScreenOverlaySetup.h"
#include "Orthova_for_Desktop/UIKit/ExpandablePanel/MorphingContent.h"
#include "Orthova_for_Desktop/UIKit/ExpandablePanel/MorphingPanel.h"
#include "ScreenOverlay/OverlayAreaReporter.h"
#include "support/LogCapture.h"
#include "support/ViewRender.h"

#include <QLabel>
#include <QPainter>
#include <QParallelAnimationGroup>
#include <QVariantAnimation>

using namespace Platform;
using namespace Orthova;
using namespace AICursorTesting;
using Kind = AICursorProviderKind;
using State = AICursorView::State;

namespace {

// Counts what the views ask of the overlay.
class CountingOverlaySetup : public ScreenOverlaySetup {
public:
    void setup(const QString &, FrameProvider, FrameProvider, ContentProvider) override {}
    void requestPresent() override { ++presents; }
    void requestHide() override { ++hides; }
    int presents = 0;
    int hides = 0;
};

class AICursorViewTest : public AICursorTestDesktop {
protected:
    FakeProvider &provider(Kind kind) { return providerOf<FakeProvider>(cursor, kind); }
    // The offer of that kind shows at the anchor (top-down on the primary screen).
    void show(Kind kind, const QRectF &anchorRect) {
        anchor->answer = CSM::CSMRect{anchorRect, screen.coordinateSystemTopDown};
        anchor->setPosition(anchor->answer);
        provider(kind).visible = true;
        provider(kind).range = TextRange{0, 14};
        cursor.content().selectProvider();
        Q_EMIT cursor.willChange();
        drain();
    }
    void hideOffer(Kind kind) {
        provider(kind).visible = false;
        Q_EMIT cursor.willChange();
        drain();
    }

    std::shared_ptr<CountingOverlaySetup> overlay = std::make_shared<CountingOverlaySetup>();
    ScopedService<ScreenOverlaySetup> installOverlay{ScreenOverlaySetup::slot(), overlay};
    ScreenOverlay::ScreenInfo screen = ScreenOverlay::ScreenInfo::withFrame(QRectF(0, 0, 800, 600), true, 1);
    Published<bool> active{true};
    DesktopAICursor cursor{
        cursorNeighboursOverSlots(), [this](DesktopAICursor &) {
            DesktopAICursor::Providers made;
            for (Kind kind : {Kind::proactiveFixGrammar, Kind::proactiveHumanize, Kind::useAI, Kind::useAIOnPaste})
                made.push_back(std::make_shared<FakeProvider>(kind, *anchor));
            return made;
        }};
    std::unique_ptr<FakeAnchor> anchor = std::make_unique<FakeAnchor>(cursor);
};

TEST_F(AICursorViewTest, TheStatesFollowTheOfferAndTheToolbox) {
    AICursorView view(cursor, screen, active);
    EXPECT_EQ(view.state(), State::hidden);
    EXPECT_FALSE(view.caretReporter().isVisible());

    const QRectF line(200, 100, 2, 16);
    show(Kind::useAI, line);
    EXPECT_EQ(view.state(), State::pill);
    EXPECT_TRUE(view.caretReporter().isVisible());
    EXPECT_TRUE(view.pillReporter().isVisible());
    EXPECT_FALSE(view.panelReporter().isVisible());
    ASSERT_NE(view.content(), nullptr);
    EXPECT_TRUE(view.content()->isVisibleTo(&view));
    const qreal height = view.pillSize().height();
    ASSERT_GT(height, 0);
    EXPECT_EQ(view.pillFrame().topLeft(), QPointF(line.right() - height / 2, line.bottom() + 4))
        << "below the line, clear of the selection's last character";
    EXPECT_EQ(view.caretArea().geometry(), QRect(190, 110, 24, 20)) << "x maxX − 12, y midY + 2";
    EXPECT_EQ(view.caretArea().accessibleName(), QStringLiteral("AICursor_compact"));

    toolbox->frozenFrame.set(QRectF(150, 140, 320, 200));
    toolbox->isOpen.set(true);
    drain();
    EXPECT_EQ(view.state(), State::panel);
    EXPECT_FALSE(view.caretReporter().isVisible());
    EXPECT_FALSE(view.pillReporter().isVisible());
    EXPECT_TRUE(view.panelReporter().isVisible());
    EXPECT_FALSE(view.caret().isVisibleTo(&view));
    EXPECT_TRUE(view.panel().isExpanded());
    ASSERT_NE(view.toolboxView(), nullptr);
    EXPECT_EQ(view.panelMove().state(), QAbstractAnimation::Running) << "opening springs to the frozen frame";

    toolbox->isOpen.set(false);
    toolbox->frozenFrame.set(std::nullopt);
    drain();
    EXPECT_FALSE(view.panel().isExpanded());
    EXPECT_NE(view.panelMove().state(), QAbstractAnimation::Running) << "closing is immediate";
    EXPECT_EQ(view.panel().mapToParent(view.panel().panelRect().topLeft().toPoint()), view.pillFrame().topLeft())
        << "back at the pill";
    EXPECT_EQ(view.panel().panelRect().size(), view.pillSize());
    hideOffer(Kind::useAI);
    EXPECT_EQ(view.state(), State::hidden);
    EXPECT_FALSE(view.caretReporter().isVisible());
}

TEST_F(AICursorViewTest, OnlyTheActiveScreenPresentsAndHides) {
    Published<bool> otherActive{false};
    const ScreenOverlay::ScreenInfo other = ScreenOverlay::ScreenInfo::withFrame(QRectF(800, 0, 800, 600), false, 2);
    AICursorView onActive(cursor, screen, active);
    AICursorView onOther(cursor, other, otherActive);
    show(Kind::useAI, QRectF(200, 100, 2, 16));
    EXPECT_EQ(overlay->presents, 1);
    hideOffer(Kind::useAI);
    EXPECT_EQ(overlay->hides, 1);

    toolbox->latestPillSize = QSizeF();
    show(Kind::useAI, QRectF(200, 100, 2, 16));
    EXPECT_EQ(overlay->presents, 2);
    active.set(false);
    otherActive.set(true);
    drain();
    EXPECT_EQ(overlay->presents, 3) << "the screen that became active presents";
}

TEST_F(AICursorViewTest, AMovedScreenMovesThePill) {
    // As the overlay's window hands it: the screen, published for the window's lifetime.
    Published<ScreenOverlay::ScreenInfo> published{screen};
    std::unique_ptr<AICursorView> view(qobject_cast<AICursorView *>(cursor.makeContentView(published, active)));
    ASSERT_NE(view, nullptr);
    show(Kind::useAI, QRectF(200, 100, 2, 16));
    const QPointF before = view->pillFrame().topLeft();
    ASSERT_FALSE(view->pillFrame().isEmpty());
    // The anchor stays where it is on the desktop; the screen moves 100 to the right.
    published.set(ScreenOverlay::ScreenInfo::withFrame(QRectF(100, 0, 800, 600), true, 1));
    drain();
    EXPECT_EQ(view->pillFrame().topLeft(), before - QPointF(100, 0));
}

TEST_F(AICursorViewTest, TheReporterWritesOnlyMeasuredPillsAndLostAnchorsZeroThem) {
    AICursorView::reportMeasuredPill(*toolbox, QRectF(1, 2, 0, 0), QSizeF(0, 0), true);
    EXPECT_TRUE(toolbox->latestPillSize.isEmpty()) << "an unmeasured pill writes nothing";
    AICursorView::reportMeasuredPill(*toolbox, QRectF(1, 2, 100, 32), QSizeF(100, 32), false);
    EXPECT_TRUE(toolbox->latestPillSize.isEmpty()) << "not while it should not report";

    AICursorView view(cursor, screen, active);
    show(Kind::useAI, QRectF(200, 100, 2, 16));
    EXPECT_EQ(toolbox->latestPillSize, view.pillSize());
    EXPECT_EQ(toolbox->latestPillFrame, view.pillFrame());

    toolbox->isOpen.set(true);
    anchor->setPosition(std::nullopt);
    Q_EMIT cursor.willChange();
    drain();
    EXPECT_EQ(toolbox->latestPillSize, view.pillSize()) << "kept while the toolbox is open";

    toolbox->isOpen.set(false);
    anchor->setPosition(anchor->answer);
    Q_EMIT cursor.willChange();
    drain();
    anchor->setPosition(std::nullopt);
    Q_EMIT cursor.willChange();
    drain();
    EXPECT_TRUE(toolbox->latestPillSize.isEmpty()) << "zeroed with the toolbox closed";
    EXPECT_TRUE(toolbox->latestPillFrame.isNull());
}

TEST_F(AICursorViewTest, TheRenderProbeLogsOncePerState) {
    LogCapture log;
    AICursorView::renderProbe(77, true, true, Kind::useAI);
    AICursorView::renderProbe(77, true, true, Kind::useAI);
    AICursorView::renderProbe(78, true, true, Kind::useAI);
    AICursorView::renderProbe(77, false, true, Kind::useAI);
    AICursorView::renderProbe(77, false, true, std::nullopt);
    QStringList probes;
    for (const QString &line : log.lines()) {
        if (line.contains(QStringLiteral("pill render probe")))
            probes.append(line.section(QStringLiteral("| "), 1));
    }
    EXPECT_EQ(probes, (QStringList{
                          "screen=77 presentable=true active=true content=useAI hostApp=none",
                          "screen=78 presentable=true active=true content=useAI hostApp=none",
                          "screen=77 presentable=false active=true content=useAI hostApp=none",
                          "screen=77 presentable=false active=true content=none hostApp=none",
                      }));
}

// The caret and the pill of each offer over a line of text, light and dark.
TEST_F(AICursorViewTest, RendersEachOfferOverText) {
    for (Appearance appearance : {Appearance::light, Appearance::dark}) {
        ScopedAppearance scoped(appearance);
        const QString name = appearance == Appearance::light ? QStringLiteral("light") : QStringLiteral("dark");
        for (Kind kind : {Kind::useAI, Kind::proactiveHumanize, Kind::proactiveFixGrammar}) {
            for (Kind each : AICursorProviderKind::allCases())
                provider(each).visible = false;
            QWidget page;
            page.setFixedSize(360, 90);
            page.setAutoFillBackground(true);
            QPalette palette = page.palette();
            palette.setColor(QPalette::Window, appearance == Appearance::light ? Qt::white : QColor(30, 30, 30));
            palette.setColor(QPalette::WindowText, appearance == Appearance::light ? Qt::black : QColor(230, 230, 230));
            page.setPalette(palette);
            auto *text = new QLabel(QStringLiteral("I has a apple. It is red."), &page);
            text->setFont(QFont(text->font().family(), 12));
            text->move(20, 20);
            text->adjustSize();
            const QFontMetricsF metrics(text->font());
            const qreal end = 20 + metrics.horizontalAdvance(QStringLiteral("I has a apple."));
            show(kind, QRectF(end, 20, 1, text->height()));
            // The primary screen's view, of which the page shows the top-left corner.
            auto *view = new AICursorView(cursor, screen, active, &page);
            view->content()->setProgress(1);
            EXPECT_EQ(view->state(), State::pill);
            EXPECT_TRUE(view->content()->isVisibleTo(&page));
            EXPECT_GT(view->content()->width(), 20);

            EXPECT_FALSE(
                TestSupport::saveRender(page, "aicursor/pill-" + kind.rawValue() + "-" + name + ".png").isEmpty());
        }
    }
}

// The pill turned into the toolbox's panel, with the tools menu and with a card, light and dark.
TEST_F(AICursorViewTest, RendersThePanelWithTheMenuAndACard) {
    SentenceRangeList sentences;
    sentences.append(std::make_shared<SentenceRange>(Platform::TextRange{0, 14}));
    for (Appearance appearance : {Appearance::light, Appearance::dark}) {
        ScopedAppearance scoped(appearance);
        const QString name = appearance == Appearance::light ? QStringLiteral("light") : QStringLiteral("dark");
        QWidget page;
        page.setFixedSize(520, 420);
        page.setAutoFillBackground(true);
        QPalette palette = page.palette();
        palette.setColor(QPalette::Window, appearance == Appearance::light ? Qt::white : QColor(30, 30, 30));
        page.setPalette(palette);
        show(Kind::useAI, QRectF(120, 20, 1, 18));
        auto *view = new AICursorView(cursor, screen, active, &page);
        const QRectF pill = view->pillFrame();
        card->activeProposal.set(ActiveProposal::coreToolsMenu(sentences, std::nullopt));
        toolbox->size.set(CoreToolsController::menuSize(3));
        toolbox->frozenFrame.set(QRectF(pill.bottomLeft(), CoreToolsController::menuSize(3)));
        toolbox->isOpen.set(true);
        drain();
        ASSERT_NE(view->toolboxView(), nullptr);
        const auto settle = [&] {
            view->panelMove().setCurrentTime(view->panelMove().totalDuration());
            auto &growth = view->panel().growth();
            growth.setCurrentTime(growth.totalDuration());
            view->panel().content().transition()->setCurrentTime(400);
            view->toolboxView()->content().transition()->setCurrentTime(400);
            QCoreApplication::processEvents();
        };
        settle();
        EXPECT_EQ(view->panel().mapToParent(view->panel().panelRect().topLeft().toPoint()),
                  pill.bottomLeft().toPoint());
        EXPECT_EQ(view->panel().panelRect().size(), CoreToolsController::menuSize(3));
        TestSupport::saveRender(page, "aicursor/panel-menu-" + name + ".png");

        card->activeProposal.set(ActiveProposal::coreToolParaphrasing(sentences, ParaphrasingMode::natural()));
        toolbox->size.set(CoreToolsController::cardSize);
        toolbox->frozenFrame.set(QRectF(pill.bottomLeft(), CoreToolsController::cardSize));
        drain();
        settle();
        EXPECT_EQ(view->panel().panelRect().size(), CoreToolsController::cardSize);
        TestSupport::saveRender(page, "aicursor/panel-card-" + name + ".png");

        toolbox->isOpen.set(false);
        toolbox->frozenFrame.set(std::nullopt);
        card->activeProposal.set(ActiveProposal::none());
        drain();
        delete view;
    }
}

}  // namespace
