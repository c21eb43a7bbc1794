#include "Orthova_for_Desktop/Utilities/AttributedStringExtensions.h"

#include <QTextDocument>

QString html(const QTextDocument &document) {
    return document.toHtml();
}
