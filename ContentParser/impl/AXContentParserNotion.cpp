#include "ContentParser/impl/AXContentParserNotion.h"

#include "AccessibilityExtensions/AXRoles.h"
#include "AccessibilityExtensions/AXUIElementAttributes.h"
#include "AccessibilityExtensions/AXUIElementTextRanges.h"
#include "AccessibilityExtensions/AXUIElementTree.h"
#include "AccessibilityExtensions/AccessibilityLog.h"
#include "ContentParser/GraphemeClusters_p.h"
#include "ContentParser/impl/ContentParserLog.h"

#include <QRectF>

#include <ranges>

using namespace Platform;
using namespace AccessibilityExtensions;

namespace ContentParser {

namespace {
const Logger &axContentParserNotionLog() { return contentParserLogger(u"AXContentParserNotion"); }

constexpr int textAreaDepth = 10;
constexpr qsizetype shownCharacters = 64;

// The value on one line, cut to its first characters.
QString shortened(const QString &value) {
    QString oneLine = value;
    oneLine.replace(QStringLiteral("\r\n"), QStringLiteral("\\n"))
        .replace(QLatin1Char('\n'), QStringLiteral("\\n"))
        .replace(QLatin1Char('\r'), QStringLiteral("\\n"));
    const std::vector<qsizetype> boundaries = detail::graphemeClusterBoundaries(oneLine);
    if (qsizetype(boundaries.size()) - 1 <= shownCharacters)
        return oneLine;
    return oneLine.left(boundaries[std::size_t(shownCharacters)]);
}
}  // namespace

AXContentParserNotion::AXContentParserNotion(TextPartSeparators separators)
    : AXContentParser(std::move(separators)), m_supportedRoles{QStringLiteral("AXStaticText")} {}

ParsedTree AXContentParserNotion::parse(const AXUIElement &element, const QString &, const CancellationToken &) {
    const std::optional<AXUIElement> page = closestAncestor(element, AXRoles::webArea);
    const std::optional<AXUIElement> textArea = page ? firstDescendant(*page, AXRoles::textArea) : std::nullopt;
    if (!textArea) {
        axContentParserNotionLog().info("%s > not valid root element found",
                                        operationName("parse(element:appIdentifier:)"));
        return ParsedTree();
    }
    return ParsedTree(parseTextAreas(*textArea, {}), {}, {});
}

QList<TextPart> AXContentParserNotion::parseTextAreas(const AXUIElement &textArea,
                                                      QList<TextPart> existingTextParts) const {
    QList<TextPart> parts = std::move(existingTextParts);
    for (const AXUIElement &area : elements(textArea, AXRoles::textArea, 0, textAreaDepth)) {
        const std::optional<AXUIElement> text = firstDescendant(area, AXRoles::staticText);
        if (!text || !isSupported(*text, AXRoles::staticText))
            continue;
        const AXValueAndRole read = valueAndRole(*text);
        parts.append(TextPart(*text, read.value, std::nullopt, elementRangeEnd(parts), parsedRangeEnd(parts), read.role,
                              TextPartType::block, textPartSeparators(), false, true, true));
        logBounds(*text);
    }
    return parts;
}

bool AXContentParserNotion::isSupported(const AXUIElement &element, const QString &elementRole) const {
    if (!m_supportedRoles.contains(elementRole))
        return false;
    const std::optional<AXUIElement> owner = parent(element);
    return !owner || role(*owner) != AXRoles::button;
}

void AXContentParserNotion::logBounds(const AXUIElement &element) const {
    const std::optional<QString> elementRole = role(element);
    if (!elementRole)
        return;
    const QString shown = shortened(value(element).value_or(QString()));
    const std::optional<QRectF> rect = bounds(element, TextRange{0, 1});
    if (!rect || rect->width() <= 0)
        return;
    QStringList path;
    for (const AXUIElement &ancestor : ancestors(element) | std::views::reverse)
        path.append(role(ancestor).value_or(QStringLiteral("nil")));
    axContentParserNotionLog().debug("‼️ %s: “%s” [%s]\n- Bounds From range: %f×%f", *elementRole, shown,
                                     path.join(QLatin1Char('/')), rect->width(), rect->height());
}

}  // namespace ContentParser
