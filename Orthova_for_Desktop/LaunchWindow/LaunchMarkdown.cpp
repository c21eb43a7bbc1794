#include "Orthova_for_Desktop/LaunchWindow/LaunchMarkdown.h"

#include <QTextDocument>
#include <QTextDocumentFragment>

namespace Orthova {

Platform::Result<QString> launchMarkdownAsRichText(const QString &markdown) {
    QTextDocument document;
    document.setMarkdown(markdown, QTextDocument::MarkdownDialectCommonMark);
    return QTextDocumentFragment(&document).toHtml();
}

LaunchMarkdownText LaunchMarkdownText::from(const QString &markdown, const MarkdownParser &parse) {
    if (const Platform::Result<QString> parsed = parse(markdown))
        return {*parsed, Qt::RichText};
    return {QString(markdown).remove(QLatin1Char('*')), Qt::PlainText};
}

}  // namespace Orthova
