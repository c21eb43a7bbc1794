#pragma once

#include "ContentParser/AXContentParser.h"

#include <QSet>
#include <QStringList>

#include <memory>
#include <optional>
#include <vector>

namespace ContentParser {

class IcuRegex;

// The word processor's document ("com.microsoft.Word"), one page per page group of its layout
// area. Each page has one main part, the main text area's text cleaned of table descriptions,
// table-of-contents texts and footnote numbers, and auxiliary groups for the header, text
// boxes, table cells, footnotes and the footer. Page parses grow the table descriptions, so
// one instance serves one caller at a time.
class AXContentParserMSWord : public AXContentParser {
public:
    // A page group's header, main and footer groups.
    struct PageGroup {
        std::optional<Platform::AXUIElement> headerGroup;
        std::optional<Platform::AXUIElement> mainGroup;
        std::optional<Platform::AXUIElement> footerGroup;
    };

    // `localizedDynamicFieldName` is the word the host shows in place of a dynamic field, in
    // the user's language (the "Parsing" table's "wordPageField"); it is matched literally.
    AXContentParserMSWord(TextPartSeparators separators, QString localizedDynamicFieldName);
    ~AXContentParserMSWord() override;

    // The whole document; stops with no pages once the token is cancelled.
    ParsedTree parse(const Platform::AXUIElement &element, const QString &appIdentifier,
                     const Platform::CancellationToken &token = {}) override;
    // The pages of the document holding the element, in order; none without a layout area,
    // without page groups or once the token is cancelled.
    QList<ParsedTree::Page> parseTree(const Platform::AXUIElement &element,
                                      const Platform::CancellationToken &token = {});
    // One page group. Its main part's parsed range continues from `previous`; `textValue`
    // replaces the main text area's value; `type` fixes the main part's type (else inline with
    // a shared character range, block without).
    ParsedTree::Page parseSingle(const Platform::AXUIElement &element, const std::optional<ParsedTree::Page> &previous,
                                 const std::optional<QString> &textValue, std::optional<TextPartType> type) override;

    // The page group's candidate groups (AXGroup children holding a text area) as header, main
    // and footer: one or two give only a main group (the first), three or more the first, the
    // second and the last.
    static PageGroup headerMainFooterFromPageGroup(const Platform::AXUIElement &pageGroup);
    // The element itself or its nearest ancestor whose parent is the layout area.
    static std::optional<Platform::AXUIElement> pageGroup(const Platform::AXUIElement &containing);

    // The descriptions of the tables seen since the last whole-document parse began.
    const QSet<QString> &tableDescriptions() const { return m_tableDescriptions; }
    const QString &localizedDynamicFieldName() const { return m_localizedDynamicFieldName; }

private:
    struct Footnote {
        QString numberText;
        Platform::AXUIElement textArea;
        bool isAddIn = false;  // added by our add-in: its number goes, it gets no part
    };
    // What the main group's children hold, in child order.
    struct MainGroupContents {
        std::vector<Platform::AXUIElement> tables;
        std::vector<Footnote> footnotes;
        std::vector<Platform::AXUIElement> textBoxes;
        QStringList stripTexts;  // table-of-contents texts, each removed once
    };
    std::optional<Footnote> parseFootnote(const Platform::AXUIElement &child, const QString &role) const;
    std::optional<QString> parseTableOfContents(const Platform::AXUIElement &child, const QString &role) const;
    QList<TextPart> parseTable(const Platform::AXUIElement &table) const;
    void addTableDescriptions(const std::vector<Platform::AXUIElement> &tables);
    void removeTableDescriptions(TextPart &part) const;
    void removeStripTexts(const QStringList &stripTexts, TextPart &part) const;
    void removeFootnotes(const QStringList &footnotesNumbers, TextPart &part) const;
    std::optional<TextPart> parseHeaderFooter(const Platform::AXUIElement &group) const;
    TextPart auxiliaryPart(const Platform::AXUIElement &textArea, bool useAbsoluteBoundsSelectionRange) const;

    QSet<QString> m_tableDescriptions;
    QString m_localizedDynamicFieldName;
    std::unique_ptr<IcuRegex> m_footnoteRegex;
    std::unique_ptr<IcuRegex> m_dynamicNumberedFieldRegex;
};

}  // namespace ContentParser
