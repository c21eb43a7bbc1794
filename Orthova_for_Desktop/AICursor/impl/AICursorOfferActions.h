#pragma once

#include "Orthova_for_Desktop/AICursor/impl/AICursorCore.h"
#include "Orthova_for_Desktop/AICursor/impl/OfferSnapshot.h"
#include "Platform/Accessibility/TextRange.h"

#include <QString>

#include <optional>

namespace Orthova {

// What the selection offers share: their snapshot of the selection and the locked selection
// they act on.
struct AICursorOfferActions {
    // The card, the selection, its issues and whether checking has finished; the rest unset.
    static OfferSnapshot selectionSnapshot();
    // The paste builders' base: the card, and the selection fields of one that does not ask.
    static OfferSnapshot pasteSnapshot();
    // The locked range mapped onto the parsed text, only while the live selection is exactly it.
    static std::optional<Platform::TextRange> lockedParsedSelection(AICursorCore &cursor);
    // The proactive offers' analytics event.
    static void trackProactiveTap(const QString &action, const QString &actionSource, const QString &tool);
};

}  // namespace Orthova
