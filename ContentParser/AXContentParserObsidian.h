#pragma once

#include "ContentParser/AXContentParser.h"

#include <QStringList>

#include <optional>
#include <vector>

namespace ContentParser {

// The parser of the Markdown note editor: one part per piece of text of each line, laid end
// to end in the editor's text. List bullets, rules and heading markers become placeholders
// that advance the element position by the characters the editor draws for them; code
// blocks and quotations keep their element text out of the checked text, inline code becomes
// a placeholder, tables give one part per cell. Holds no state between parses.
class AXContentParserObsidian : public AXContentParser {
public:
    explicit AXContentParserObsidian(TextPartSeparators separators);

    ParsedTree parse(const Platform::AXUIElement &element, const QString &appIdentifier,
                     const Platform::CancellationToken &token = {}) override;
    // The parts so far followed by the editor's; unchanged when the element is no text area.
    QList<TextPart> parseTree(const Platform::AXUIElement &element, const QString &appIdentifier,
                              QList<TextPart> existingTextParts) const;
    // Appends the parts of one line made of the elements.
    void parseTextLine(const std::vector<Platform::AXUIElement> &elements, const Platform::AXUIElement &lineGroup,
                       QList<TextPart> &textParts) const;
    // Appends an empty placeholder for a decoration element, `skip` characters after the last part.
    void appendPlaceholder(const Platform::AXUIElement &element, int64_t skip, QList<TextPart> &textParts) const;
    // Appends one block part per table cell that holds a static text.
    void parseTable(const Platform::AXUIElement &table, QList<TextPart> &textParts) const;
    // Whether a line starts with the bullet decoration: a zero-width-space group, "-" or "*",
    // and a zero-width-space group.
    bool isListBulletLine(const std::optional<QString> &role, const std::vector<Platform::AXUIElement> &children) const;
    // Block inside a code block or quotation line, placeholder for inline code, else nothing.
    std::optional<TextPartType> blockType(const Platform::AXUIElement &element,
                                          const Platform::AXUIElement &lineGroup) const;

    const QString &zeroWidthSpace() const { return m_zeroWidthSpace; }
    const QStringList &supportedRoles() const { return m_supportedRoles; }

private:
    void appendPart(const Platform::AXUIElement &element, const std::optional<QString> &role,
                    const QString &elementText, const QString &includedText, TextPartType type, int64_t skip,
                    QList<TextPart> &textParts) const;
    void appendEmptyLine(const Platform::AXUIElement &lineGroup, QList<TextPart> &textParts) const;

    QString m_zeroWidthSpace;
    QStringList m_supportedRoles;
};

}  // namespace ContentParser
