#pragma once

#include "ContentParser/AXContentParser.h"

#include <QList>
#include <QStringList>

#include <optional>
#include <utility>
#include <vector>

namespace ContentParser {

// The parser of the chat applications' message composers: one part per piece of visible
// text, laid end to end, the last part of each line a block. Code and quotation lines keep
// their element text out of the checked text, list markers are not checked, emoji images are
// checked as their emoji (or shortcode), other images are placeholders. Holds no state
// between parses.
class AXContentParserSlack : public AXContentParser {
public:
    explicit AXContentParserSlack(TextPartSeparators separators);

    ParsedTree parse(const Platform::AXUIElement &element, const QString &appIdentifier,
                     const Platform::CancellationToken &token = {}) override;
    // The parts so far followed by the composer's; unchanged when the element is no text area.
    QList<TextPart> parseTree(const Platform::AXUIElement &element, const QString &appIdentifier,
                              QList<TextPart> existingTextParts) const;
    // Block inside a code block or quotation line, else nothing.
    std::optional<TextPartType> blockType(const Platform::AXUIElement &element,
                                          const Platform::AXUIElement &lineGroup) const;
    // The shortcode an emoji image's description names (":thumbs_up::skin-tone-3:"); nothing
    // for an element without the "emoji" class or description, or with an empty name.
    std::optional<QString> emojiShortcode(const Platform::AXUIElement &element) const;
    // The skin-tone shortcode the description's words name, the multi-tone form for several;
    // nothing for none.
    std::optional<QString> skinToneShortcode(const QString &description) const;

    const QStringList &supportedRoles() const { return m_supportedRoles; }
    const QStringList &stopwords() const { return m_stopwords; }
    // Description words → skin-tone shortcode, in the order they are tried.
    const QList<std::pair<QString, QString>> &skinToneShortcodes() const { return m_skinToneShortcodes; }

private:
    struct Walk;
    void parseTextLine(const std::vector<Platform::AXUIElement> &elements, const Platform::AXUIElement &lineGroup,
                       Walk &walk) const;
    void parseLineElements(const std::vector<Platform::AXUIElement> &elements, const Platform::AXUIElement &lineGroup,
                           Walk &walk) const;
    void parseList(const Platform::AXUIElement &list, const Platform::AXUIElement &root, Walk &walk) const;
    void appendImage(const Platform::AXUIElement &image, const QString &imageRole, bool hasContext,
                     QList<TextPart> &textParts) const;
    void appendPart(const Platform::AXUIElement &element, const std::optional<QString> &role,
                    const QString &elementText, const QString &includedText, TextPartType type,
                    QList<TextPart> &textParts) const;

    QStringList m_supportedRoles;
    QStringList m_stopwords;
    QList<std::pair<QString, QString>> m_skinToneShortcodes;
};

}  // namespace ContentParser
