#include "Orthova_for_Desktop/Assets/Appearance.h"
#include "Orthova_for_Desktop/Assets/ImageSymbols.h"
#include "Orthova_for_Desktop/UIKit/ExpandablePanel/MorphingContent.h"
#include "Orthova_for_Desktop/UIKit/MenuItemView.h"
#include "Orthova_for_Desktop/UIKit/MenuWithDetailViews.h"
#include "Orthova_for_Desktop/Utilities/WidgetAnimator.h"
#include "support/ViewRender.h"

#include <QApplication>
#include <QLabel>
#include <QParallelAnimationGroup>
#include <QTest>

#include <gtest/gtest.h>

using namespace Orthova;
using namespace TestSupport;

namespace {

// Three rows whose detail views are labels naming them; a beta row and an accessory among them.
struct DetailMenuFixture {
    Platform::Published<std::optional<int>> selection{std::nullopt};
    QList<std::optional<int>> selectionsSeenBySelect;
    std::unique_ptr<MenuWithDetailViews> menu;

    explicit DetailMenuFixture(std::optional<int> menuWidth = 220, std::optional<int> maxHeight = std::nullopt,
                               int detailHeight = 80) {
        QList<MenuWithDetailViews::Item> items;
        for (const char *name : {"Rewrite", "Shorten", "Translate"}) {
            const QString title = QString::fromUtf8(name);
            MenuWithDetailViews::Item item{.id = title,
                                           .icon = Images::iconCheckCircle(),
                                           .label = title,
                                           .isBeta = title == "Shorten",
                                           .detailViewBuilder =
                                               [title, detailHeight] {
                                                   auto *detail = new QLabel(title + " details");
                                                   detail->setMinimumHeight(detailHeight);
                                                   detail->setAlignment(Qt::AlignTop | Qt::AlignLeft);
                                                   return detail;
                                               },
                                           .onSelect = [this] { selectionsSeenBySelect.append(selection.value()); }};
            if (title == "Translate")
                item.labelAccessoryViewBuilder = [] { return new QLabel(QStringLiteral("⌘T")); };
            items.append(item);
        }
        menu = std::make_unique<MenuWithDetailViews>(items, Binding<std::optional<int>>::to(selection), menuWidth,
                                                     maxHeight);
        menu->resize(menu->sizeHint().width(), 240);
        menu->show();
        QApplication::processEvents();
    }

    QList<MenuItemView *> rows() const { return menu->list()->findChildren<MenuItemView *>(); }
    void settle() {
        menu->content()->transition()->setCurrentTime(1000);
        QApplication::processEvents();
    }
};

TEST(MenuWithDetailViews, ClickSetsSelectionBeforeOnSelect) {
    DetailMenuFixture fixture;
    ASSERT_EQ(fixture.rows().size(), 3);
    QTest::mouseClick(fixture.rows()[1], Qt::LeftButton);
    EXPECT_EQ(fixture.selection.value(), 1);
    ASSERT_EQ(fixture.selectionsSeenBySelect.size(), 1);
    EXPECT_EQ(fixture.selectionsSeenBySelect.first(), 1);
    ASSERT_NE(fixture.menu->detailView(), nullptr);
    EXPECT_EQ(qobject_cast<QLabel *>(fixture.menu->detailView())->text(), "Shorten details");
}

TEST(MenuWithDetailViews, SelectionPicksListOrPane) {
    DetailMenuFixture fixture;
    EXPECT_FALSE(fixture.menu->content()->showsIncoming());
    EXPECT_EQ(fixture.menu->detailView(), nullptr);

    for (const int outside : {-1, 3}) {
        fixture.selection.set(outside);
        EXPECT_TRUE(fixture.menu->content()->showsIncoming()) << outside;
        EXPECT_EQ(fixture.menu->detailView(), nullptr) << outside;
    }

    fixture.selection.set(2);
    fixture.settle();
    ASSERT_NE(fixture.menu->detailView(), nullptr);
    // The hidden list takes no click.
    const QPoint onFirstRow = fixture.rows()[0]->mapTo(fixture.menu.get(), QPoint(10, 10));
    QTest::mouseClick(fixture.menu.get(), Qt::LeftButton, {}, onFirstRow);
    EXPECT_EQ(fixture.selection.value(), 2);
    EXPECT_TRUE(fixture.selectionsSeenBySelect.isEmpty());

    fixture.selection.set(std::nullopt);
    EXPECT_FALSE(fixture.menu->content()->showsIncoming());
    EXPECT_EQ(fixture.menu->detailView(), nullptr);
}

TEST(MenuWithDetailViews, WidthIsExactAndMaxHeightCapsThePane) {
    DetailMenuFixture fixed(220, 60, 40);
    EXPECT_EQ(fixed.menu->list()->width(), 220);
    for (MenuItemView *row : fixed.rows())
        EXPECT_EQ(row->height(), MenuItemView::rowHeight + 8);
    fixed.selection.set(0);
    fixed.settle();
    EXPECT_LE(fixed.menu->detailView()->height(), 60);
    EXPECT_EQ(fixed.menu->detailView()->maximumHeight(), 60);

    DetailMenuFixture open(220, std::nullopt, 40);
    open.selection.set(0);
    open.settle();
    EXPECT_EQ(open.menu->detailView()->height(), open.menu->height());
}

TEST(MenuWithDetailViews, Renders) {
    for (const Appearance appearance : {Appearance::light, Appearance::dark}) {
        const ScopedAppearance scoped(appearance);
        const QString suffix = appearance == Appearance::dark ? "-dark" : "-light";
        DetailMenuFixture fixture;
        saveRender(*fixture.menu, "detail-menu/list" + suffix + ".png");
        QEnterEvent enter(QPointF(5, 5), QPointF(5, 5), QPointF(5, 5));
        QApplication::sendEvent(fixture.rows()[1], &enter);
        QVariantAnimation *hover = WidgetAnimator::of(fixture.rows()[1]).animation(QStringLiteral("hover"));
        ASSERT_NE(hover, nullptr);
        hover->setCurrentTime(hover->duration());
        EXPECT_EQ(fixture.rows()[1]->hoverFraction(), 1);
        saveRender(*fixture.menu, "detail-menu/hovered-beta-row" + suffix + ".png");
        fixture.selection.set(0);
        fixture.settle();
        saveRender(*fixture.menu, "detail-menu/detail-pane" + suffix + ".png");
    }
}

}  // namespace
