// Where the popover opens: the anchor chain and the placement beside it.
#include "Orthova_for_Desktop/MenuBar/PopoverPlacement.h"
#include "Platform/Screens/Simulated/SimulatedScreens.h"

#include <gtest/gtest.h>

using namespace Orthova;
using Platform::ScreenDescription;

namespace {

ScreenDescription screen(QRect geometry, QRect available = {}) {
    ScreenDescription description;
    description.geometry = geometry;
    description.availableGeometry = available.isNull() ? geometry : available;
    return description;
}

TEST(PopoverPlacement, TheFirstAnchorThatExistsWins) {
    const ScreenDescription topPanel = screen({0, 0, 1920, 1080}, {0, 28, 1920, 1052});
    const ScreenDescription bottomPanel = screen({0, 0, 1920, 1080}, {0, 0, 1920, 1040});
    const ScreenDescription noPanel = screen({0, 0, 1920, 1080});
    struct Row {
        const char *name;
        StatusButtonFacts facts;
        std::optional<QRect> anchor;
    };
    const QList<Row> rows{
        {"the tray's geometry",
         {true, QRect(1800, 2, 24, 24), QRect(1892, 28, 28, 28), QPoint(5, 5), topPanel},
         QRect(1800, 2, 24, 24)},
        {"an empty tray geometry falls to the button",
         {true, QRect(), QRect(1892, 28, 28, 28), QPoint(5, 5), topPanel},
         QRect(1892, 28, 28, 28)},
        {"the last click", {true, std::nullopt, std::nullopt, QPoint(1700, 14), topPanel}, QRect(1689, 3, 22, 22)},
        {"a guess on the top panel",
         {true, std::nullopt, std::nullopt, std::nullopt, topPanel},
         QRect(1898, 0, 22, 22)},
        {"a guess on the bottom panel",
         {true, std::nullopt, std::nullopt, std::nullopt, bottomPanel},
         QRect(1898, 1058, 22, 22)},
        {"a guess at the top without a panel",
         {true, std::nullopt, std::nullopt, std::nullopt, noPanel},
         QRect(1898, 0, 22, 22)},
        {"none while the item is hidden",
         {false, QRect(1800, 2, 24, 24), std::nullopt, QPoint(5, 5), topPanel},
         std::nullopt},
    };
    for (const Row &row : rows) {
        SCOPED_TRACE(row.name);
        EXPECT_EQ(statusButtonFrame(row.facts), row.anchor);
    }
}

TEST(PopoverPlacement, CentresUnderTheAnchorWithinTheAvailableGeometry) {
    const QList<ScreenDescription> screens{screen({0, 0, 1920, 1080}, {0, 28, 1920, 1052})};
    const QSize size(380, 500);
    struct Row {
        const char *name;
        QRect anchor;
        QSize size;
        QPoint origin;
    };
    const QList<Row> rows{
        {"centred below", QRect(1000, 2, 24, 24), size, QPoint(822, 28)},
        {"clamped at the right", QRect(1892, 0, 28, 28), size, QPoint(1540, 28)},
        {"clamped at the left", QRect(10, 0, 28, 28), size, QPoint(0, 28)},
        {"wider than the screen sticks left and top", QRect(1000, 0, 28, 28), QSize(2400, 1200), QPoint(0, 28)},
        {"a bottom panel opens above", QRect(1000, 1050, 24, 24), size, QPoint(822, 550)},
    };
    for (const Row &row : rows) {
        SCOPED_TRACE(row.name);
        EXPECT_EQ(popoverOrigin(row.anchor, row.size, screens, std::nullopt), row.origin);
    }
}

TEST(PopoverPlacement, UsesTheScreenThatHoldsTheAnchor) {
    const auto screens = Platform::SimulatedScreens::withGeometries({{0, 0, 1920, 1080}, {1920, 0, 1280, 1024}});
    screens->setAvailableGeometry(QStringLiteral("screen-2"), {1920, 0, 1280, 990});
    // On the second screen's bottom panel: above it, kept inside that screen.
    EXPECT_EQ(popoverOrigin(QRect(3180, 996, 20, 20), {380, 500}, screens->screens(), std::nullopt), QPoint(2820, 490));
    // Without an anchor: the top right of the screen with the mouse, else of the primary.
    EXPECT_EQ(popoverOrigin(std::nullopt, {380, 500}, screens->screens(), screens->screens().at(1)), QPoint(2820, 0));
    EXPECT_EQ(popoverOrigin(std::nullopt, {380, 500}, screens->screens(), std::nullopt), QPoint(1540, 0));
}

TEST(PopoverPlacement, TheHeightLimitIsTheRoomBetweenTheItemAndTheFarEdge) {
    const QList<ScreenDescription> screens{screen({0, 0, 1600, 900}, {0, 28, 1600, 872})};
    EXPECT_EQ(popoverHeightLimit(QRect(1572, 0, 28, 28), screens, std::nullopt), 872) << "a top panel";
    EXPECT_EQ(popoverHeightLimit(QRect(1000, 120, 22, 22), screens, std::nullopt), 899 - 141);
    EXPECT_EQ(popoverHeightLimit(QRect(1000, 872, 28, 28), screens, std::nullopt), 872 - 28) << "a bottom tray";
    EXPECT_EQ(
        popoverHeightLimit(QRect(1000, 400, 22, 22), {screen({0, 0, 1600, 900}, {0, 0, 1600, 500})}, std::nullopt),
        minimumPopoverHeight)
        << "never squeezed below its least";
    EXPECT_EQ(popoverHeightLimit(std::nullopt, screens, std::nullopt), 872);
    EXPECT_EQ(popoverHeightLimit(QRect(1000, 20, 22, 22), {}, std::nullopt), std::nullopt);
}

}  // namespace
