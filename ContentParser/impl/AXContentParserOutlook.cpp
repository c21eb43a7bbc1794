#include "ContentParser/impl/AXContentParserOutlook.h"

#include "AccessibilityExtensions/AXUIElementAttributes.h"
#include "ContentParser/SupportedRoles_p.h"

using namespace Platform;
using namespace AccessibilityExtensions;

namespace ContentParser {

AXContentParserOutlook::AXContentParserOutlook(TextPartSeparators separators)
    : AXContentParser(std::move(separators)), m_supportedRoles(detail::outlookSupportedRoles()) {}

ParsedTree AXContentParserOutlook::parse(const AXUIElement &element, const QString &appIdentifier,
                                         const CancellationToken &) {
    return ParsedTree(parseTree(element, appIdentifier, {}), {}, {});
}

QList<TextPart> AXContentParserOutlook::parseTree(const AXUIElement &element, const QString &,
                                                  QList<TextPart> existingTextParts) const {
    QList<TextPart> parts = std::move(existingTextParts);
    const QString elementRole = role(element).value_or(QStringLiteral("nil"));
    if (!supports(elementRole))
        return parts;
    const QString body = m_replyBodyHelper.replyBody(stringValue(element));
    parts.append(TextPart(element, body, std::nullopt, elementRangeEnd(parts), parsedRangeEnd(parts), elementRole,
                          TextPartType::inline_, textPartSeparators()));
    return parts;
}

bool AXContentParserOutlook::supports(const QString &role) const { return m_supportedRoles.contains(role); }

}  // namespace ContentParser
