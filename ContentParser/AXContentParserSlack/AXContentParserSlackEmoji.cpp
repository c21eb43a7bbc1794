// The chat parser's reading of emoji images: description → shortcode, skin tones included.
#include "AccessibilityExtensions/AXUIElementAttributes.h"
#include "AccessibilityExtensions/AccessibilityLog.h"
#include "ContentParser/AXContentParserSlack/AXContentParserSlack.h"
#include "ContentParser/SupportedRoles_p.h"
#include "ContentParser/impl/ContentParserLog.h"

#include <algorithm>

using namespace Platform;
using namespace AccessibilityExtensions;

namespace ContentParser {

namespace {
const Logger &axContentParserSlackEmojiLog() { return contentParserLogger(u"AXContentParserSlack"); }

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
            axContentParserSlackEmojiLog().debug("%s > stripped prefix: %s", operationName(emojiShortcodeName),
                                                 identifier);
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
    axContentParserSlackEmojiLog().debug("%s > description: %s\n  skinTone: %s\n  identifier: %s\n  shortcode: %s",
                                         operationName(emojiShortcodeName), description, skinTone, identifier,
                                         shortcode);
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
