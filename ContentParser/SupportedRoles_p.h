#pragma once

#include <QStringList>

namespace ContentParser::detail {

// The roles the general and the Mail parser read, in their order.
inline QStringList generalSupportedRoles() {
    return {QStringLiteral("AXWebArea"),    QStringLiteral("AXTextArea"), QStringLiteral("AXTextField"),
            QStringLiteral("AXStaticText"), QStringLiteral("AXGroup"),    QStringLiteral("AXTable"),
            QStringLiteral("AXCell"),       QStringLiteral("AXRow"),      QStringLiteral("AXList"),
            QStringLiteral("AXLink"),       QStringLiteral("AXHeading"),  QStringLiteral("AXImage")};
}

}  // namespace ContentParser::detail
