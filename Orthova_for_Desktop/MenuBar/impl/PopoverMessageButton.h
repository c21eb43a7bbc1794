#pragma once

#include "Orthova_for_Desktop/MenuBar/PopoverSlots.h"
#include "Orthova_for_Desktop/UIKit/ButtonStyle.h"

#include <QString>

namespace Orthova {

// The message card's button: its label, its style and what it does.
QString messageButtonLabel(MessageButtonKind kind);
ButtonStyle messageButtonStyle(MessageButtonKind kind);
// Manage sessions opens the account settings page and records "opened_account"; retry signs
// out and opens the login page; the custom-server warning's button opens the advanced settings.
void runMessageButton(MessageButtonKind kind);

}  // namespace Orthova
