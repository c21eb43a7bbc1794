#include "Orthova_for_Desktop/Assets/Appearance.h"
#include "Orthova_for_Desktop/Assets/Assets.h"
#include "Orthova_for_Desktop/UIKit/ButtonStyle.h"
#include "Orthova_for_Desktop/UIKit/KitButton.h"
#include "Orthova_for_Desktop/Utilities/Font.h"
#include "support/ViewRender.h"

#include <QApplication>
#include <QEnterEvent>
#include <QLabel>
#include <QMouseEvent>

#include <gtest/gtest.h>

using namespace Orthova;
using namespace TestSupport;

namespace {

ThemeColor named(const char *name, qreal opacity = 1.0) { return {QString::fromUtf8(name), opacity}; }

std::string describe(const std::optional<ThemeColor> &color) {
    if (!color)
        return "clear";
    return color->name.toStdString() + (color->opacity == 1.0 ? "" : " at " + std::to_string(color->opacity));
}

// base, hover, primary foreground, primary foreground hover: the theme table.
struct ThemeRow {
    ButtonTheme theme;
    ThemeColor base, hover, primary, primaryHover;
};
const ThemeRow themeTable[] = {
    {ButtonTheme::brand, named("color-bgnd-brand-default"), named("color-brand-bold"),
     named("color-text-inverse-default"), named("color-text-inverse-default")},
    {ButtonTheme::text, named("color-text-default"), named("color-text-default"), named("color-text-inverse-default"),
     named("color-text-inverse-default")},
    {ButtonTheme::inversed, named("color-text-inverse-default"), named("color-text-inverse-default"),
     named("color-bgnd-default"), named("color-brand-bold")},
    {ButtonTheme::highlight, named("color-semantic-highlight-default"), named("color-semantic-highlight-default", 0.9),
     named("color-text-inverse-default"), named("color-text-inverse-default")},
    {ButtonTheme::destructive, named("color-semantic-error-default"), named("color-semantic-error-default", 0.9),
     named("color-text-inverse-default"), named("color-text-inverse-default")},
    {ButtonTheme::warning, named("color-text-warning-bold"), named("color-text-warning-bold", 0.9),
     named("color-text-inverse-default"), named("color-text-inverse-default")},
    {ButtonTheme::error, named("color-text-error-bold"), named("color-text-error-bold", 0.9),
     named("color-text-inverse-default"), named("color-text-inverse-default")},
};

TEST(KitButtons, EachStyleAndThemeFillsTheModifier) {
    const ThemeColor disabledFill = named("color-bgnd-disabled");
    for (const ThemeRow &row : themeTable) {
        const struct {
            const char *style;
            ButtonModifier actual;
            ButtonModifier expected;
        } styles[] = {
            {"primary",
             PrimaryButton{ButtonSize::small, row.theme, true}.modifier(),
             {ButtonSize::small, row.primary, row.primaryHover, row.base, row.hover, false, true}},
            {"secondary",
             SecondaryButton{ButtonSize::standard, row.theme, false}.modifier(),
             {ButtonSize::standard, row.base, row.hover, std::nullopt, std::nullopt, true, false}},
            {"plain",
             PlainButton{ButtonSize::small, row.theme, false}.modifier(),
             {ButtonSize::small, row.base, row.hover, std::nullopt, std::nullopt, false, false}},
            {"loading",
             LoadingButton{ButtonSize::standard, row.theme, true}.modifier(),
             {ButtonSize::standard, row.base, row.hover, disabledFill, disabledFill, false, true}},
        };
        for (const auto &[style, actual, expected] : styles) {
            const std::string where = std::string(style) + " / " + std::to_string(int(row.theme));
            EXPECT_EQ(actual.foreground, expected.foreground) << where << ": " << describe(actual.foreground);
            EXPECT_EQ(actual.foregroundHover, expected.foregroundHover)
                << where << ": " << describe(actual.foregroundHover);
            EXPECT_EQ(actual.background, expected.background) << where << ": " << describe(actual.background);
            EXPECT_EQ(actual.backgroundHover, expected.backgroundHover)
                << where << ": " << describe(actual.backgroundHover);
            EXPECT_EQ(actual.bordered, expected.bordered) << where;
            EXPECT_EQ(actual, expected) << where;  // size and isDisabled passed on
        }
    }
}

TEST(KitButtons, HoverChangesOnlyWhatTheStyleGivesAndNothingForTheTextTheme) {
    for (const ThemeRow &row : themeTable) {
        for (const ButtonModifier &look : {PrimaryButton{ButtonSize::standard, row.theme}.modifier(),
                                           SecondaryButton{ButtonSize::standard, row.theme}.modifier(),
                                           PlainButton{ButtonSize::standard, row.theme}.modifier(),
                                           LoadingButton{ButtonSize::standard, row.theme}.modifier()}) {
            if (row.theme == ButtonTheme::text) {
                EXPECT_EQ(look.textColor(true), look.textColor(false));
                EXPECT_EQ(look.fill(true), look.fill(false));
            }
            // Outlined and plain buttons stay clear, loading ones keep the disabled fill.
            if (!look.background) {
                EXPECT_EQ(look.fill(true), std::nullopt);
            }
        }
    }
    const ButtonModifier loading = LoadingButton{ButtonSize::standard, ButtonTheme::brand}.modifier();
    EXPECT_EQ(loading.fill(true), loading.fill(false));
    EXPECT_EQ(loading.fill(true), named("color-bgnd-disabled"));
    // "At 0.9" is the alpha of the same colour.
    const ThemeColor hover = hoverColor(ButtonTheme::destructive);
    EXPECT_NEAR(hover.resolved().alphaF(), 0.9 * Assets::color(hover.name).alphaF(), 0.01);
    EXPECT_EQ(hover.resolved().rgb(), Assets::color(hover.name).rgb());
}

TEST(KitButtons, SizesGiveFontPaddingRadiusAndTheBorderFollowsTheTextColour) {
    const ButtonModifier small = SecondaryButton{ButtonSize::small, ButtonTheme::brand}.modifier();
    EXPECT_EQ(small.font(), Font::semiBold14());
    EXPECT_EQ(small.padding(), QMargins(8, 4, 8, 4));
    EXPECT_EQ(small.cornerRadius(), 4);
    const ButtonModifier standard = PlainButton{ButtonSize::standard, ButtonTheme::brand}.modifier();
    EXPECT_EQ(standard.font(), Font::semiBold16());
    EXPECT_EQ(standard.padding(), QMargins(12, 8, 12, 8));
    EXPECT_EQ(standard.cornerRadius(), 6);

    EXPECT_EQ(small.borderWidth(), 1);
    EXPECT_EQ(standard.borderWidth(), 0);
    EXPECT_EQ(PrimaryButton{}.modifier().borderWidth(), 0);
    EXPECT_EQ(small.textColor(true), named("color-brand-bold"));  // the border's colour too
    EXPECT_EQ(small.opacity(), 1);
    EXPECT_EQ((SecondaryButton{ButtonSize::small, ButtonTheme::brand, true}.modifier().opacity()), 0.5);
}

void enter(QWidget &widget) {
    QEnterEvent event(QPointF(2, 2), QPointF(2, 2), QPointF(2, 2));
    QApplication::sendEvent(&widget, &event);
}

void leave(QWidget &widget) {
    QEvent event(QEvent::Leave);
    QApplication::sendEvent(&widget, &event);
}

TEST(KitButtons, ADisabledButtonIgnoresHoverButKeepsItUntilThePointerCrossesAgain) {
    KitButton button(PrimaryButton{ButtonSize::standard, ButtonTheme::brand, true}, QStringLiteral("Go"));
    enter(button);
    EXPECT_FALSE(button.isHovered());

    button.setButtonStyle(PrimaryButton{ButtonSize::standard, ButtonTheme::brand, false});
    enter(button);
    EXPECT_TRUE(button.isHovered());
    button.setButtonStyle(PrimaryButton{ButtonSize::standard, ButtonTheme::brand, true});
    EXPECT_TRUE(button.isHovered());  // until the next crossing
    leave(button);
    EXPECT_FALSE(button.isHovered());
    enter(button);
    EXPECT_FALSE(button.isHovered());
}

TEST(KitButtons, AClickOnADisabledLookingButtonStillRunsItsAction) {
    KitButton button(SecondaryButton{ButtonSize::small, ButtonTheme::destructive, true}, QStringLiteral("Delete"));
    button.resize(button.sizeHint());
    int clicks = 0;
    QObject::connect(&button, &QAbstractButton::clicked, [&] { ++clicks; });
    EXPECT_TRUE(button.isEnabled());
    const QPointF inside(4, 4);
    QMouseEvent press(QEvent::MouseButtonPress, inside, button.mapToGlobal(inside), Qt::LeftButton, Qt::LeftButton,
                      Qt::NoModifier);
    QMouseEvent release(QEvent::MouseButtonRelease, inside, button.mapToGlobal(inside), Qt::LeftButton, Qt::NoButton,
                        Qt::NoModifier);
    QApplication::sendEvent(&button, &press);
    QApplication::sendEvent(&button, &release);
    EXPECT_EQ(clicks, 1);
}

TEST(KitButtons, SizeIsTheLabelGrownByThePaddingForTextOrWidget) {
    KitButton text(PlainButton{ButtonSize::small}, QStringLiteral("Save"));
    EXPECT_EQ(text.sizeHint(), QSize(QFontMetrics(Font::semiBold14()).horizontalAdvance(QStringLiteral("Save")),
                                     QFontMetrics(Font::semiBold14()).height()) +
                                   QSize(16, 8));
    KitButton custom(LoadingButton{ButtonSize::standard}, QString());
    auto *label = new QLabel(QStringLiteral("Sending…"));
    label->setFixedSize(80, 20);
    custom.setLabelWidget(label);
    EXPECT_EQ(custom.sizeHint(), QSize(104, 36));
}

TEST(KitButtons, RenderEachStyleNormalHoveredAndDisabled) {
    const std::pair<const char *, ButtonStyle> styles[] = {{"primary", PrimaryButton{}},
                                                           {"secondary", SecondaryButton{}},
                                                           {"plain", PlainButton{}},
                                                           {"loading", LoadingButton{}}};
    for (const Appearance appearance : {Appearance::light, Appearance::dark}) {
        const ScopedAppearance forced(appearance);
        const QString suffix =
            appearance == Appearance::dark ? QStringLiteral("-dark.png") : QStringLiteral("-light.png");
        for (const auto &[name, style] : styles) {
            KitButton button(style, QStringLiteral("Continue"));
            saveRender(button, QStringLiteral("buttons/%1-normal%2").arg(QLatin1String(name), suffix));
            enter(button);
            const QImage hovered = renderImage(button);
            saveRender(hovered, QStringLiteral("buttons/%1-hovered%2").arg(QLatin1String(name), suffix));
            leave(button);
            ButtonStyle disabled = style;
            std::visit([](auto &chosen) { chosen.isDisabled = true; }, disabled);
            button.setButtonStyle(disabled);
            saveRender(button, QStringLiteral("buttons/%1-disabled%2").arg(QLatin1String(name), suffix));
        }
    }
    // A primary button is filled with its base colour.
    const ScopedAppearance light(Appearance::light);
    KitButton primary(PrimaryButton{}, QStringLiteral("Go"));
    EXPECT_EQ(renderImage(primary).pixelColor(primary.width() / 2, 2), baseColor(ButtonTheme::brand).resolved());
}

}  // namespace
