#include "ContentParser/AXContentParserGeneral/AXContentParserGeneral.h"

#include "AccessibilityExtensions/AXRoles.h"
#include "AccessibilityExtensions/AXTreeWalkGuard.h"
#include "AccessibilityExtensions/AXUIElementAttributes.h"
#include "AccessibilityExtensions/AXUIElementTextRanges.h"
#include "AccessibilityExtensions/AXUIElementTree.h"
#include "ContentParser/SupportedRoles_p.h"
#include "ContentParser/TextSearch_p.h"
#include "ContentParser/impl/ContentParserLog.h"

using namespace Platform;
using namespace AccessibilityExtensions;

namespace ContentParser {

namespace {
const QString notesIdentifier = QStringLiteral("com.apple.Notes");
const QString teamsClassicIdentifier = QStringLiteral("com.microsoft.teams");

const Logger &axContentParserGeneralLog() { return contentParserLogger(u"AXContentParser"); }

// Line breaks become line feeds and U+FFFC becomes U+2063; both keep the UTF-16 length.
QString normalizedLeafText(const QString &text) {
    QString result = detail::lineBreaksRegex().replacingMatches(text, QStringLiteral("\n"));
    return result.replace(QChar(0xFFFC), invisibleSeparator);
}
}  // namespace

AXContentParserGeneral::AXContentParserGeneral(TextPartSeparators separators)
    : AXContentParser(std::move(separators)), m_supportedRoles(detail::generalSupportedRoles()) {}

ParsedTree AXContentParserGeneral::parse(const AXUIElement &element, const QString &appIdentifier,
                                         const CancellationToken &) {
    if (appIdentifier == notesIdentifier && hasRole(element, AXRoles::textArea)) {
        if (const std::optional<AXUIElement> cell = parent(element); cell && hasRole(*cell, AXRoles::cell)) {
            if (const std::optional<AXUIElement> table = closestAncestor(*cell, AXRoles::table))
                return ParsedTree(parseNotesTable(*table), {}, {});
        }
    }
    return ParsedTree(parseTree(element, appIdentifier, {}), {}, {});
}

QList<TextPart> AXContentParserGeneral::parseTree(const AXUIElement &element, const QString &appIdentifier,
                                                  QList<TextPart> existingTextParts) const {
    AXTreeWalkGuard guard(parseTreeOperation);
    return walk(element, appIdentifier, std::move(existingTextParts), guard);
}

QList<TextPart> AXContentParserGeneral::walk(const AXUIElement &element, const QString &appIdentifier,
                                             QList<TextPart> parts, AXTreeWalkGuard &guard) const {
    const AXRoleAndChildren read = roleAndChildren(element);
    if (!read.role || !m_supportedRoles.contains(*read.role)) {
        axContentParserGeneralLog().debug("parseTree > unsupported %s", read.role.value_or(QString()));
        return parts;
    }
    const QString &elementRole = *read.role;
    if (read.children.empty() || (elementRole == AXRoles::textArea && !domClassList(element))) {
        const QString text = stringValue(element);
        parts.append(TextPart(element, text, normalizedLeafText(text), elementRangeEnd(parts), parsedRangeEnd(parts),
                              elementRole, TextPartType::inline_, textPartSeparators()));
        return parts;
    }
    if (!guard.enter(element))
        return parts;
    for (std::size_t index = 0; index < read.children.size(); ++index)
        appendChild(element, elementRole, read.children[index], index + 1 == read.children.size(), appIdentifier, parts,
                    guard);
    guard.leave();
    return parts;
}

void AXContentParserGeneral::appendChild(const AXUIElement &container, const QString &containerRole,
                                         const AXUIElement &child, bool isLast, const QString &appIdentifier,
                                         QList<TextPart> &parts, AXTreeWalkGuard &guard) const {
    const QString childRole = role(child).value_or(QStringLiteral("nil"));
    if (appIdentifier == notesIdentifier && childRole == AXRoles::table)
        return;
    if (!m_supportedRoles.contains(childRole))
        return;
    const TextPartSeparators &separators = textPartSeparators();
    if (childRole == AXRoles::staticText) {
        const TextPartType type =
            isLast && containerRole != AXRoles::link ? TextPartType::block : TextPartType::inline_;
        const AXValueAndRole read = valueAndRole(child);
        int64_t elementLocation = elementRangeEnd(parts);
        // Classic Teams counts two more characters before each message line than it shows.
        if (appIdentifier == teamsClassicIdentifier && closestAncestor(container, AXRoles::list, 4))
            elementLocation += 2;
        parts.append(TextPart(child, read.value, std::nullopt, elementLocation, parsedRangeEnd(parts), read.role, type,
                              separators));
        return;
    }
    if (childRole == AXRoles::image) {
        const AXValueAndRole read = valueAndRole(child);
        parts.append(TextPart(child, read.value, std::nullopt, elementRangeEnd(parts), parsedRangeEnd(parts), read.role,
                              TextPartType::placeholder, separators));
        return;
    }
    if (hasChildren(child)) {
        parts = walk(child, appIdentifier, std::move(parts), guard);
        return;
    }
    // A zero-width group stands for a place in its container, which the host can measure.
    std::optional<QRectF> childFrame = childRole == AXRoles::group ? frame(child) : std::optional<QRectF>();
    const bool useContainer = childFrame && childFrame->width() == 0;
    QString text = stringValue(child);
    if (childRole == AXRoles::cell && text.isEmpty())
        text = title(child).value_or(QString());
    parts.append(TextPart(useContainer ? container : child, text, std::nullopt, elementRangeEnd(parts),
                          parsedRangeEnd(parts), useContainer ? containerRole : childRole, TextPartType::block,
                          separators));
}

QList<TextPart> AXContentParserGeneral::parseNotesTable(const AXUIElement &table) const {
    QList<TextPart> parts;
    for (const AXUIElement &column : children(table)) {
        if (!hasRole(column, AXRoles::column))
            continue;
        int64_t offset = 0;
        for (const AXUIElement &cell : children(column)) {
            const QString text = title(cell).value_or(QString());
            const AXUIElement element = firstDescendant(cell, AXRoles::textArea).value_or(cell);
            parts.append(TextPart(element, text, std::nullopt, offset, parsedRangeEnd(parts), role(element),
                                  TextPartType::block, textPartSeparators()));
            offset += text.size() + 1;
        }
    }
    return parts;
}

}  // namespace ContentParser
