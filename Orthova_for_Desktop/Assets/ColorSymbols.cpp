#include "Orthova_for_Desktop/Assets/ColorSymbols.h"

#include "Orthova_for_Desktop/Assets/ResourceBundle.h"

// One accessor per symbol: a function-local static, made once under the compiler's guard.
#define ORTHOVA_SYMBOL(function, assetName)                                             \
    const ColorResource &function() {                                                   \
        static const ColorResource symbol{QStringLiteral(assetName), resourceBundle()}; \
        return symbol;                                                                  \
    }

namespace Orthova::Colors {

ORTHOVA_SYMBOL(accent1Default, "color-accent1-default")
ORTHOVA_SYMBOL(accent1Subtle, "color-accent1-subtle")
ORTHOVA_SYMBOL(accent2Default, "color-accent2-default")
ORTHOVA_SYMBOL(accent3Default, "color-accent3-default")
ORTHOVA_SYMBOL(accent4Default, "color-accent4-default")
ORTHOVA_SYMBOL(bgndBrandDefault, "color-bgnd-brand-default")
ORTHOVA_SYMBOL(bgndDefault, "color-bgnd-default")
ORTHOVA_SYMBOL(bgndDisabled, "color-bgnd-disabled")
ORTHOVA_SYMBOL(bgndErrorSubtle, "color-bgnd-error-subtle")
ORTHOVA_SYMBOL(bgndInfoSubtle, "color-bgnd-info-subtle")
ORTHOVA_SYMBOL(bgndNeutralDefault, "color-bgnd-neutral-default")
ORTHOVA_SYMBOL(bgndPaper, "color-bgnd-paper")
ORTHOVA_SYMBOL(bgndSuccessSubtle, "color-bgnd-success-subtle")
ORTHOVA_SYMBOL(bgndSunken, "color-bgnd-sunken")
ORTHOVA_SYMBOL(bgndWarningSubtle, "color-bgnd-warning-subtle")
ORTHOVA_SYMBOL(borderBold, "color-border-bold")
ORTHOVA_SYMBOL(borderDefault, "color-border-default")
ORTHOVA_SYMBOL(borderSelected, "color-border-selected")
ORTHOVA_SYMBOL(borderSubtle, "color-border-subtle")
ORTHOVA_SYMBOL(brandBold, "color-brand-bold")
ORTHOVA_SYMBOL(brandDefault, "color-brand-default")
ORTHOVA_SYMBOL(brandMedium, "color-brand-medium")
ORTHOVA_SYMBOL(brandSubtle, "color-brand-subtle")
ORTHOVA_SYMBOL(iconBold, "color-icon-bold")
ORTHOVA_SYMBOL(iconDefault, "color-icon-default")
ORTHOVA_SYMBOL(iconInverseDefault, "color-icon-inverse-default")
ORTHOVA_SYMBOL(iconSelected, "color-icon-selected")
ORTHOVA_SYMBOL(iconSubtle, "color-icon-subtle")
ORTHOVA_SYMBOL(overlayNeutralSubtle, "color-overlay-neutral-subtle")
ORTHOVA_SYMBOL(semanticErrorDefault, "color-semantic-error-default")
ORTHOVA_SYMBOL(semanticHighlightDefault, "color-semantic-highlight-default")
ORTHOVA_SYMBOL(semanticSuccessDefault, "color-semantic-success-default")
ORTHOVA_SYMBOL(staticLight, "color-static-light")
ORTHOVA_SYMBOL(textBold, "color-text-bold")
ORTHOVA_SYMBOL(textDefault, "color-text-default")
ORTHOVA_SYMBOL(textDisabled, "color-text-disabled")
ORTHOVA_SYMBOL(textErrorBold, "color-text-error-bold")
ORTHOVA_SYMBOL(textInfoBold, "color-text-info-bold")
ORTHOVA_SYMBOL(textInverseBold, "color-text-inverse-bold")
ORTHOVA_SYMBOL(textInverseDefault, "color-text-inverse-default")
ORTHOVA_SYMBOL(textLinkDefault, "color-text-link-default")
ORTHOVA_SYMBOL(textSelected, "color-text-selected")
ORTHOVA_SYMBOL(textSubtle, "color-text-subtle")
ORTHOVA_SYMBOL(textSuccessBold, "color-text-success-bold")
ORTHOVA_SYMBOL(textWarningBold, "color-text-warning-bold")
ORTHOVA_SYMBOL(accentColor, "AccentColor")
ORTHOVA_SYMBOL(shadowColor12, "Shadow-color-12")
ORTHOVA_SYMBOL(shadowColor20, "Shadow-color-20")
ORTHOVA_SYMBOL(ovBlueNight, "ovBlueNight")

#undef ORTHOVA_SYMBOL

QList<ColorResource> all() {
    return {accent1Default(),
            accent1Subtle(),
            accent2Default(),
            accent3Default(),
            accent4Default(),
            bgndBrandDefault(),
            bgndDefault(),
            bgndDisabled(),
            bgndErrorSubtle(),
            bgndInfoSubtle(),
            bgndNeutralDefault(),
            bgndPaper(),
            bgndSuccessSubtle(),
            bgndSunken(),
            bgndWarningSubtle(),
            borderBold(),
            borderDefault(),
            borderSelected(),
            borderSubtle(),
            brandBold(),
            brandDefault(),
            brandMedium(),
            brandSubtle(),
            iconBold(),
            iconDefault(),
            iconInverseDefault(),
            iconSelected(),
            iconSubtle(),
            overlayNeutralSubtle(),
            semanticErrorDefault(),
            semanticHighlightDefault(),
            semanticSuccessDefault(),
            staticLight(),
            textBold(),
            textDefault(),
            textDisabled(),
            textErrorBold(),
            textInfoBold(),
            textInverseBold(),
            textInverseDefault(),
            textLinkDefault(),
            textSelected(),
            textSubtle(),
            textSuccessBold(),
            textWarningBold(),
            accentColor(),
            shadowColor12(),
            shadowColor20(),
            ovBlueNight()};
}

}  // namespace Orthova::Colors
