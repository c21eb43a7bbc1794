#include "Platform/Accessibility/AtSpi/AtSpiFlatTextBoxes.h"

namespace Platform {

namespace {
constexpr double lineHeightPerAdvance = 2.2;
}  // namespace

QRectF placeFlatTextBox(const AtSpiFlatTextFacts &facts) {
    QRectF box = facts.answered;
    if (facts.lineStart && facts.lineStart->left() > facts.element.left())
        box.translate(facts.element.left() - facts.lineStart->left(), 0);
    if (facts.lineSpacing && *facts.lineSpacing > 0)
        box.setHeight(*facts.lineSpacing);
    else if (facts.lineAdvance && *facts.lineAdvance > 0)
        box.setHeight(lineHeightPerAdvance * *facts.lineAdvance);
    else
        box.setHeight(lineHeightPerAdvance * (facts.characters > 0 && box.width() > 0
                                                  ? box.width() / facts.characters
                                                  : (facts.lineStart ? facts.lineStart->width() : 0)));
    return box;
}

}  // namespace Platform
