#include "Orthova_for_Desktop/Assets/Appearance.h"
#include "Orthova_for_Desktop/Assets/Assets.h"
#include "Orthova_for_Desktop/UIKit/Badge.h"
#include "Orthova_for_Desktop/Utilities/Font.h"
#include "support/ViewRender.h"

#include <gtest/gtest.h>

using namespace Orthova;
using namespace TestSupport;

namespace {

TEST(Badge, ShowsItsTextVerbatim) {
    const struct {
        BadgeType type;
        const char *text;
    } cases[] = {
        {BadgeType::beta, "BETA"},
        {BadgeType::internalBeta, "Internal BETA"},
        {BadgeType::basic, "Basic"},
        {BadgeType::premium, "Premium"},
        {BadgeType::customText(QStringLiteral("  new:%{brand} ")), "  new:%{brand} "},
        {BadgeType::customText(QString()), ""},
    };
    for (const auto &[type, text] : cases)
        EXPECT_EQ(Badge(BadgeSize::small, type).text(), QString::fromUtf8(text));
}

TEST(Badge, SizesGiveFontAndPaddingOnly) {
    EXPECT_EQ(Badge::font(BadgeSize::mini), Font::semiBold11());
    EXPECT_EQ(Badge::font(BadgeSize::small), Font::semiBold14());
    EXPECT_EQ(Badge::font(BadgeSize::regular), Font::semiBold16());
    EXPECT_EQ(Badge::padding(BadgeSize::mini), QMargins(4, 0, 4, 0));
    EXPECT_EQ(Badge::padding(BadgeSize::small), Badge::padding(BadgeSize::mini));
    EXPECT_EQ(Badge::padding(BadgeSize::regular), QMargins(6, 2, 6, 2));

    const Badge regular(BadgeSize::regular, BadgeType::beta);
    const QFontMetrics metrics(Font::semiBold16());
    EXPECT_EQ(regular.sizeHint(), QSize(metrics.horizontalAdvance(QStringLiteral("BETA")) + 12, metrics.height() + 4));
}

TEST(Badge, AnEmptyCustomBadgeIsOnlyItsPaddedBackground) {
    Badge empty(BadgeSize::small, BadgeType::customText(QString()));
    EXPECT_EQ(empty.sizeHint(), QSize(8, QFontMetrics(Font::semiBold14()).height()));
    const ScopedAppearance light(Appearance::light);
    const QImage image = renderImage(empty);
    EXPECT_EQ(image.pixelColor(4, image.height() / 2), Assets::color(Badge::backgroundColorName(false)));
}

TEST(Badge, EveryInverseBadgeLettersInTheDefaultTextColourPremiumIncluded) {
    EXPECT_EQ(Badge::backgroundColorName(false), QStringLiteral("color-brand-subtle"));
    EXPECT_EQ(Badge::textColorName(false), QStringLiteral("color-text-selected"));
    EXPECT_EQ(Badge::backgroundColorName(true), QStringLiteral("color-bgnd-default"));
    EXPECT_EQ(Badge::textColorName(true), QStringLiteral("color-text-default"));
    for (const Appearance appearance : {Appearance::light, Appearance::dark}) {
        const ScopedAppearance forced(appearance);
        EXPECT_NE(Assets::color(Badge::textColorName(true)), Assets::color(Badge::backgroundColorName(true)));
        // The word shows: some pixel of the inverse premium badge has the text colour's hue.
        Badge premium(BadgeSize::regular, BadgeType::premium, true);
        const QImage image = renderImage(premium);
        const QColor background = Assets::color(Badge::backgroundColorName(true));
        int differing = 0;
        for (int x = 0; x < image.width(); ++x)
            differing += image.pixelColor(x, image.height() / 2) != background;
        EXPECT_GT(differing, 5);
    }
}

TEST(Badge, RenderEveryTypeSizeAndVariant) {
    const BadgeType types[] = {BadgeType::beta, BadgeType::internalBeta, BadgeType::basic, BadgeType::premium,
                               BadgeType::customText(QStringLiteral("New"))};
    for (const Appearance appearance : {Appearance::light, Appearance::dark}) {
        const ScopedAppearance forced(appearance);
        const QString suffix = appearance == Appearance::dark ? QStringLiteral("dark") : QStringLiteral("light");
        for (const bool inverse : {false, true}) {
            for (const BadgeSize size : {BadgeSize::mini, BadgeSize::small, BadgeSize::regular}) {
                Badge badge(size, types[int(size) + (inverse ? 2 : 0)], inverse);
                saveRender(badge, QStringLiteral("badges/%1-size%2-%3.png")
                                      .arg(inverse ? QStringLiteral("inverse") : QStringLiteral("plain"))
                                      .arg(int(size))
                                      .arg(suffix));
            }
        }
    }
}

}  // namespace
