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

#include <algorithm>

using namespace Platform;
using namespace AccessibilityExtensions;

namespace ContentParser {

namespace {
const Logger &axContentParserSlackLog() { return contentParserLogger(u"AXContentParserSlack"); }

// The composer's glyph for a bullet, and what the marker part reads instead.
constexpr QChar listMarkerGlyph{0xE506};
constexpr QChar bullet{0x2022};
constexpr int slackLinkDepth = 8;

const char *const emojiShortcodeName = "emojiShortcode(for:)";

// One skin-tone name found in a description: where, how long, and its shortcode.
struct SkinToneMatch {
    qsizetype start;
    qsizetype length;
    QString shortcode;

    bool contains(qsizetype position) const { return position >= start && position < start + length; }
    bool overlaps(const SkinToneMatch &other) const { return contains(other.start) || other.contains(start); }
};

// The description without the "emoji " prefix some locales put before the name.
QString withoutEmojiPrefix(const QString &description) {
    for (const QString &prefix : {QStringLiteral("emoji "), QStringLiteral(u"émoji ")}) {
        if (description.startsWith(prefix)) {
            const QString identifier = description.mid(prefix.size());
            axContentParserSlackLog().debug("%s > stripped prefix: %s", operationName(emojiShortcodeName), identifier);
            return identifier;
        }
    }
    return description;
}

// The text with spaces and hyphens trimmed from both ends.
QString trimmedOfSpacesAndHyphens(const QString &text) {
    const auto isTrimmed = [](QChar character) { return character == u' ' || character == u'-'; };
    qsizetype start = 0;
    qsizetype end = text.size();
    while (start < end && isTrimmed(text[start]))
        ++start;
    while (end > start && isTrimmed(text[end - 1]))
        --end;
    return text.sliced(start, end - start);
}

// The decimal digits of a shortcode, in order.
QString digitsOf(const QString &shortcode) {
    QString digits;
    for (const QChar character : shortcode)
        if (character.isDigit())
            digits += character;
    return digits;
}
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

// The chat parser's reading of emoji images: description → shortcode, skin tones included.
AXContentParserSlack::AXContentParserSlack(TextPartSeparators separators)
    : AXContentParser(std::move(separators)),
      m_supportedRoles(detail::editorSupportedRoles()),
      m_stopwords{QStringLiteral("emoji"), QStringLiteral("avec couleur"), QStringLiteral("con tono"),
                  QStringLiteral("com tom")},
      m_skinToneShortcodes{
          {QStringLiteral("light skin"), QStringLiteral(":skin-tone-2:")},
          {QStringLiteral("piel claro"), QStringLiteral(":tono-de-piel-2:")},
          {QStringLiteral("medium-light skin"), QStringLiteral(":skin-tone-3:")},
          {QStringLiteral("piel medio-claro"), QStringLiteral(":tono-de-piel-3:")},
          {QStringLiteral("medium skin"), QStringLiteral(":skin-tone-4:")},
          {QStringLiteral("piel medio"), QStringLiteral(":tono-de-piel-4:")},
          {QStringLiteral("medium-dark skin"), QStringLiteral(":skin-tone-5:")},
          {QStringLiteral("piel medio-oscuro"), QStringLiteral(":tono-de-piel-5:")},
          {QStringLiteral("dark skin"), QStringLiteral(":skin-tone-6:")},
          {QStringLiteral("piel oscuro"), QStringLiteral(":tono-de-piel-6:")},
          {QStringLiteral("heller hautton"), QStringLiteral(":hautton-2:")},
          {QStringLiteral("peau claire"), QStringLiteral(":couleur-de-peau-2:")},
          {QStringLiteral("mittelheller hautton"), QStringLiteral(":hautton-3:")},
          {QStringLiteral("peau mi-claire"), QStringLiteral(":couleur-de-peau-3:")},
          {QStringLiteral("mittlerer hautton"), QStringLiteral(":hautton-4:")},
          {QStringLiteral("peau neutre"), QStringLiteral(":couleur-de-peau-4:")},
          {QStringLiteral("mitteldunkler hautton"), QStringLiteral(":hautton-5:")},
          {QStringLiteral(u"peau mi-foncée"), QStringLiteral(":couleur-de-peau-5:")},
          {QStringLiteral("dunkler hautton"), QStringLiteral(":hautton-6:")},
          {QStringLiteral("peau sombre"), QStringLiteral(":couleur-de-peau-6:")},
          {QStringLiteral("carnagione chiara"), QStringLiteral(":carnagione-2:")},
          {QStringLiteral("pele claro"), QStringLiteral(":tom-de-pele-2:")},
          {QStringLiteral("carnagione medio-chiara"), QStringLiteral(":carnagione-3:")},
          {QStringLiteral(u"pele médio a claro"), QStringLiteral(":tom-de-pele-3:")},
          {QStringLiteral("carnagione media"), QStringLiteral(":carnagione-4:")},
          {QStringLiteral(u"pele médio"), QStringLiteral(":tom-de-pele-4:")},
          {QStringLiteral("carnagione medio-scura"), QStringLiteral(":carnagione-5:")},
          {QStringLiteral(u"pele médio a escuro"), QStringLiteral(":tom-de-pele-5:")},
          {QStringLiteral("carnagione scura"), QStringLiteral(":carnagione-6:")},
          {QStringLiteral("pele escuro"), QStringLiteral(":tom-de-pele-6:")},
      } {}

std::optional<QString> AXContentParserSlack::emojiShortcode(const AXUIElement &element) const {
    if (!domClassList(element).value_or(QStringList()).contains(QStringLiteral("emoji")))
        return std::nullopt;
    const std::optional<QString> read = axDescription(element);
    if (!read)
        return std::nullopt;
    const QString description = read->trimmed().toLower();
    if (description.isEmpty())
        return std::nullopt;
    const QString skinTone = skinToneShortcode(description).value_or(QString());
    QString identifier = withoutEmojiPrefix(description);
    // Only the first stopword found cuts; the search is literal.
    for (const QString &stopword : m_stopwords) {
        if (const qsizetype found = identifier.indexOf(stopword); found >= 0) {
            identifier = trimmedOfSpacesAndHyphens(identifier.left(found));
            break;
        }
    }
    identifier.replace(QLatin1Char(' '), QLatin1Char('_'));
    const QString shortcode = QLatin1Char(':') + identifier + QLatin1Char(':') + skinTone;
    axContentParserSlackLog().debug("%s > description: %s\n  skinTone: %s\n  identifier: %s\n  shortcode: %s",
                                    operationName(emojiShortcodeName), description, skinTone, identifier, shortcode);
    return identifier.isEmpty() ? std::nullopt : std::optional(shortcode);
}

std::optional<QString> AXContentParserSlack::skinToneShortcode(const QString &description) const {
    QList<SkinToneMatch> kept;
    for (const auto &[words, shortcode] : m_skinToneShortcodes) {
        const qsizetype found = description.indexOf(words);
        if (found < 0)
            continue;
        const SkinToneMatch match{found, words.size(), shortcode};
        const auto overlapping =
            std::ranges::find_if(kept, [&match](const SkinToneMatch &other) { return other.overlaps(match); });
        if (overlapping == kept.end()) {
            kept.append(match);
        } else if (match.length > overlapping->length) {
            // The longer name wins: "medium-light skin" holds "light skin".
            const qsizetype start = overlapping->start;
            const qsizetype length = overlapping->length;
            kept.removeIf([&](const SkinToneMatch &other) { return other.start == start && other.length == length; });
            kept.append(match);
        }
    }
    std::ranges::sort(kept, {}, &SkinToneMatch::start);
    if (kept.isEmpty())
        return std::nullopt;
    if (kept.size() == 1)
        return kept.first().shortcode;
    const QString &first = kept.first().shortcode;
    if (first.size() <= 3)
        return std::nullopt;
    QString combined = first.left(first.size() - 3);
    for (const SkinToneMatch &match : kept)
        combined += QLatin1Char('-') + digitsOf(match.shortcode);
    return combined + QLatin1Char(':');
}

}  // namespace ContentParser
