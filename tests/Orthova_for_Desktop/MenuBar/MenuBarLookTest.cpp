// The menu-bar item's look as pure functions of the checker's state, the badge's notice, and
// the composed icon.
#include "Orthova_for_Desktop/Assets/Appearance.h"
#include "Orthova_for_Desktop/Assets/ResourceBundle.h"
#include "Orthova_for_Desktop/MenuBar/MenuBarIconRenderer.h"
#include "Orthova_for_Desktop/MenuBar/MenuBarIcons.h"
#include "Orthova_for_Desktop/MenuBar/MenuBarLook.h"
#include "Orthova_for_Desktop/MenuBar/NotificationState.h"
#include "support/LogCapture.h"
#include "support/ViewRender.h"

#include <QPainter>
#include <QTemporaryDir>

#include <gtest/gtest.h>

using namespace Orthova;

namespace {

using Case = Checker::Status::Case;

Checker::Status proposals(int available, int paywalled = 0) {
    Checker::ProposalCounts counts;
    counts.grammar = available;
    Checker::ProposalCounts premium;
    premium.style = paywalled;
    return Checker::Status::proposals(counts, premium);
}

Checker::Status checkingError() {
    return Checker::Status::error(OVCore::TextFieldError(OVCore::TextFieldErrorCategory::connectionError));
}

StatusSnapshot snapshotOf(Checker::Status status, Checker::Status previous = Case::done,
                          CheckingPauseState pause = {}) {
    return {std::move(status), std::move(previous), std::move(pause), true};
}

struct LookCase {
    const char *name;
    Checker::Status status;
    CheckingPauseState pause;
    bool floatingWidget;
    QString imageName;
    QString title;
    QString label;
    std::optional<int> value;
    bool background;
    bool ring;
};

TEST(MenuBarLook, FollowsTheStatusAndThePause) {
    const CheckingPauseState timed = CheckingPauseState::pausedUntil(QDateTime::fromSecsSinceEpoch(1'800'000'000));
    const QList<LookCase> cases{
        {"no issues", proposals(0), {}, false, "icon_check", "", "Done", 0, true, false},
        {"seven", proposals(7), {}, false, "errorCount-7", "", "Matches", 7, true, false},
        {"ninety-nine", proposals(99), {}, false, "errorCount-99", "", "Matches", 99, true, false},
        {"a hundred", proposals(100), {}, false, "", "∞", "Matches", 100, true, false},
        {"timed pause", proposals(7), timed, false, "menubar_icon_pause", "", "Paused", 7, false, false},
        {"indefinite pause", Case::checking, CheckingPauseState::pausedIndefinitely(), false, "menubar_icon_pause", "",
         "Paused", std::nullopt, false, false},
        {"disabled", Case::appDisabled, {}, false, "menubar_icon_pause", "", "Disabled", std::nullopt, false, false},
        {"done", Case::done, {}, false, "icon_check", "", "Done", std::nullopt, true, false},
        {"error", checkingError(), {}, false, "menubar_icon_error", "", "Error: ", std::nullopt, false, false},
        {"checking keeps the image",
         Case::checking,
         {},
         false,
         "menubar_icon_logo_fill",
         "",
         "Checking",
         std::nullopt,
         true,
         true},
        {"floating widget", proposals(7), {}, true, "menubar_icon_logo_fill", "", "Matches", 7, true, false},
        {"floating widget while checking",
         Case::checking,
         {},
         true,
         "menubar_icon_logo_fill",
         "",
         "Checking",
         std::nullopt,
         true,
         false},
    };
    for (const LookCase &test : cases) {
        SCOPED_TRACE(test.name);
        const MenuBarLook look =
            apply({}, snapshotOf(test.status, Case::done, test.pause), test.floatingWidget, test.pause);
        EXPECT_EQ(look.imageName, test.imageName);
        EXPECT_EQ(look.title, test.title);
        EXPECT_TRUE(look.accessibilityLabel.startsWith(test.label)) << look.accessibilityLabel.toStdString();
        EXPECT_EQ(look.accessibilityValue, test.value);
        EXPECT_EQ(look.background, test.background);
        EXPECT_EQ(look.ring, test.ring);
    }
}

TEST(MenuBarLook, BlockedKeepsTheOpacityAndTheCheckAfterItDims) {
    MenuBarLook look;
    look.opacity = 0.5;
    look = apply(look, snapshotOf(Case::blocked), false, {});
    EXPECT_EQ(look.imageName, "menubar_icon_logo_fill");
    EXPECT_EQ(look.opacity, 0.5);

    look.opacity = 1;
    look = apply(look, snapshotOf(Case::checking, Case::blocked), false, {});
    EXPECT_EQ(look.opacity, 0.5);
    EXPECT_TRUE(look.ring);

    look = apply(look, snapshotOf(Case::done, Case::checking), false, {});
    EXPECT_EQ(look.opacity, 1.0);
    EXPECT_FALSE(look.ring);
    EXPECT_EQ(look.imageName, "icon_check");
}

TEST(MenuBarLook, ThePauseReadNowHidesTheBackgroundAndNamesTheLabel) {
    // The snapshot still says not paused, but the checker is paused by the time it is applied.
    const MenuBarLook look = apply({}, snapshotOf(Case::done), false, CheckingPauseState::pausedIndefinitely());
    EXPECT_FALSE(look.background);
    EXPECT_EQ(look.accessibilityLabel, "Paused");
    EXPECT_EQ(look.imageName, "icon_check");
}

TEST(MenuBarNotification, TheMostUrgentNoticeTakesTheOneBadge) {
    struct Row {
        const char *name;
        NotificationFacts facts;
        NotificationState state;
        MenuBarBadge badge;
    };
    const QList<Row> rows{
        {"update and error",
         {true, true, false, checkingError(), true},
         NotificationState::pendingUpdate,
         MenuBarBadge::update},
        {"error once no update is pending",
         {false, true, false, checkingError(), true},
         NotificationState::checkingError,
         MenuBarBadge::warning},
        {"untrusted after onboarding",
         {false, false, true, proposals(0, 3), false},
         NotificationState::incompleteSetup,
         MenuBarBadge::warning},
        {"untrusted before onboarding",
         {false, false, false, Case::done, false},
         NotificationState::none,
         MenuBarBadge::none},
        {"premium",
         {false, true, true, proposals(2, 3), true},
         NotificationState::premiumProposals,
         MenuBarBadge::premium},
        {"terms", {false, true, true, proposals(2), true}, NotificationState::legalNotice, MenuBarBadge::warning},
        {"nothing", {}, NotificationState::none, MenuBarBadge::none},
    };
    for (const Row &row : rows) {
        SCOPED_TRACE(row.name);
        EXPECT_EQ(notificationState(row.facts), row.state);
        EXPECT_EQ(badgeFor(row.state), row.badge);
    }
    EXPECT_EQ(analyticsText(NotificationState::premiumProposals), "has premium proposals");
    EXPECT_EQ(analyticsText(NotificationState::none), "default");
}

TEST(MenuBarIconImages, AMissingImageIsLoggedAndDrawnEmpty) {
    const QTemporaryDir emptyBundle;
    LogCapture log({.category = QStringLiteral("MenuBarExtra.Icons")});
    const MenuBarIcons icons = MenuBarIcons::load(emptyBundle.path());
    EXPECT_EQ(log.lines(), (QStringList{"Logo icon not found", "Logo filled icon not found", "Pause icon not found",
                                        "Check icon not found", "Error icon not found", "Background icon not found",
                                        "Loading icon not found"}));
    const QImage pause = icons.image(MenuBarIcons::pauseName, QSize(22, 22), 2, Qt::black);
    EXPECT_EQ(pause.size() / pause.devicePixelRatio(), QSize(16, 16));
    EXPECT_EQ(pause.pixelColor(4, 4).alpha(), 0);
    // A count image that is missing shows nothing, not the placeholder.
    EXPECT_TRUE(icons.image(MenuBarIcons::countName(5), QSize(22, 22), 1, Qt::black).isNull());
}

TEST(MenuBarIconImages, TheCatalogueHoldsEveryImageAndEachCount) {
    LogCapture log({.category = QStringLiteral("MenuBarExtra.Icons")});
    const MenuBarIcons icons = MenuBarIcons::load(resourceBundle());
    EXPECT_TRUE(log.lines().isEmpty()) << log.lines().join(", ").toStdString();
    for (const int count : {1, 42, 99}) {
        const QImage image = icons.image(MenuBarIcons::countName(count), QSize(22, 22), 1, Qt::black);
        ASSERT_FALSE(image.isNull()) << count;
        EXPECT_GT(image.pixelColor(11, 4).alpha(), 0) << "the frame of " << count;
    }
}

// Opaque pixels of the image within rect.
int inkIn(const QImage &image, const QRect &rect) {
    int ink = 0;
    for (int y = rect.top(); y <= rect.bottom(); ++y)
        for (int x = rect.left(); x <= rect.right(); ++x)
            ink += image.pixelColor(x, y).alpha() > 128 ? 1 : 0;
    return ink;
}

TEST(MenuBarIconImages, TheBadgeSitsAtTheUpperRightAndTheRingTurns) {
    const MenuBarIcons icons = MenuBarIcons::load(resourceBundle());
    MenuBarFrame frame;
    frame.look.imageName.clear();
    frame.look.background = false;
    frame.badge = MenuBarBadge::update;
    const QImage badged = composeMenuBarIcon(frame, icons, 22, 1, Qt::black);
    EXPECT_EQ(badged.size(), QSize(22, 22));
    EXPECT_GT(inkIn(badged, QRect(14, 2, 6, 6)), 30);
    EXPECT_EQ(inkIn(badged, QRect(0, 12, 10, 10)), 0);

    frame.badge = MenuBarBadge::none;
    frame.look.ring = true;
    const QImage upright = composeMenuBarIcon(frame, icons, 44, 1, Qt::black);
    frame.ringAngle = 90;
    const QImage turned = composeMenuBarIcon(frame, icons, 44, 1, Qt::black);
    EXPECT_NE(upright, turned);
    EXPECT_EQ(upright.size(), QSize(44, 44));
}

// The fallback button is 28 points: its logo is drawn for that size, the check mark cut out of a
// larger disc.
TEST(MenuBarIconImages, TheFallbackButtonsLogoShowsItsCheckMark) {
    const MenuBarIcons icons = MenuBarIcons::load(resourceBundle());
    MenuBarFrame frame;
    frame.look.imageName = MenuBarIcons::logoFilledName;
    frame.look.background = false;
    const QImage button = composeMenuBarIcon(frame, icons, 28, 1, Qt::black);
    ASSERT_EQ(button.size(), QSize(28, 28));
    EXPECT_EQ(inkIn(button, QRect(11, 16, 3, 3)), 0) << "the check's corner is cut out of the disc";
    EXPECT_EQ(inkIn(button, QRect(16, 12, 2, 2)), 0) << "so is its long stroke";
    EXPECT_EQ(inkIn(button, QRect(6, 6, 3, 3)), 9) << "around it the disc is solid";
    TestSupport::saveRender(button.scaled(112, 112), QStringLiteral("menu-bar/fallback-logo.png"));
}

// A tray draws its icon at 16, 22 or 24 pixels: at each the logo is a disc with the check mark
// cut out of it, never the bare ring a smaller drawing would leave.
TEST(MenuBarIconImages, TheTrayLogoShowsItsCheckMarkAtEachTraySize) {
    const MenuBarIcons icons = MenuBarIcons::load(resourceBundle());
    MenuBarFrame frame;
    frame.look.imageName = MenuBarIcons::logoFilledName;
    frame.look.background = false;
    QImage sheet(3 * 24 * 4 + 4 * 8, 24 * 4 + 16, QImage::Format_ARGB32_Premultiplied);
    sheet.fill(QColor(0xf0, 0xf0, 0xf0));
    QPainter painter(&sheet);
    int left = 8;
    for (const int side : {16, 22, 24}) {
        SCOPED_TRACE(side);
        const QImage icon = composeMenuBarIcon(frame, icons, side, 1, Qt::black);
        // Points of the 22-pixel design: inside the check's two strokes, and on the disc.
        const auto alphaAt = [&](qreal x, qreal y) {
            return icon.pixelColor(int(x * side / 22), int(y * side / 22)).alpha();
        };
        EXPECT_LT(alphaAt(12.3, 11.2), 128) << "the long stroke is cut out";
        EXPECT_LT(alphaAt(8.7, 12.6), 128) << "so is the short one";
        EXPECT_GT(alphaAt(10.5, 8.5), 200) << "the middle above the check is solid, where a ring has its hole";
        EXPECT_GT(alphaAt(11, 4.5), 200) << "the disc around it is solid";
        EXPECT_GT(alphaAt(11, 17.5), 200);
        painter.drawImage(QRect(left, 8, side * 4, side * 4), icon);
        left += 24 * 4 + 8;
    }
    painter.end();
    TestSupport::saveRender(sheet, QStringLiteral("menu-bar/tray-logo-16-22-24.png"));
}

// A sheet of every look on a panel, light and dark, four times the item's size.
TEST(MenuBarIconImages, RendersEachLook) {
    const MenuBarIcons icons = MenuBarIcons::load(resourceBundle());
    struct Tile {
        MenuBarLook look;
        MenuBarBadge badge;
        qreal angle;
    };
    const auto lookFor = [](Checker::Status status, CheckingPauseState pause = {}) {
        return apply({}, snapshotOf(std::move(status), Case::done, pause), false, pause);
    };
    const QList<Tile> tiles{
        {lookFor(proposals(7)), MenuBarBadge::none, 0},
        {lookFor(proposals(99)), MenuBarBadge::none, 0},
        {lookFor(proposals(120)), MenuBarBadge::none, 0},
        {lookFor(Case::done, CheckingPauseState::pausedIndefinitely()), MenuBarBadge::none, 0},
        {lookFor(checkingError()), MenuBarBadge::warning, 0},
        {lookFor(Case::checking), MenuBarBadge::none, 45},
        {lookFor(Case::done), MenuBarBadge::none, 0},
        {lookFor(proposals(3, 2)), MenuBarBadge::premium, 0},
        {lookFor(Case::done), MenuBarBadge::update, 0},
    };
    for (const Appearance appearance : {Appearance::light, Appearance::dark}) {
        const ScopedAppearance forced(appearance);
        const bool dark = appearance == Appearance::dark;
        const QColor tint = dark ? Qt::white : Qt::black;
        constexpr int scale = 4, side = 22 * scale, gap = 8;
        QImage sheet(int(tiles.size()) * (side + gap) + gap, side + 2 * gap, QImage::Format_ARGB32_Premultiplied);
        sheet.fill(dark ? QColor(0x30, 0x30, 0x30) : QColor(0xf0, 0xf0, 0xf0));
        QPainter painter(&sheet);
        for (qsizetype index = 0; index < tiles.size(); ++index) {
            const QImage icon =
                composeMenuBarIcon({tiles[index].look, tiles[index].badge, tiles[index].angle}, icons, 22, scale, tint);
            painter.drawImage(QRect(gap + int(index) * (side + gap), gap, side, side), icon);
        }
        painter.end();
        EXPECT_FALSE(TestSupport::saveRender(sheet, dark ? QStringLiteral("menu-bar/looks-dark.png")
                                                         : QStringLiteral("menu-bar/looks-light.png"))
                         .isEmpty());
    }
}

}  // namespace
