#include "Platform/Accessibility/AtSpi/AtSpiRoleMapping.h"

#include <atspi/atspi-constants.h>

#include <QHash>

namespace Platform {

namespace {
// Roles that map one to one; the rest are decided in axRole().
const QHash<int, QString> &plainRoles() {
    static const QHash<int, QString> roles = {
        {ATSPI_ROLE_APPLICATION, QStringLiteral("AXApplication")},
        {ATSPI_ROLE_FRAME, QStringLiteral("AXWindow")},
        {ATSPI_ROLE_WINDOW, QStringLiteral("AXWindow")},
        {ATSPI_ROLE_DIALOG, QStringLiteral("AXWindow")},
        {ATSPI_ROLE_DOCUMENT_WEB, QStringLiteral("AXWebArea")},
        {ATSPI_ROLE_STATIC, QStringLiteral("AXStaticText")},
        {ATSPI_ROLE_LABEL, QStringLiteral("AXStaticText")},
        {ATSPI_ROLE_SECTION, QStringLiteral("AXGroup")},
        {ATSPI_ROLE_PANEL, QStringLiteral("AXGroup")},
        {ATSPI_ROLE_PARAGRAPH, QStringLiteral("AXGroup")},
        {ATSPI_ROLE_FILLER, QStringLiteral("AXGroup")},
        {ATSPI_ROLE_BLOCK_QUOTE, QStringLiteral("AXGroup")},
        {ATSPI_ROLE_FORM, QStringLiteral("AXGroup")},
        {ATSPI_ROLE_LIST_ITEM, QStringLiteral("AXGroup")},
        {ATSPI_ROLE_SCROLL_PANE, QStringLiteral("AXScrollArea")},
        {ATSPI_ROLE_SPLIT_PANE, QStringLiteral("AXSplitGroup")},
        {ATSPI_ROLE_SEPARATOR, QStringLiteral("AXSplitter")},
        {ATSPI_ROLE_TABLE, QStringLiteral("AXTable")},
        {ATSPI_ROLE_TABLE_ROW, QStringLiteral("AXRow")},
        {ATSPI_ROLE_TABLE_CELL, QStringLiteral("AXCell")},
        {ATSPI_ROLE_LIST, QStringLiteral("AXList")},
        {ATSPI_ROLE_LINK, QStringLiteral("AXLink")},
        {ATSPI_ROLE_HEADING, QStringLiteral("AXHeading")},
        {ATSPI_ROLE_IMAGE, QStringLiteral("AXImage")},
        {ATSPI_ROLE_TOOL_BAR, QStringLiteral("AXToolbar")},
        {ATSPI_ROLE_PUSH_BUTTON, QStringLiteral("AXButton")},
        {ATSPI_ROLE_PAGE, QStringLiteral("AXPage")},
    };
    return roles;
}

bool isEntry(int role) {
    return role == ATSPI_ROLE_TEXT || role == ATSPI_ROLE_ENTRY || role == ATSPI_ROLE_PASSWORD_TEXT ||
           role == ATSPI_ROLE_DOCUMENT_TEXT;
}
}  // namespace

bool isWindowRole(int role) {
    return role == ATSPI_ROLE_FRAME || role == ATSPI_ROLE_WINDOW || role == ATSPI_ROLE_DIALOG;
}

QString axRole(const AtSpiRoleFacts &facts) {
    // A web editing root: editable content under content that is not.
    if (facts.editable && !facts.parentEditable && !isEntry(facts.role) && facts.role != ATSPI_ROLE_DOCUMENT_WEB)
        return QStringLiteral("AXTextArea");
    // An office document's paragraph holds its own text and takes the focus (LibreOffice): the
    // document above it has no text of its own.
    if (facts.editable && facts.role == ATSPI_ROLE_PARAGRAPH && facts.parentRole == ATSPI_ROLE_DOCUMENT_TEXT)
        return QStringLiteral("AXTextArea");
    if (isEntry(facts.role)) {
        const bool area =
            facts.role == ATSPI_ROLE_DOCUMENT_TEXT || (facts.role != ATSPI_ROLE_PASSWORD_TEXT && facts.multiLine);
        return area ? QStringLiteral("AXTextArea") : QStringLiteral("AXTextField");
    }
    return plainRoles().value(facts.role, QStringLiteral("AXUnknown"));
}

std::optional<QString> axSubrole(const AtSpiRoleFacts &facts) {
    if (facts.role == ATSPI_ROLE_PASSWORD_TEXT)
        return QStringLiteral("AXSecureTextField");
    if (facts.xmlRoles.contains(QStringLiteral("searchbox")) && axRole(facts) == u"AXTextField")
        return QStringLiteral("AXSearchField");
    return std::nullopt;
}

}  // namespace Platform
