#pragma once

#include "ContentParser/TextPartType.h"
#include "Platform/Accessibility/AXUIElement.h"
#include "Platform/Accessibility/TextRange.h"

#include <QList>
#include <QString>

#include <cstdint>
#include <optional>

namespace ContentParser {

// Replaces the three control characters word processors put in text with characters of the
// same UTF-16 length: U+000B → line feed, U+001E → "-", U+001F → U+00AD. Only clusters that
// are exactly one of them change.
QString normalizeControlCharacters(const QString &text);

// One piece of what a host element shows, tied to the piece of checked text made from it.
// Element ranges are in the host element's coordinates as the parser laid them out; parsed
// ranges in the tree text's; the edit log in the part's own parsed text.
class TextPart {
public:
    // One replacement made in the parsed text.
    struct Edit {
        Platform::TextRange originalRange;  // in the parsed text as it was just before this edit
        int64_t replacementLength = 0;
        int64_t delta = 0;  // replacementLength - originalRange.length

        Edit(Platform::TextRange originalRange, int64_t replacementLength)
            : originalRange(originalRange),
              replacementLength(replacementLength),
              delta(replacementLength - originalRange.length) {}
        bool operator==(const Edit &) const = default;
    };

    // The construction rule every parser follows. A given role is used as it is; a missing
    // text is read as the element's "AXValue"; a missing role beside a given text is read as
    // "AXRole"; with neither, both are read in one request. The parsed text defaults to the
    // element text and always ends with the type's separator.
    TextPart(const Platform::AXUIElement &element, const std::optional<QString> &elementText,
             const std::optional<QString> &parsedText, int64_t elementLocation, int64_t parsedLocation,
             const std::optional<QString> &elementRole, TextPartType type, const TextPartSeparators &separators,
             bool useAbsoluteBoundsSelectionRange = false, bool useRelativeTextSelectionRange = false,
             bool isVisible = true);

    const Platform::AXUIElement &element() const { return m_element; }
    const std::optional<QString> &elementRole() const { return m_elementRole; }
    const QString &elementText() const { return m_elementText; }
    Platform::TextRange elementRange() const { return m_elementRange; }
    void setElementRange(Platform::TextRange range) { m_elementRange = range; }
    const QString &parsedText() const { return m_parsedText; }
    Platform::TextRange parsedRange() const { return m_parsedRange; }
    void setParsedRange(Platform::TextRange range) { m_parsedRange = range; }
    const QList<Edit> &editLog() const { return m_editLog; }
    void setEditLog(QList<Edit> editLog) { m_editLog = std::move(editLog); }
    const QString &separator() const { return m_separator; }
    TextPartType type() const { return m_type; }
    // Bounds are asked with ranges in element coordinates, elementRange's location included.
    bool useAbsoluteBoundsSelectionRange() const { return m_useAbsoluteBoundsSelectionRange; }
    void setUseAbsoluteBoundsSelectionRange(bool use) { m_useAbsoluteBoundsSelectionRange = use; }
    // A selection is given relative to the part's own element text.
    bool useRelativeTextSelectionRange() const { return m_useRelativeTextSelectionRange; }
    void setUseRelativeTextSelectionRange(bool use) { m_useRelativeTextSelectionRange = use; }
    // Whether the part was on screen when parsed.
    bool isVisible() const { return m_isVisible; }
    void setIsVisible(bool visible) { m_isVisible = visible; }

    // Swaps the old type's separator for the new one's; the caller moves the parts after it.
    void changeType(TextPartType type, const TextPartSeparators &separators);
    // Replaces the UTF-16 positions [lower, upper) of the parsed text and logs the edit. An
    // upper bound past the end is logged and clamped; a range that starts past the end, or
    // ends before it starts, is logged and changes nothing.
    void replaceParsedText(int64_t lower, int64_t upper, const QString &replacement);
    // Replaces everything before the trailing separator.
    void replaceTextBeforeSeparator(const QString &replacement);

    // A tree-text range mapped to element coordinates through the edit log.
    Platform::TextRange elementRange(Platform::TextRange parsedRange) const;
    // An element range mapped to tree-text coordinates through the edit log.
    Platform::TextRange parsedRange(Platform::TextRange elementRange) const;
    // The piece of a tree-text span that lies in this part, in element coordinates through the
    // edit log; empty when they do not overlap.
    Platform::TextRange elementSpan(Platform::TextRange treeSpan) const;
    // Whether a block's text, its separator left out, ends at this tree-text position.
    bool endsBlockAt(int64_t treeLocation) const;

    // "<role or nil> <type>, Text: {<private>}, Range e:{…} p:{…}"; never the text itself.
    QString description() const;

    // Element, role, edit log, separator and visibility are not compared.
    bool operator==(const TextPart &other) const;

private:
    Platform::AXUIElement m_element;
    std::optional<QString> m_elementRole;
    QString m_elementText;
    Platform::TextRange m_elementRange;
    QString m_parsedText;
    Platform::TextRange m_parsedRange;
    QList<Edit> m_editLog;
    QString m_separator;
    TextPartType m_type;
    bool m_useAbsoluteBoundsSelectionRange;
    bool m_useRelativeTextSelectionRange;
    bool m_isVisible;
};

size_t qHash(const TextPart &part, size_t seed = 0) noexcept;

// The indices [first, last] of the parts, in tree order, that a tree-text span touches.
struct PartIndices {
    qsizetype first = 0;
    qsizetype last = 0;
};
// Nothing for a span that starts in no part, ends past the text the parts hold, or whose
// numbers make no sense (negative, or overflowing).
std::optional<PartIndices> partsCovering(const QList<TextPart> &parts, Platform::TextRange treeSpan);

}  // namespace ContentParser
