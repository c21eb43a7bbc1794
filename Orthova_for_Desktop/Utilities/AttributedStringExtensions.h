#pragma once

#include <QString>

class QTextDocument;

namespace Orthova {

// The whole styled text as an HTML document. Qt's export cannot fail, so unlike a
// serialisation that can, there is no failure to report.
QString html(const QTextDocument &document);

}  // namespace Orthova
