#pragma once

#include "ContentParser/AXContentParser.h"

#include <QStringList>

namespace ContentParser {

// The parser of the note application's pages: the first static text of each text area on the
// page is one block part, laid end to end. Its parts take selections relative to their own
// element text. Holds no state between parses.
class AXContentParserNotion : public AXContentParser {
public:
    explicit AXContentParserNotion(TextPartSeparators separators);

    // The parts of the page around the element; an empty tree outside a web area or without a
    // text area in it.
    ParsedTree parse(const Platform::AXUIElement &element, const QString &appIdentifier,
                     const Platform::CancellationToken &token = {}) override;
    // The parts so far followed by one part for each text area among the text area and its
    // descendants (itself first) that holds a static text outside a button.
    QList<TextPart> parseTextAreas(const Platform::AXUIElement &textArea, QList<TextPart> existingTextParts) const;
    // True when the role is read and the element's parent is no button.
    bool isSupported(const Platform::AXUIElement &element, const QString &role) const;
    // A diagnostic line with the element's first character's on-screen size; the bounds request
    // and the ancestor walk run whatever the log level.
    void logBounds(const Platform::AXUIElement &element) const;

    const QStringList &supportedRoles() const { return m_supportedRoles; }

private:
    QStringList m_supportedRoles;
};

}  // namespace ContentParser
