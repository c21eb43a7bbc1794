#include "Orthova_for_Desktop/UIKit/ButtonTheme.h"

#include "Orthova_for_Desktop/Assets/ColorSymbols.h"

namespace Orthova {

namespace {
constexpr qreal hoverOpacity = 0.9;

ThemeColor named(const ColorResource &symbol, qreal opacity = 1.0) { return {symbol.name, opacity}; }
}  // namespace

ThemeColor baseColor(ButtonTheme theme) {
    switch (theme) {
    case ButtonTheme::brand:
        return named(Colors::bgndBrandDefault());
    case ButtonTheme::text:
        return named(Colors::textDefault());
    case ButtonTheme::inversed:
        return named(Colors::textInverseDefault());
    case ButtonTheme::highlight:
        return named(Colors::semanticHighlightDefault());
    case ButtonTheme::destructive:
        return named(Colors::semanticErrorDefault());
    case ButtonTheme::warning:
        return named(Colors::textWarningBold());
    case ButtonTheme::error:
        return named(Colors::textErrorBold());
    }
    Q_UNREACHABLE();
}

ThemeColor hoverColor(ButtonTheme theme) {
    switch (theme) {
    case ButtonTheme::brand:
        return named(Colors::brandBold());
    case ButtonTheme::text:
    case ButtonTheme::inversed:
        return baseColor(theme);
    case ButtonTheme::highlight:
    case ButtonTheme::destructive:
    case ButtonTheme::warning:
    case ButtonTheme::error:
        return {baseColor(theme).name, hoverOpacity};
    }
    Q_UNREACHABLE();
}

ThemeColor primaryForeground(ButtonTheme theme) {
    return theme == ButtonTheme::inversed ? named(Colors::bgndDefault()) : named(Colors::textInverseDefault());
}

ThemeColor primaryForegroundHover(ButtonTheme theme) {
    return theme == ButtonTheme::inversed ? named(Colors::brandBold()) : named(Colors::textInverseDefault());
}

}  // namespace Orthova
