#include "ContentParser/AXContentParserSlack/AXContentParserSlack.h"

#include "AccessibilityExtensions/AXRoles.h"
#include "AccessibilityExtensions/AXTreeWalkGuard.h"
#include "AccessibilityExtensions/AXUIElementAttributes.h"
#include "AccessibilityExtensions/AXUIElementTree.h"
#include "AccessibilityExtensions/AccessibilityLog.h"
#include "ContentParser/EditorLines_p.h"
#include "ContentParser/EmojiShortcodeTable.h"
#include "ContentParser/SupportedRoles_p.h"
#include "ContentParser/impl/ContentParserLog.h"

using namespace Platform;
using namespace AccessibilityExtensions;

namespace ContentParser {

namespace {
const Logger &axContentParserSlackLog() { return contentParserLogger(u"AXContentParserSlack"); }

// The composer's glyph for a bullet, and what the marker part reads instead.
constexpr QChar listMarkerGlyph{0xE506};
constexpr QChar bullet{0x2022};
constexpr int slackLinkDepth = 8;
}  // namespace

// One parse: the parts so far and the guard that keeps the recursion into nested groups off
// loops and out of endless depth.
struct AXContentParserSlack::Walk {
    QList<TextPart> parts;
    AXTreeWalkGuard guard{"parseLineElements(_:lineGroup:textParts:)"};
};

ParsedTree AXContentParserSlack::parse(const AXUIElement &element, const QString &appIdentifier,
                                       const CancellationToken &) {
    return ParsedTree(parseTree(element, appIdentifier, {}), {}, {});
}

QList<TextPart> AXContentParserSlack::parseTree(const AXUIElement &element, const QString &,
                                                QList<TextPart> existingTextParts) const {
    Walk walk{std::move(existingTextParts)};
    const AXRoleAndChildren composer = roleAndChildren(element);
    if (composer.role != AXRoles::textArea) {
        axContentParserSlackLog().error("%s > unsupported element %{public}s", operationName(parseTreeOperation),
                                        composer.role.value_or(QStringLiteral("nil")));
        return std::move(walk.parts);
    }
    if (!walk.guard.enter(element))
        return std::move(walk.parts);
    for (const AXUIElement &child : composer.children) {
        const AXRoleAndChildren read = roleAndChildren(child);
        if (!read.role || !m_supportedRoles.contains(*read.role))
            continue;
        if (*read.role == AXRoles::group) {
            if (walk.guard.enter(child)) {
                parseTextLine(read.children, child, walk);
                walk.guard.leave();
            }
        } else if (*read.role == AXRoles::list) {
            parseList(child, element, walk);
        } else {
            axContentParserSlackLog().error("%s > unexpected element %{public}s", operationName(parseTreeOperation),
                                            *read.role);
        }
    }
    walk.guard.leave();
    return std::move(walk.parts);
}

void AXContentParserSlack::parseTextLine(const std::vector<AXUIElement> &lineElements, const AXUIElement &lineGroup,
                                         Walk &walk) const {
    if (lineElements.empty() || (lineElements.size() == 1 && detail::isEmptyGroup(lineElements.front()))) {
        const QString lineBreak = QStringLiteral("\n");
        appendPart(lineGroup, role(lineGroup), lineBreak, lineBreak, TextPartType::block, walk.parts);
    }
    const qsizetype before = walk.parts.size();
    parseLineElements(lineElements, lineGroup, walk);
    if (walk.parts.size() > before)
        walk.parts.last().changeType(TextPartType::block, textPartSeparators());
}

void AXContentParserSlack::parseLineElements(const std::vector<AXUIElement> &lineElements, const AXUIElement &lineGroup,
                                             Walk &walk) const {
    for (const AXUIElement &element : lineElements) {
        const std::optional<QString> elementRole = role(element);
        if (!elementRole)
            continue;
        const std::optional<TextPartType> context = blockType(element, lineGroup);
        const TextPartType textType = context.value_or(TextPartType::inline_);
        if (*elementRole == AXRoles::link) {
            for (const AXUIElement &text : elements(element, AXRoles::staticText, 0, slackLinkDepth)) {
                const AXValueAndRole read = valueAndRole(text);
                appendPart(text, read.role, read.value, context ? QString() : read.value, textType, walk.parts);
            }
        } else if (*elementRole == AXRoles::group && !context) {
            if (walk.guard.enter(element)) {
                parseLineElements(children(element), element, walk);
                walk.guard.leave();
            }
        } else if (*elementRole == AXRoles::group) {
            const std::optional<AXUIElement> text = firstDescendant(element, AXRoles::staticText);
            if (!text)
                return;
            const AXValueAndRole read = valueAndRole(*text);
            appendPart(*text, read.role, read.value, QString(), textType, walk.parts);
        } else if (*elementRole == AXRoles::staticText) {
            const AXValueAndRole read = valueAndRole(element);
            appendPart(element, read.role, read.value, context ? QString() : read.value, textType, walk.parts);
        } else if (*elementRole == AXRoles::image) {
            appendImage(element, *elementRole, context.has_value(), walk.parts);
        }
    }
}

void AXContentParserSlack::appendImage(const AXUIElement &image, const QString &imageRole, bool hasContext,
                                       QList<TextPart> &textParts) const {
    const bool isEmoji = domClassList(image).value_or(QStringList()).contains(QStringLiteral("emoji"));
    if (const std::optional<QString> shortcode = isEmoji ? emojiShortcode(image) : std::nullopt) {
        appendPart(image, imageRole, QString(), QString(), TextPartType::inline_, textParts);
        if (!hasContext)
            textParts.last().replaceTextBeforeSeparator(emojiForShortcode(*shortcode).value_or(*shortcode));
        return;
    }
    const AXValueAndRole read = valueAndRole(image);
    appendPart(image, read.role, read.value, read.value, TextPartType::placeholder, textParts);
}

void AXContentParserSlack::parseList(const AXUIElement &list, const AXUIElement &root, Walk &walk) const {
    for (const AXUIElement &item : children(list)) {
        std::vector<AXUIElement> content = children(item);
        if (!content.empty()) {
            const AXUIElement marker = content.front();
            const std::optional<QString> markerRole = role(marker);
            for (const AXUIElement &glyph : children(marker)) {
                QString shown = stringValue(glyph);
                if (shown == listMarkerGlyph)
                    shown = bullet;
                appendPart(marker, markerRole, shown, QString(), TextPartType::inline_, walk.parts);
            }
            content.erase(content.begin());
        }
        // An item that holds only its marker ends the list.
        if (content.empty())
            return;
        parseTextLine(content, root, walk);
    }
}

std::optional<TextPartType> AXContentParserSlack::blockType(const AXUIElement &, const AXUIElement &lineGroup) const {
    // Unlike the note editor, inline code is checked like any text.
    return detail::isCodeOrQuoteLine(lineGroup) ? std::optional(TextPartType::block) : std::nullopt;
}

void AXContentParserSlack::appendPart(const AXUIElement &element, const std::optional<QString> &elementRole,
                                      const QString &elementText, const QString &includedText, TextPartType type,
                                      QList<TextPart> &textParts) const {
    textParts.append(TextPart(element, elementText, includedText, elementRangeEnd(textParts), parsedRangeEnd(textParts),
                              elementRole, type, textPartSeparators()));
}

}  // namespace ContentParser
