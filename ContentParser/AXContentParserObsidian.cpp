#include "ContentParser/AXContentParserObsidian.h"

#include "AccessibilityExtensions/AXRoles.h"
#include "AccessibilityExtensions/AXUIElementAttributes.h"
#include "AccessibilityExtensions/AXUIElementTree.h"
#include "AccessibilityExtensions/AccessibilityLog.h"
#include "ContentParser/EditorLines_p.h"
#include "ContentParser/SupportedRoles_p.h"
#include "ContentParser/impl/ContentParserLog.h"

#include <algorithm>

using namespace Platform;
using namespace AccessibilityExtensions;

namespace ContentParser {

namespace {
const Logger &axContentParserObsidianLog() { return contentParserLogger(u"AXContentParserObsidian"); }

// Characters the editor draws for its decorations, which its text counts but shows no text for.
constexpr int64_t bulletSkip = 3;
constexpr int64_t ruleSkip = 1;
constexpr int64_t headingMarkerSkip = 2;
constexpr int obsidianLinkDepth = 2;
constexpr int tableDepth = 5;

// The value of the element's first static text (itself or a descendant); empty for none.
QString firstStaticTextValue(const AXUIElement &element) {
    const std::optional<AXUIElement> text = firstDescendant(element, AXRoles::staticText);
    return text ? stringValue(*text) : QString();
}
}  // namespace

AXContentParserObsidian::AXContentParserObsidian(TextPartSeparators separators)
    : AXContentParser(std::move(separators)),
      m_zeroWidthSpace(QChar(0x200B)),
      m_supportedRoles(detail::editorSupportedRoles()) {}

ParsedTree AXContentParserObsidian::parse(const AXUIElement &element, const QString &appIdentifier,
                                          const CancellationToken &) {
    return ParsedTree(parseTree(element, appIdentifier, {}), {}, {});
}

QList<TextPart> AXContentParserObsidian::parseTree(const AXUIElement &element, const QString &,
                                                   QList<TextPart> existingTextParts) const {
    QList<TextPart> parts = std::move(existingTextParts);
    const std::optional<QString> editorRole = role(element);
    if (editorRole != AXRoles::textArea) {
        axContentParserObsidianLog().error("❌ %s > unsupported element %{public}s", operationName(parseTreeOperation),
                                           editorRole.value_or(QStringLiteral("nil")));
        return parts;
    }
    for (const AXUIElement &child : children(element)) {
        const AXRoleAndChildren read = roleAndChildren(child);
        if (!read.role || !m_supportedRoles.contains(*read.role))
            continue;
        if (isListBulletLine(read.role, read.children)) {
            appendPlaceholder(read.children[1], bulletSkip, parts);
            parseTextLine({read.children.begin() + 3, read.children.end()}, child, parts);
            continue;
        }
        if (read.children.size() == 2) {
            const auto rule = std::ranges::find_if(
                read.children, [](const AXUIElement &candidate) { return hasRole(candidate, AXRoles::splitter); });
            if (rule != read.children.end()) {
                appendPlaceholder(*rule, ruleSkip, parts);
                continue;
            }
        }
        if (const std::optional<AXUIElement> table = firstDescendant(child, AXRoles::table)) {
            parseTable(*table, parts);
            continue;
        }
        if (*read.role == AXRoles::group) {
            parseTextLine(read.children, child, parts);
            continue;
        }
        axContentParserObsidianLog().error("%s > unexpected element %{public}s", operationName(parseTreeOperation),
                                           *read.role);
    }
    return parts;
}

bool AXContentParserObsidian::isListBulletLine(const std::optional<QString> &lineRole,
                                               const std::vector<AXUIElement> &lineChildren) const {
    if (lineRole != AXRoles::group || lineChildren.size() <= 2)
        return false;
    if (!hasRole(lineChildren[0], AXRoles::group) || !hasRole(lineChildren[1], AXRoles::staticText) ||
        !hasRole(lineChildren[2], AXRoles::group))
        return false;
    if (firstStaticTextValue(lineChildren[0]) != m_zeroWidthSpace)
        return false;
    const QString bullet = stringValue(lineChildren[1]);
    if (bullet != u"-" && bullet != u"*")
        return false;
    return firstStaticTextValue(lineChildren[2]) == m_zeroWidthSpace;
}

void AXContentParserObsidian::parseTable(const AXUIElement &table, QList<TextPart> &textParts) const {
    for (const AXUIElement &row : elements(table, AXRoles::row, 0, tableDepth)) {
        for (const AXUIElement &cell : elements(row, AXRoles::cell, 0, tableDepth)) {
            const std::optional<AXUIElement> text = firstDescendant(cell, AXRoles::staticText);
            if (!text)
                continue;
            const QString cellText = stringValue(*text);
            appendPart(cell, role(cell), cellText, cellText, TextPartType::block, 0, textParts);
        }
    }
}

void AXContentParserObsidian::parseTextLine(const std::vector<AXUIElement> &lineElements, const AXUIElement &lineGroup,
                                            QList<TextPart> &textParts) const {
    if (lineElements.empty()) {
        appendEmptyLine(lineGroup, textParts);
        return;
    }
    if (lineElements.size() == 1 && detail::isEmptyGroup(lineElements.front()))
        appendEmptyLine(lineGroup, textParts);
    for (std::size_t index = 0; index < lineElements.size(); ++index) {
        const AXUIElement &element = lineElements[index];
        const std::optional<QString> elementRole = role(element);
        if (!elementRole)
            continue;
        const std::optional<TextPartType> context = blockType(element, lineGroup);
        const bool isLast = index + 1 == lineElements.size();
        const TextPartType endOfRun = isLast ? TextPartType::block : TextPartType::inline_;
        if (*elementRole == AXRoles::link) {
            const std::vector<AXUIElement> texts = elements(element, AXRoles::staticText, 0, obsidianLinkDepth);
            for (std::size_t textIndex = 0; textIndex < texts.size(); ++textIndex) {
                const AXValueAndRole read = valueAndRole(texts[textIndex]);
                TextPartType type = TextPartType::inline_;
                if (context)
                    type = *context;
                else if (textIndex + 1 == texts.size())
                    type = isLast ? TextPartType::block : TextPartType::inlineBlock;
                appendPart(texts[textIndex], read.role, read.value, context ? QString() : read.value, type, 0,
                           textParts);
            }
        } else if (*elementRole == AXRoles::group) {
            const std::optional<AXUIElement> text = firstDescendant(element, AXRoles::staticText);
            if (!text)
                return;
            const AXValueAndRole read = valueAndRole(*text);
            const bool isHeadingMarker =
                read.value == m_zeroWidthSpace && firstDescendant(element, AXRoles::image).has_value();
            axContentParserObsidianLog().debug("%s > isHeadline: %{bool}d",
                                               operationName("parseTextLine(elements:lineGroup:textParts:)"),
                                               isHeadingMarker);
            const QString included = isHeadingMarker || context ? QString() : read.value;
            appendPart(*text, read.role, read.value, included, context.value_or(endOfRun),
                       isHeadingMarker ? headingMarkerSkip : 0, textParts);
        } else if (*elementRole == AXRoles::staticText) {
            const AXValueAndRole read = valueAndRole(element);
            appendPart(element, read.role, read.value, context ? QString() : read.value, context.value_or(endOfRun), 0,
                       textParts);
        } else if (*elementRole == AXRoles::image) {
            const AXValueAndRole read = valueAndRole(element);
            appendPart(element, read.role, read.value, read.value, TextPartType::placeholder, 0, textParts);
        }
    }
}

std::optional<TextPartType> AXContentParserObsidian::blockType(const AXUIElement &element,
                                                               const AXUIElement &lineGroup) const {
    if (detail::isCodeOrQuoteLine(lineGroup))
        return TextPartType::block;
    if (subrole(element) == u"AXCodeStyleGroup")
        return TextPartType::placeholder;
    return std::nullopt;
}

void AXContentParserObsidian::appendPlaceholder(const AXUIElement &element, int64_t skip,
                                                QList<TextPart> &textParts) const {
    appendPart(element, role(element), QString(), QString(), TextPartType::placeholder, skip, textParts);
}

void AXContentParserObsidian::appendPart(const AXUIElement &element, const std::optional<QString> &elementRole,
                                         const QString &elementText, const QString &includedText, TextPartType type,
                                         int64_t skip, QList<TextPart> &textParts) const {
    textParts.append(TextPart(element, elementText, includedText, elementRangeEnd(textParts) + skip,
                              parsedRangeEnd(textParts), elementRole, type, textPartSeparators()));
}

void AXContentParserObsidian::appendEmptyLine(const AXUIElement &lineGroup, QList<TextPart> &textParts) const {
    const QString lineBreak = QStringLiteral("\n");
    appendPart(lineGroup, role(lineGroup), lineBreak, lineBreak, TextPartType::block, 0, textParts);
}

}  // namespace ContentParser
