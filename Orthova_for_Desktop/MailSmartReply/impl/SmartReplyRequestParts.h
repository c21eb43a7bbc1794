#pragma once

#include "Orthova_for_Desktop/Seams/AXMonitor.h"
#include "TNNetworking/NetworkingError.h"

#include <QString>

#include <optional>

namespace Orthova {

// The mail client whose messages get smart replies.
QString mailBundleIdentifier();
// The To field's recipients of the focused element's window; nothing without an element or
// recipients.
std::optional<QString> recipientsOf(const AXMonitor::Focus &focus);
// The English name of the interface language; nothing when the locale names no language or
// no English name is known.
std::optional<QString> interfaceLanguageName();
// The English name of the checking language's language (not of its region); its own name when
// no English one is known; nothing without a checking language.
std::optional<QString> checkingLanguageName();
// The request was cancelled (a cancelled URL load), as opposed to failing.
bool isCancelledRequest(const TNNetworking::NetworkingError &error);

}  // namespace Orthova
