#include "Orthova_for_Desktop/WebWindows/impl/EditorTextConversion.h"

#include "Orthova_for_Desktop/Utilities/AttributedStringExtensions.h"

#include <QTextDocument>

namespace Orthova {

QString editorHtmlFromPlainText(const QString &text) {
    QString html = text.toHtmlEscaped();
    html.replace(u'\'', QStringLiteral("&#39;"));
    html.remove(u'\r');
    html.replace(u'\n', QStringLiteral("<br>"));
    return html;
}

QString editorHtmlFromHtml(const QString &html) {
    QTextDocument document;
    document.setHtml(html);
    return Orthova::html(document);
}

QString plainTextFromHtml(const QString &html) {
    QTextDocument document;
    document.setHtml(html);
    return document.toPlainText();
}

}  // namespace Orthova
