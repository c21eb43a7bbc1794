#pragma once

#include "Orthova_for_Desktop/Assets/ColorResource.h"

#include <QList>

// The catalogue's 49 colour symbols. Each is made on its first read, from any thread, and
// loads no colour: Assets::color draws it.
namespace Orthova::Colors {

// Accents
const ColorResource &accent1Default();  // "color-accent1-default"
const ColorResource &accent1Subtle();   // "color-accent1-subtle"
const ColorResource &accent2Default();  // "color-accent2-default"
const ColorResource &accent3Default();  // "color-accent3-default"
const ColorResource &accent4Default();  // "color-accent4-default"

// Backgrounds
const ColorResource &bgndBrandDefault();    // "color-bgnd-brand-default"
const ColorResource &bgndDefault();         // "color-bgnd-default"
const ColorResource &bgndDisabled();        // "color-bgnd-disabled"
const ColorResource &bgndErrorSubtle();     // "color-bgnd-error-subtle"
const ColorResource &bgndInfoSubtle();      // "color-bgnd-info-subtle"
const ColorResource &bgndNeutralDefault();  // "color-bgnd-neutral-default"
const ColorResource &bgndPaper();           // "color-bgnd-paper"
const ColorResource &bgndSuccessSubtle();   // "color-bgnd-success-subtle"
const ColorResource &bgndSunken();          // "color-bgnd-sunken"
const ColorResource &bgndWarningSubtle();   // "color-bgnd-warning-subtle"

// Borders
const ColorResource &borderBold();      // "color-border-bold"
const ColorResource &borderDefault();   // "color-border-default"
const ColorResource &borderSelected();  // "color-border-selected"
const ColorResource &borderSubtle();    // "color-border-subtle"

// Brand
const ColorResource &brandBold();     // "color-brand-bold"
const ColorResource &brandDefault();  // "color-brand-default"
const ColorResource &brandMedium();   // "color-brand-medium"
const ColorResource &brandSubtle();   // "color-brand-subtle"

// Icons
const ColorResource &iconBold();            // "color-icon-bold"
const ColorResource &iconDefault();         // "color-icon-default"
const ColorResource &iconInverseDefault();  // "color-icon-inverse-default"
const ColorResource &iconSelected();        // "color-icon-selected"
const ColorResource &iconSubtle();          // "color-icon-subtle"

// Overlay
const ColorResource &overlayNeutralSubtle();  // "color-overlay-neutral-subtle"

// Semantic
const ColorResource &semanticErrorDefault();      // "color-semantic-error-default"
const ColorResource &semanticHighlightDefault();  // "color-semantic-highlight-default"
const ColorResource &semanticSuccessDefault();    // "color-semantic-success-default"

// Static
const ColorResource &staticLight();  // "color-static-light"

// Text
const ColorResource &textBold();            // "color-text-bold"
const ColorResource &textDefault();         // "color-text-default"
const ColorResource &textDisabled();        // "color-text-disabled"
const ColorResource &textErrorBold();       // "color-text-error-bold"
const ColorResource &textInfoBold();        // "color-text-info-bold"
const ColorResource &textInverseBold();     // "color-text-inverse-bold"
const ColorResource &textInverseDefault();  // "color-text-inverse-default"
const ColorResource &textLinkDefault();     // "color-text-link-default"
const ColorResource &textSelected();        // "color-text-selected"
const ColorResource &textSubtle();          // "color-text-subtle"
const ColorResource &textSuccessBold();     // "color-text-success-bold"
const ColorResource &textWarningBold();     // "color-text-warning-bold"

// Other colours
const ColorResource &accentColor();    // "AccentColor"
const ColorResource &shadowColor12();  // "Shadow-color-12"
const ColorResource &shadowColor20();  // "Shadow-color-20"
const ColorResource &ovBlueNight();    // "ovBlueNight"

// Every colour symbol, in the order above.
QList<ColorResource> all();

}  // namespace Orthova::Colors
