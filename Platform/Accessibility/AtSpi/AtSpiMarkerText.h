#pragma once

#include "Platform/Accessibility/AXTextMarker.h"
#include "Platform/Accessibility/AXUIElement.h"
#include "Platform/Accessibility/TextRange.h"

#include <QString>

#include <cstdint>
#include <optional>
#include <utility>
#include <vector>

namespace Platform {

// What the marker text needs of a tree of elements. Implemented over the accessibility bus by
// the AT-SPI back end, and by a fake tree in tests. Failures are thrown as the back end's own.
class AtSpiTextTree {
public:
    virtual ~AtSpiTextTree() = default;
    // The element's text when it is a leaf of the marker text (a static text, real or a run,
    // or a native text widget); nothing for an element whose children hold its text.
    virtual std::optional<QString> leafText(const AXUIElement &element) = 0;
    // Its children as the design shows them (runs included).
    virtual std::vector<AXUIElement> children(const AXUIElement &element) = 0;
};

// A marker: an element (by its description, which is unique per element) and an offset in
// its marker text.
struct AtSpiMarkerPosition {
    QString element;
    int64_t offset = 0;
    bool operator==(const AtSpiMarkerPosition &) const = default;
};

AXTextMarker encodeAtSpiMarker(const AtSpiMarkerPosition &position);
std::optional<AtSpiMarkerPosition> decodeAtSpiMarker(const AXTextMarker &marker);

// The text of an element as its markers count it: the leaves of its subtree in pre-order, one
// after another, and where each element of the subtree lies in it.
class AtSpiMarkerText {
public:
    static AtSpiMarkerText of(AtSpiTextTree &tree, const AXUIElement &root);

    const QString &text() const { return m_text; }
    // The leaves in text order, each with its span.
    const std::vector<std::pair<AXUIElement, TextRange>> &leaves() const { return m_leaves; }
    // Where the element (or a descendant) lies in the text.
    std::optional<TextRange> spanOf(const QString &element) const;
    // The index of a marker of the root or of an element below it; nothing elsewhere or past
    // that element's end.
    std::optional<int64_t> indexOf(const AtSpiMarkerPosition &position) const;
    // The leaves a range of the text lies in, each with the part in its own text. An empty
    // range gives the one leaf it stands in.
    std::vector<std::pair<AXUIElement, TextRange>> leavesOf(TextRange range) const;

private:
    void append(AtSpiTextTree &tree, const AXUIElement &element, int depth);

    QString m_text;
    std::vector<std::pair<AXUIElement, TextRange>> m_leaves;
    std::vector<std::pair<QString, TextRange>> m_spans;
};

}  // namespace Platform
