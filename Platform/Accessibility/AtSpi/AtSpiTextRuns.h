#pragma once

#include "Platform/Accessibility/TextRange.h"

#include <QString>

#include <vector>

namespace Platform {

// Web content keeps its text in paragraph-like elements, one U+FFFC in the text for each
// embedded child. The design shows each stretch of text between them as a static text child.

// One child as the design shows it: a real child by index, or a run of the parent's text
// (UTF-16 units of the parent's text).
struct AtSpiChildSlot {
    int child = -1;
    int run = -1;
    TextRange range{};
    bool isRun() const { return run >= 0; }
    bool operator==(const AtSpiChildSlot &) const = default;
};

// The stretches of `text` between embedded characters, empty ones left out, in text order.
std::vector<TextRange> textRuns(const QString &text);
// Real children and runs in text order: the k-th embedded character stands for the k-th real
// child; children beyond the embedded characters follow at the end.
std::vector<AtSpiChildSlot> childSlots(const QString &text, int childCount);

}  // namespace Platform
