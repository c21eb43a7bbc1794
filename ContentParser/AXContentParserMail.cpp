#include "ContentParser/AXContentParserMail.h"

#include "AccessibilityExtensions/AXAttributeKinds.h"
#include "AccessibilityExtensions/AXAttributes.h"
#include "AccessibilityExtensions/AXRoles.h"
#include "AccessibilityExtensions/AXTreeWalkGuard.h"
#include "AccessibilityExtensions/AXUIElementAttributes.h"
#include "AccessibilityExtensions/AXUIElementTextMarkers.h"
#include "AccessibilityExtensions/AXUIElementTextRanges.h"
#include "AccessibilityExtensions/AXUIElementTree.h"
#include "AccessibilityExtensions/AccessibilityLog.h"
#include "ContentParser/SupportedRoles_p.h"
#include "ContentParser/impl/ContentParserLog.h"

#include <QRectF>

#include <algorithm>
#include <cmath>

using namespace Platform;
using namespace AccessibilityExtensions;

namespace ContentParser {

namespace {
const Logger &axContentParserMailLog() { return contentParserLogger(u"AXContentParserMail"); }

// Mail's header labels, compose view and sidebar; "lablel_to" is Mail's own spelling.
const QStringList windowMarkers{QStringLiteral("label_cc"),
                                QStringLiteral("lablel_to"),
                                QStringLiteral("label_subject"),
                                QStringLiteral("label_from"),
                                QStringLiteral("ComposeViewControllerWK2"),
                                QStringLiteral("MBSidebar")};

// Whether two neighbours share a line: the smaller height exceeds the distance between their
// top edges or between their bottom edges.
bool onSameLine(const AXUIElement &first, const AXUIElement &next) {
    const QRectF a = frame(first).value_or(QRectF());
    const QRectF b = frame(next).value_or(QRectF());
    const double height = std::min(a.height(), b.height());
    return height > std::abs(a.top() - b.top()) || height > std::abs(a.bottom() - b.bottom());
}

// Whether the next element's first character starts more than a point after the first's last.
bool hasGap(const AXUIElement &first, const QString &firstValue, const AXUIElement &next) {
    const QRectF last = bounds(first, TextRange{firstValue.size() - 1, 1}).value_or(QRectF());
    const QRectF start = bounds(next, TextRange{0, 1}).value_or(QRectF());
    return start.left() > last.right() + 1.0;
}

std::optional<QString> fieldRecipients(const AXUIElement &element, const QString &fieldIdentifier) {
    const std::optional<AXUIElement> owner = window(element);
    if (!owner)
        return std::nullopt;
    const auto field = firstDescendant(
        *owner,
        [&fieldIdentifier](const AXUIElement &candidate) {
            return identifierComponents(candidate).value_or(QStringList()).contains(fieldIdentifier);
        },
        0, 2);
    if (!field)
        return std::nullopt;
    QStringList recipients;
    for (const AXUIElement &token : children(field->element))
        if (const std::optional<QString> address = value(token))
            recipients.append(*address);
    const QString joined = recipients.join(QStringLiteral(", "));
    return joined.isEmpty() ? std::nullopt : std::optional(joined);
}

QStringList identifierWords(const std::vector<AXUIElement> &elements) {
    QStringList words;
    for (const AXUIElement &element : elements)
        words += identifierComponents(element).value_or(QStringList());
    return words;
}
}  // namespace

struct AXContentParserMail::Walk {
    QList<TextPart> main;
    QList<TextPart> ignored;
    AXTreeWalkGuard guard{"parseTree(of:appBundleID:existingTextParts:)"};
};

AXContentParserMail::AXContentParserMail(TextPartSeparators separators)
    : AXContentParser(std::move(separators)), m_supportedRoles(detail::generalSupportedRoles()) {}

ParsedTree AXContentParserMail::parse(const AXUIElement &element, const QString &appIdentifier,
                                      const CancellationToken &) {
    m_webArea = closestAncestor(element, AXRoles::webArea);
    auto [main, ignored] = parseTree(element, appIdentifier, {});
    return ParsedTree(std::move(main), {}, std::move(ignored));
}

std::pair<QList<TextPart>, QList<TextPart>> AXContentParserMail::parseTree(const AXUIElement &element, const QString &,
                                                                           QList<TextPart> existingTextParts) {
    Walk state;
    state.main = std::move(existingTextParts);
    walk(element, state);
    return {std::move(state.main), std::move(state.ignored)};
}

void AXContentParserMail::walk(const AXUIElement &element, Walk &state) {
    if (!m_webArea)
        axContentParserMailLog().info("%s > web area is nil > probably checking subject field",
                                      operationName("parseTree(of:appBundleID:existingTextParts:)"));
    if (!state.guard.enter(element))
        return;
    const std::vector<AXUIElement> below = children(element);
    const TextPartSeparators &separators = textPartSeparators();
    for (std::size_t index = 0; index < below.size(); ++index) {
        const AXUIElement &child = below[index];
        const std::optional<QString> childRole = role(child);
        if (!childRole || !shouldParse(element, *childRole)) {
            state.ignored.append(ignoredPart(child, state.main));
            continue;
        }
        const AXValueAndChildren read = valueAndChildren(child);
        if (childRole == AXRoles::staticText || childRole == AXRoles::link) {
            TextPartType type = TextPartType::block;
            if (index + 1 < below.size() && onSameLine(child, below[index + 1]))
                type = hasGap(child, read.value, below[index + 1]) ? TextPartType::inlineBlock : TextPartType::inline_;
            // A link shows its first child's text.
            const AXUIElement target =
                childRole == AXRoles::link && !read.children.empty() ? read.children.front() : child;
            if (shouldParse(target, *childRole)) {
                const AXValueAndRole shown = valueAndRole(target);
                state.main.append(TextPart(target, shown.value, std::nullopt, elementLocation(target),
                                           parsedRangeEnd(state.main), shown.role, type, separators));
            } else {
                state.ignored.append(ignoredPart(child, state.main));
            }
        } else if (childRole == AXRoles::group && !read.children.empty()) {
            walk(child, state);
        } else if (childRole == AXRoles::group && read.value.isEmpty()) {
            state.main.append(TextPart(child, QString(), std::nullopt, elementLocation(child),
                                       parsedRangeEnd(state.main), childRole, TextPartType::block, separators));
        } else if (childRole == AXRoles::list) {
            for (const AXUIElement &item : read.children)
                walk(item, state);
        } else if (childRole == AXRoles::image) {
            state.main.append(TextPart(child, read.value, std::nullopt, elementLocation(child),
                                       parsedRangeEnd(state.main), childRole, TextPartType::block, separators));
        } else {
            axContentParserMailLog().error("Unknown element with role: %{public}s", *childRole);
        }
    }
    state.guard.leave();
}

bool AXContentParserMail::shouldParse(const AXUIElement &element, const QString &role) const {
    if (!m_supportedRoles.contains(role))
        return false;
    const QHash<QString, AXAttributeValue> markers = attributeValues(
        element, {AXAttributes::blockQuoteLevel, AXAttributes::domClassList, AXAttributes::domIdentifier});
    if (AXAttributeKind<int64_t>::cast(markers.value(AXAttributes::blockQuoteLevel)).value_or(0) > 0)
        return false;
    if (AXAttributeKind<QStringList>::cast(markers.value(AXAttributes::domClassList))
            .value_or(QStringList())
            .contains(QStringLiteral("ApplePlainTextBody")))
        return false;
    return AXAttributeKind<QString>::cast(markers.value(AXAttributes::domIdentifier)) !=
           QStringLiteral("AppleMailSignature");
}

int64_t AXContentParserMail::elementLocation(const AXUIElement &element) const {
    if (!m_webArea)
        return 0;
    const std::optional<AXTextMarkerRange> markers = textMarkerRange(*m_webArea, element);
    const std::optional<TextRange> range = markers ? rangeForTextMarkerRange(*m_webArea, *markers) : std::nullopt;
    return range ? range->location : 0;
}

TextPart AXContentParserMail::ignoredPart(const AXUIElement &element, const QList<TextPart> &mainParts) const {
    const AXValueAndRole read = valueAndRole(element);
    return TextPart(element, read.value, std::nullopt, elementLocation(element), parsedRangeEnd(mainParts), read.role,
                    TextPartType::placeholder, textPartSeparators());
}

std::optional<QString> AXContentParserMail::toFieldRecipients(const AXUIElement &element) {
    return fieldRecipients(element, QStringLiteral("Mail.toField"));
}

std::optional<QString> AXContentParserMail::ccFieldRecipients(const AXUIElement &element) {
    return fieldRecipients(element, QStringLiteral("Mail.ccField"));
}

std::optional<QString> AXContentParserMail::allRecipients(const AXUIElement &element) {
    QStringList found;
    for (const std::optional<QString> &recipients : {toFieldRecipients(element), ccFieldRecipients(element)})
        if (recipients && !recipients->isEmpty())
            found.append(*recipients);
    return found.isEmpty() ? std::nullopt : std::optional(found.join(QStringLiteral(", ")));
}

bool AXContentParserMail::hasMailWindowMarkers(const AXUIElement &element) {
    const std::optional<AXUIElement> owner = window(element);
    if (!owner)
        return false;
    const std::vector<AXUIElement> windowChildren = children(*owner);
    QStringList words = identifierWords(windowChildren);
    if (words.isEmpty())
        for (const AXUIElement &child : windowChildren)
            words += identifierWords(children(child));
    return std::ranges::any_of(words, [](const QString &word) { return windowMarkers.contains(word); });
}

}  // namespace ContentParser
