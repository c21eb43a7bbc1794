#pragma once

#include <QString>
#include <QStringList>

#include <optional>

namespace Platform {

// What an element's role in the design depends on, as AT-SPI describes the element.
struct AtSpiRoleFacts {
    int role = 0;                 // AtspiRole
    bool multiLine = false;       // MULTI_LINE state
    bool editable = false;        // EDITABLE state
    bool parentEditable = false;  // the parent has the EDITABLE state
    QStringList xmlRoles;         // object attribute "xml-roles", split at white space
    int parentRole = 0;           // the parent's AtspiRole, read for EDITABLE elements
};

// The role the design names the element by ("AXTextArea", "AXGroup", "AXUnknown", ...).
QString axRole(const AtSpiRoleFacts &facts);
// Its subrole: "AXSecureTextField" for passwords, "AXSearchField" for search boxes.
std::optional<QString> axSubrole(const AtSpiRoleFacts &facts);
// Whether the role is one of a window (frame, window, dialog).
bool isWindowRole(int role);

}  // namespace Platform
