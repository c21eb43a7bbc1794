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

// The roles the Outlook parser reads: the general ones without the web area.
inline QStringList outlookSupportedRoles() {
    QStringList roles = generalSupportedRoles();
    roles.removeFirst();
    return roles;
}

// The roles the rich-text editor parsers (note editor, chat composers) read: no table roles.
inline QStringList editorSupportedRoles() {
    return {QStringLiteral("AXWebArea"),    QStringLiteral("AXTextArea"), QStringLiteral("AXTextField"),
            QStringLiteral("AXStaticText"), QStringLiteral("AXGroup"),    QStringLiteral("AXList"),
            QStringLiteral("AXLink"),       QStringLiteral("AXHeading"),  QStringLiteral("AXImage")};
}

}  // namespace ContentParser::detail
