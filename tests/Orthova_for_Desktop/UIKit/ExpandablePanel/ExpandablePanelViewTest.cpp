#include "Orthova_for_Desktop/UIKit/ExpandablePanel/ExpandablePanelStyle.h"
#include "Orthova_for_Desktop/UIKit/ExpandablePanel/ExpandablePanelView.h"

#include <QApplication>
#include <QMouseEvent>
#include <QVariantAnimation>

#include <gtest/gtest.h>

using namespace ExpandablePanel;

namespace {

QWidget *expandablePanelViewBox(QSize size) {
    auto *box = new QWidget;
    box->setFixedSize(size);
    return box;
}

void expandablePanelViewMoveTo(QWidget &widget, QPointF point) {
    QMouseEvent move(QEvent::MouseMove, point, widget.mapToGlobal(point), Qt::NoButton, Qt::NoButton, Qt::NoModifier);
    QApplication::sendEvent(&widget, &move);
}

struct ExpandablePanelViewFixture {
    bool expanded = false;
    std::function<void()> changed;
    ExpandedBinding binding{[this] { return expanded; }, [this](bool value) { expanded = value; },
                            [this](QObject *, std::function<void()> onChange) {
                                changed = std::move(onChange);
                                return QMetaObject::Connection();
                            }};

    std::unique_ptr<ExpandablePanelView> make(std::optional<ExpandedBinding> isExpanded, ExpandTowards towards) {
        auto view = std::make_unique<ExpandablePanelView>(
            std::move(isExpanded), towards, ExpandablePanelMotion::morph(), expandablePanelViewBox(QSize(36, 36)),
            expandablePanelViewBox(QSize(100, 36)));
        view->resize(400, 60);
        return view;
    }
};

TEST(ExpandablePanelView, HoverExpandsAlongItsAnimationAndLeavingCollapses) {
    ExpandablePanelViewFixture fixture;
    auto view = fixture.make(std::nullopt, ExpandTowards::trailing);
    EXPECT_FALSE(view->expanded().isVisibleTo(view.get())) << "absent while collapsed";

    expandablePanelViewMoveTo(*view, view->capsuleRect().center());
    EXPECT_TRUE(view->isExpanded());
    ASSERT_EQ(view->transition().state(), QAbstractAnimation::Running);
    view->transition().setCurrentTime(view->transition().duration());
    EXPECT_TRUE(view->expanded().isVisibleTo(view.get()));
    EXPECT_EQ(view->capsuleRect().width(), 136);

    expandablePanelViewMoveTo(*view, QPointF(390, 50));
    EXPECT_FALSE(view->isExpanded()) << "outside the capsule, still inside the widget";
    view->transition().setCurrentTime(view->transition().duration());
    EXPECT_FALSE(view->expanded().isVisibleTo(view.get()));
}

TEST(ExpandablePanelView, ABindingBeatsHoverAndAppliesAtOnce) {
    ExpandablePanelViewFixture fixture;
    auto view = fixture.make(fixture.binding, ExpandTowards::trailing);
    expandablePanelViewMoveTo(*view, view->capsuleRect().center());
    EXPECT_TRUE(view->isHovered());
    EXPECT_FALSE(view->isExpanded());
    EXPECT_FALSE(view->expanded().isVisibleTo(view.get()));

    fixture.expanded = true;
    fixture.changed();
    EXPECT_TRUE(view->isExpanded());
    EXPECT_NE(view->transition().state(), QAbstractAnimation::Running) << "no animation of its own";
    EXPECT_TRUE(view->expanded().isVisibleTo(view.get()));
    EXPECT_EQ(view->capsuleRect().width(), 136);
}

TEST(ExpandablePanelView, GrowsTowardsItsSideFromTheOtherEdge) {
    struct Case {
        ExpandTowards towards;
        qreal capsuleX;
        int collapsedX;
        int expandedX;
    };
    // Within 400 wide with a 12 margin: a 136 wide capsule.
    for (const Case &c : {Case{ExpandTowards::trailing, 12, 0, 36}, Case{ExpandTowards::leading, 252, 100, 0}}) {
        ExpandablePanelViewFixture fixture;
        fixture.expanded = true;
        auto view = fixture.make(fixture.binding, c.towards);
        EXPECT_EQ(view->capsuleRect(), QRectF(c.capsuleX, 12, 136, 36));
        EXPECT_EQ(view->collapsed().x(), c.collapsedX);
        EXPECT_EQ(view->expanded().x(), c.expandedX);

        fixture.expanded = false;
        fixture.changed();
        const qreal edge =
            c.towards == ExpandTowards::trailing ? view->capsuleRect().left() : view->capsuleRect().right();
        EXPECT_EQ(edge, c.towards == ExpandTowards::trailing ? 12 : 388) << "pinned to the far side";
    }
}

TEST(ExpandablePanelStyle, TheNearestStyleAboveWinsElseTheDefault) {
    QWidget outer;
    auto *inner = new QWidget(&outer);
    auto *leaf = new QWidget(inner);
    QPalette palette;
    palette.setColor(QPalette::Window, QColor(10, 20, 30));

    const ExpandablePanelStyle fallback = expandablePanelStyle(*leaf);
    const ExpandablePanelStyle::Shadow shadow = fallback.shadow();
    EXPECT_EQ(shadow, ExpandablePanelStyle::Shadow::defaultShadow());
    EXPECT_EQ(shadow.color, QColor::fromRgbF(0, 0, 0, 0.18f));
    EXPECT_EQ(shadow.radius, 6);
    EXPECT_EQ(shadow.x, 0);
    EXPECT_EQ(shadow.y, 2);
    const QColor material = fallback.background(palette).color();
    EXPECT_EQ(material.rgb(), QColor(10, 20, 30).rgb()) << "a tint of the window colour";
    EXPECT_GT(material.alphaF(), 0.5);
    EXPECT_LT(material.alphaF(), 1);

    setExpandablePanelStyle(outer, Qt::red, ExpandablePanelStyle::Shadow::none());
    EXPECT_EQ(expandablePanelStyle(*leaf).background(palette).color(), QColor(Qt::red));
    setExpandablePanelStyle(*inner, Qt::blue, ExpandablePanelStyle::Shadow::defaultShadow());
    EXPECT_EQ(expandablePanelStyle(*leaf).background(palette).color(), QColor(Qt::blue));
    EXPECT_EQ(expandablePanelStyle(outer).shadow(), ExpandablePanelStyle::Shadow::none());
}

}  // namespace
