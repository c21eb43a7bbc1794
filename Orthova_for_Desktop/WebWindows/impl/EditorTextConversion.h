#pragma once

#include <QString>

namespace Orthova {

// Plain text as editor HTML: the five markup characters escaped, carriage returns dropped, each
// line feed a "<br>".
QString editorHtmlFromPlainText(const QString &text);
// HTML parsed and written out again, as the editor receives a styled document.
QString editorHtmlFromHtml(const QString &html);
// The characters of an HTML text, one line feed per line or paragraph break.
QString plainTextFromHtml(const QString &html);

}  // namespace Orthova
