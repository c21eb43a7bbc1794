#include "Orthova_for_Desktop/UIKit/ExpandablePanel/ExpandablePanelStyle.h"
#include "Orthova_for_Desktop/UIKit/ExpandablePanel/MorphingContent.h"
#include "Orthova_for_Desktop/UIKit/ExpandablePanel/MorphingPanel.h"
#include "Orthova_for_Desktop/UIKit/ExpandablePanel/PillMenuView.h"
#include "tests/support/ViewRender.h"

#include <QAbstractButton>
#include <QApplication>
#include <QPainter>
#include <QParallelAnimationGroup>
#include <QPushButton>
#include <QVariantAnimation>

#include <gtest/gtest.h>

using namespace ExpandablePanel;

namespace {

// A content that is all one colour, so a render shows what the panel adds.
class MorphingPanelSwatch : public QWidget {
public:
    explicit MorphingPanelSwatch(QColor color) : m_color(color) {}

protected:
    void paintEvent(QPaintEvent *) override { QPainter(this).fillRect(rect(), m_color); }

private:
    QColor m_color;
};

struct MorphingPanelFixture {
    QWidget *collapsed = new QWidget;
    QWidget *expanded = new MorphingPanelSwatch(Qt::blue);
    MorphingPanel panel{false, QSizeF(80, 28), QSizeF(300, 200), collapsed, expanded};
};

TEST(MorphingPanel, ExpandingSpringsFromTheTopLeftCornerAndCollapsingIsInstant) {
    MorphingPanelFixture fixture;
    const QPointF corner = fixture.panel.panelRect().topLeft();
    EXPECT_EQ(fixture.panel.panelRect().size(), QSizeF(80, 28));
    EXPECT_EQ(fixture.panel.cornerRadius(), 14);

    fixture.panel.setExpanded(true);
    QVariantAnimation &growth = fixture.panel.growth();
    ASSERT_EQ(growth.state(), QAbstractAnimation::Running);
    growth.setCurrentTime(60);
    const QRectF early = fixture.panel.panelRect();
    EXPECT_EQ(early.topLeft(), corner);
    EXPECT_GT(early.width(), 80);
    EXPECT_LT(early.width(), 300);
    EXPECT_GT(early.height(), 28);
    growth.setCurrentTime(growth.duration());
    EXPECT_EQ(fixture.panel.panelRect(), QRectF(corner, QSizeF(300, 200)));
    EXPECT_EQ(fixture.panel.cornerRadius(), 14);
    EXPECT_EQ(fixture.panel.fill(), 1);

    fixture.panel.setExpandedSize(QSizeF(300, 260));
    EXPECT_EQ(growth.state(), QAbstractAnimation::Running) << "a new large size springs too";
    growth.setCurrentTime(growth.duration());
    EXPECT_EQ(fixture.panel.panelRect().size(), QSizeF(300, 260));

    fixture.panel.content().transition()->setCurrentTime(400);
    fixture.panel.setExpanded(false);
    EXPECT_NE(growth.state(), QAbstractAnimation::Running);
    EXPECT_EQ(fixture.panel.panelRect(), QRectF(corner, QSizeF(80, 28)));
    EXPECT_EQ(fixture.panel.fill(), 0);
    QParallelAnimationGroup &fade = *fixture.panel.content().transition();
    EXPECT_EQ(fade.state(), QAbstractAnimation::Running) << "the contents still cross-fade";
    fade.setCurrentTime(60);
    EXPECT_GT(fixture.panel.content().incomingOpacity(), 0);
    EXPECT_LT(fixture.panel.content().incomingOpacity(), 1);
}

TEST(MorphingPanel, CollapsedItDrawsNothingOfItsOwn) {
    MorphingPanelFixture fixture;
    setExpandablePanelStyle(fixture.panel, Qt::red, ExpandablePanelStyle::Shadow::defaultShadow());
    const QImage collapsed = TestSupport::renderImage(fixture.panel);
    for (int y = 0; y < collapsed.height(); ++y)
        for (int x = 0; x < collapsed.width(); ++x)
            ASSERT_EQ(qAlpha(collapsed.pixel(x, y)), 0) << x << "," << y;

    fixture.panel.setExpanded(true);
    fixture.panel.growth().setCurrentTime(fixture.panel.growth().duration());
    fixture.panel.content().transition()->setCurrentTime(0);
    const QImage expanded = TestSupport::renderImage(fixture.panel);
    EXPECT_EQ(expanded.pixelColor(MorphingPanel::margin + 150, MorphingPanel::margin + 100), QColor(Qt::red))
        << "the fill while the large content has not faded in";
    EXPECT_GT(qAlpha(expanded.pixel(MorphingPanel::margin + 150, MorphingPanel::margin + 203)), 0) << "the shadow";
}

TEST(MorphingPanel, TheHiddenContentTakesNoClick) {
    auto *collapsed = new QPushButton(QStringLiteral("pill"));
    auto *expanded = new QPushButton(QStringLiteral("panel"));
    MorphingPanel panel(false, QSizeF(80, 28), QSizeF(300, 200), collapsed, expanded);
    panel.show();
    QApplication::processEvents();
    const QPoint inside(MorphingPanel::margin + 10, MorphingPanel::margin + 10);
    EXPECT_EQ(panel.childAt(inside), collapsed);
    panel.setExpanded(true);
    EXPECT_EQ(panel.childAt(inside), expanded);
    panel.setExpanded(false);
    EXPECT_EQ(panel.childAt(inside), collapsed);
}

// A pill of a fixed natural size, with a button that runs the open action.
QWidget *morphingPanelPill(std::function<void()> open, QSize size = QSize(100, 36)) {
    auto *pill = new QPushButton(QStringLiteral("Open"));
    pill->setFixedSize(size);
    QObject::connect(pill, &QPushButton::clicked, pill, [open] { open(); });
    return pill;
}

QList<PillMenuItem> morphingPanelItems(int count) {
    QList<PillMenuItem> items;
    for (int index = 0; index < count; ++index)
        items.append(PillMenuItem(QStringLiteral("star"), QStringLiteral("Row %1").arg(index), Qt::red));
    return items;
}

void morphingPanelSettle(PillMenuView &menu) { menu.growth().setCurrentTime(menu.growth().duration()); }

TEST(PillMenuView, OpenHeightIsTheRowsDividersAndPadding) {
    struct Case {
        int items;
        qreal height;
    };
    for (const Case &c : {Case{3, 140}, Case{1, 54}, Case{0, 12}}) {
        PillMenuView menu(morphingPanelItems(c.items), 200, {}, [](auto open) { return morphingPanelPill(open); });
        ASSERT_EQ(menu.containerSize(), QSizeF(100, 36));
        qobject_cast<QPushButton *>(&menu.pill())->click();
        EXPECT_TRUE(menu.isOpen());
        EXPECT_EQ(menu.containerSize(), QSizeF(200, c.height)) << c.items << " items";
        morphingPanelSettle(menu);
        EXPECT_EQ(menu.containerRect().size(), QSizeF(200, c.height));
        EXPECT_EQ(menu.cornerRadius(), 14);
    }
}

TEST(PillMenuView, AMenuNarrowerThanThePillTakesThePillsWidthAndSitsAtTheRight) {
    PillMenuView menu(morphingPanelItems(2), 60, {}, [](auto open) { return morphingPanelPill(open); });
    menu.resize(400, 200);
    qobject_cast<QPushButton *>(&menu.pill())->click();
    EXPECT_EQ(menu.containerSize()->width(), 100);
    morphingPanelSettle(menu);
    EXPECT_EQ(menu.containerRect().right(), 400 - PillMenuView::margin);
}

TEST(PillMenuView, ChoosingARowClosesTheMenuBeforeTelling) {
    std::optional<bool> openWhenTold;
    QString chosen;
    PillMenuView *view = nullptr;
    PillMenuView menu(
        morphingPanelItems(3), 200,
        [&](const PillMenuItem &item) {
            openWhenTold = view->isOpen();
            chosen = item.title();
        },
        [](auto open) { return morphingPanelPill(open); });
    view = &menu;
    qobject_cast<QPushButton *>(&menu.pill())->click();
    const QList<QAbstractButton *> rows = menu.menu().findChildren<QAbstractButton *>();
    ASSERT_EQ(rows.size(), 3);
    rows[1]->click();
    EXPECT_EQ(openWhenTold, false);
    EXPECT_EQ(chosen, QStringLiteral("Row 1"));
    EXPECT_EQ(menu.containerSize(), QSizeF(100, 36));
}

TEST(PillMenuView, UnmeasuredItStaysInvisibleAndAZeroReportChangesNothing) {
    PillMenuView unmeasured(morphingPanelItems(1), 200, {},
                            [](auto open) { return morphingPanelPill(open, QSize(0, 36)); });
    EXPECT_FALSE(unmeasured.isMeasured());
    EXPECT_FALSE(unmeasured.containerSize().has_value());
    unmeasured.resize(300, 80);
    const QImage image = TestSupport::renderImage(unmeasured);
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x)
            ASSERT_EQ(qAlpha(image.pixel(x, y)), 0) << x << "," << y;

    PillMenuView measured(morphingPanelItems(1), 200, {}, [](auto open) { return morphingPanelPill(open); });
    measured.reportPillSize(QSizeF(0, 50));
    EXPECT_EQ(measured.pillSize(), QSizeF(100, 36));
    measured.reportPillSize(QSizeF(120, 36));
    EXPECT_EQ(measured.containerSize(), QSizeF(120, 36));
}

TEST(PillMenuView, SymbolsAreDrawnThroughTheOwnersLookup) {
    QList<std::pair<QString, QColor>> asked;
    PillMenuView menu(morphingPanelItems(1), 200, {}, [](auto open) { return morphingPanelPill(open); });
    menu.setSymbolLookup([&](const QString &name, const QColor &tint) {
        asked.append({name, tint});
        QPixmap symbol(16, 16);
        symbol.fill(Qt::green);
        return symbol;
    });
    menu.resize(240, 90);
    qobject_cast<QPushButton *>(&menu.pill())->click();
    morphingPanelSettle(menu);
    menu.content().transition()->setCurrentTime(400);
    const QImage image = TestSupport::renderImage(menu);
    ASSERT_FALSE(asked.isEmpty());
    EXPECT_EQ(asked.first(), std::make_pair(QStringLiteral("star"), QColor(Qt::red)));
    bool green = false;
    for (int y = 0; y < image.height() && !green; ++y)
        for (int x = 0; x < image.width() && !green; ++x)
            green = image.pixelColor(x, y) == QColor(Qt::green);
    EXPECT_TRUE(green);
}

}  // namespace
