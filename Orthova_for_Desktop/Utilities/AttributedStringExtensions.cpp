#include "Orthova_for_Desktop/Utilities/AttributedStringExtensions.h"

#include <QTextDocument>

namespace Orthova {

QString html(const QTextDocument &document) { return document.toHtml(); }

}  // namespace Orthova
