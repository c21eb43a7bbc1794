#include "Orthova_for_Desktop/FloatingWidget/State/WidgetGeometryState.h"
#include "Orthova_for_Desktop/FloatingWidget/State/WidgetState.h"

#include <QObject>

#include <gtest/gtest.h>

using namespace Orthova;

namespace {

TEST(WidgetState, StartsWithNothingFocusedNothingDraggedAndTheDefaultTarget) {
    const auto state = WidgetState::makeStandIn();
    EXPECT_EQ(state->focusedAppBundleID.value(), QString());
    EXPECT_FALSE(state->isParaphrasingAvailable.value());
    EXPECT_FALSE(state->isDraggingWidgetWindow.value());
    EXPECT_FALSE(state->showSnappingPoints.value());
    EXPECT_TRUE(state->animateSnapping.value());
    EXPECT_EQ(state->snapTargetIndex.value(), 3);
    EXPECT_FALSE(state->showDebugBounds.value());

    const auto geometry = WidgetGeometryState::makeStandIn();
    EXPECT_EQ(geometry->widgetSize.value(), QSizeF(0, 0));
    for (const QRectF &frame : {geometry->widgetFrame.value(), geometry->widgetSnapFrame.value(),
                                geometry->editorFrame.value(), geometry->screenFrame.value()})
        EXPECT_EQ(frame, QRectF());
}

TEST(WidgetState, EveryWriteIsPublishedEvenAnEqualOne) {
    const auto state = WidgetState::makeStandIn();
    const auto geometry = WidgetGeometryState::makeStandIn();
    QObject receiver;
    int flags = 0, indexes = 0, frames = 0;
    state->showSnappingPoints.subscribe(&receiver, [&](bool) { ++flags; });
    state->snapTargetIndex.subscribe(&receiver, [&](std::int64_t) { ++indexes; });
    geometry->widgetSnapFrame.subscribe(&receiver, [&](const QRectF &) { ++frames; });

    state->showSnappingPoints.set(false);
    state->snapTargetIndex.set(3);
    // The one-shot move command: the same frame twice is two moves.
    geometry->widgetSnapFrame.set(QRectF(1, 2, 88, 40));
    geometry->widgetSnapFrame.set(QRectF(1, 2, 88, 40));

    EXPECT_EQ(flags, 2);
    EXPECT_EQ(indexes, 2);
    EXPECT_EQ(frames, 3);
}

TEST(WidgetState, WidgetSizeIsPublishedOnlyWhenWidthOrHeightChanges) {
    const auto geometry = WidgetGeometryState::makeStandIn();
    QObject receiver;
    QList<QSizeF> published;
    geometry->widgetSize.subscribe(&receiver, [&](QSizeF size) { published.append(size); });

    geometry->updateWidgetSize(QSizeF(48, 24));
    geometry->updateWidgetSize(QSizeF(48, 24));
    geometry->updateWidgetSize(QSizeF(72, 24));
    geometry->updateWidgetSize(QSizeF(72, 30));

    EXPECT_EQ(published, (QList<QSizeF>{QSizeF(0, 0), QSizeF(48, 24), QSizeF(72, 24), QSizeF(72, 30)}));
}

}  // namespace
