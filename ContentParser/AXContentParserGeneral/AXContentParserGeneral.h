#pragma once

#include "ContentParser/AXContentParser.h"

#include <QStringList>

namespace AccessibilityExtensions {
class AXTreeWalkGuard;
}

namespace ContentParser {

// The parser of every application without one of its own: native text views, web content,
// chat and note applications. Static text runs are inline parts, the last run of a container
// and every other childless element a block, images placeholders. Element locations are laid
// end to end in walk order. Holds no state between parses.
class AXContentParserGeneral : public AXContentParser {
public:
    explicit AXContentParserGeneral(TextPartSeparators separators);

    // The whole table of Apple Notes when the focus is in one of its cells; else the walk.
    ParsedTree parse(const Platform::AXUIElement &element, const QString &appIdentifier,
                     const Platform::CancellationToken &token = {}) override;
    // The parts so far followed by those of the element's subtree.
    QList<TextPart> parseTree(const Platform::AXUIElement &element, const QString &appIdentifier,
                              QList<TextPart> existingTextParts) const;
    // An Apple Notes table column by column, each column's element offsets from 0.
    QList<TextPart> parseNotesTable(const Platform::AXUIElement &table) const;

    const QStringList &supportedRoles() const { return m_supportedRoles; }

private:
    QList<TextPart> walk(const Platform::AXUIElement &element, const QString &appIdentifier, QList<TextPart> parts,
                         AccessibilityExtensions::AXTreeWalkGuard &guard) const;
    void appendChild(const Platform::AXUIElement &container, const QString &containerRole,
                     const Platform::AXUIElement &child, bool isLast, const QString &appIdentifier,
                     QList<TextPart> &parts, AccessibilityExtensions::AXTreeWalkGuard &guard) const;

    QStringList m_supportedRoles;
};

}  // namespace ContentParser
