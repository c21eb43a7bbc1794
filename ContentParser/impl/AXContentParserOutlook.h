#pragma once

#include "ContentParser/AXContentParser.h"
#include "ContentParser/OutlookHelper/OutlookHelper.h"

#include <QStringList>

namespace ContentParser {

// The parser of the mail client's focused text element: one inline part holding only the text
// above the quoted reply header or the signature. Holds no state between parses.
class AXContentParserOutlook : public AXContentParser {
public:
    explicit AXContentParserOutlook(TextPartSeparators separators);

    ParsedTree parse(const Platform::AXUIElement &element, const QString &appIdentifier,
                     const Platform::CancellationToken &token = {}) override;
    // The parts so far followed by the element's reply body; unchanged when its role is missing
    // or not supported.
    QList<TextPart> parseTree(const Platform::AXUIElement &element, const QString &appIdentifier,
                              QList<TextPart> existingTextParts) const;
    // True when the role is one the parser reads.
    bool supports(const QString &role) const;

    const OutlookHelper &replyBodyHelper() const { return m_replyBodyHelper; }
    const QStringList &supportedRoles() const { return m_supportedRoles; }

private:
    OutlookHelper m_replyBodyHelper;
    QStringList m_supportedRoles;
};

}  // namespace ContentParser
