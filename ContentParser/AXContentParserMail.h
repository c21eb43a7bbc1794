#pragma once

#include "ContentParser/AXContentParser.h"

#include <QStringList>

#include <optional>
#include <utility>

namespace AccessibilityExtensions {
class AXTreeWalkGuard;
}

namespace ContentParser {

// The parser of Mail's compose window. The user's text becomes main parts; quotes, the
// signature and plain-text bodies become placeholders in the tree's ignored parts. Element
// locations are indexes in the web area's text, found through its text markers. One instance
// keeps the web area of its last parse, so two parses on it must not overlap.
class AXContentParserMail : public AXContentParser {
public:
    explicit AXContentParserMail(TextPartSeparators separators);

    ParsedTree parse(const Platform::AXUIElement &element, const QString &appIdentifier,
                     const Platform::CancellationToken &token = {}) override;
    // The main parts with the subtree's appended, and the subtree's ignored parts.
    std::pair<QList<TextPart>, QList<TextPart>> parseTree(const Platform::AXUIElement &element,
                                                          const QString &appBundleID,
                                                          QList<TextPart> existingTextParts);
    // True when the role is read and the element is no quote, plain-text body or signature.
    bool shouldParse(const Platform::AXUIElement &element, const QString &role) const;

    // The To field's recipients of the element's window joined with ", "; nothing when none.
    static std::optional<QString> toFieldRecipients(const Platform::AXUIElement &element);
    static std::optional<QString> ccFieldRecipients(const Platform::AXUIElement &element);
    // Both joined with ", "; nothing when both are missing.
    static std::optional<QString> allRecipients(const Platform::AXUIElement &element);
    // True when the element's window shows Mail's header labels, compose view or sidebar.
    static bool hasMailWindowMarkers(const Platform::AXUIElement &element);

    const std::optional<Platform::AXUIElement> &webArea() const { return m_webArea; }
    const QStringList &supportedRoles() const { return m_supportedRoles; }

private:
    struct Walk;
    void walk(const Platform::AXUIElement &element, Walk &state);
    int64_t elementLocation(const Platform::AXUIElement &element) const;
    TextPart ignoredPart(const Platform::AXUIElement &element, const QList<TextPart> &mainParts) const;

    std::optional<Platform::AXUIElement> m_webArea;
    QStringList m_supportedRoles;
};

}  // namespace ContentParser
