#include "ContentParser/ParsedTree.h"

#include "AccessibilityExtensions/AccessibilityLog.h"
#include "ContentParser/impl/ContentParserLog.h"

#include <limits>

using namespace Platform;
using AccessibilityExtensions::operationName;

namespace ContentParser {

namespace {
constexpr int64_t notFound = std::numeric_limits<int64_t>::max();
}  // namespace

ParsedTree::ParsedTree() : ParsedTree({}, {}, {}) {}

ParsedTree::ParsedTree(QList<TextPart> main, QList<QList<TextPart>> auxiliaries, QList<TextPart> ignored)
    : ParsedTree(QList<Page>{Page{.main = std::move(main), .auxiliaries = std::move(auxiliaries)}}) {
    m_ignored = std::move(ignored);
}

ParsedTree::ParsedTree(QList<Page> pages) : m_pages(recalculateParsedRanges(std::move(pages))) {
    for (const Page &page : std::as_const(m_pages)) {
        m_main += page.main;
        m_auxiliaries += page.auxiliaries;
    }
    m_all.append(m_main);
    m_all += m_auxiliaries;
    for (const QList<TextPart> &group : std::as_const(m_all))
        m_allTextParts += group;
    for (const TextPart &part : std::as_const(m_allTextParts))
        m_text += part.parsedText();
}

QList<ParsedTree::Page> ParsedTree::recalculateParsedRanges(QList<Page> pages) {
    if (pages.isEmpty())
        return pages;
    int64_t offset = 0;
    if (!pages.last().main.isEmpty()) {
        const TextRange last = pages.last().main.last().parsedRange();
        if (last.location == notFound)
            contentParserLogger(u"ParsedTree")
                .error("❌ %s > aux range location not found: %{public}s", operationName("recalculateParsedRanges(_:)"),
                       last.description());
        else
            offset = last.location + last.length;
    }
    for (Page &page : pages)
        for (QList<TextPart> &group : page.auxiliaries)
            for (TextPart &part : group) {
                part.setParsedRange(TextRange{offset, part.parsedRange().length});
                offset += part.parsedRange().length;
            }
    return pages;
}

QString ParsedTree::Page::description() const {
    QString text = QStringLiteral(" ├ Main:\n");
    QStringList lines;
    for (qsizetype index = 0; index < main.size(); ++index)
        lines.append((index + 1 == main.size() ? QStringLiteral(" │ └ ") : QStringLiteral(" │ ├ ")) +
                     main[index].description());
    text += lines.join(QLatin1Char('\n')) + QLatin1Char('\n');
    for (qsizetype group = 0; group < auxiliaries.size(); ++group) {
        const bool lastGroup = group + 1 == auxiliaries.size();
        text += (lastGroup ? QStringLiteral(" └ Aux ") : QStringLiteral(" ├ Aux ")) + QString::number(group) +
                QStringLiteral(":\n");
        const QList<TextPart> &parts = auxiliaries[group];
        for (qsizetype index = 0; index < parts.size(); ++index)
            text += (lastGroup ? QStringLiteral("   ") : QStringLiteral(" │ ")) +
                    (index + 1 == parts.size() ? QStringLiteral("└ ") : QStringLiteral("├ ")) +
                    parts[index].description() + QLatin1Char('\n');
    }
    return text;
}

QString ParsedTree::description() const {
    QString text;
    for (qsizetype index = 0; index < m_pages.size(); ++index)
        text += QStringLiteral("Page %1:\n").arg(index) + m_pages[index].description() + QLatin1Char('\n');
    return text;
}

}  // namespace ContentParser
