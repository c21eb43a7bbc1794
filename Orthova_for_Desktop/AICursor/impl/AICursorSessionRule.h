#pragma once

#include "Orthova_for_Desktop/Seams/AICursor.h"
#include "Platform/Accessibility/TextRange.h"

#include <QList>

#include <optional>

namespace Orthova {

// Which AI cursor offer is active, from the offers' facts and the decision applied before.
struct AICursorSessionRule {
    // What one offer says of itself.
    struct ProviderFact {
        AICursorProviderKind id;
        bool isVisible = false;
        // The text range the offer is about.
        std::optional<Platform::TextRange> sessionRange;
    };

    struct Decision {
        // Nothing: no offer is active.
        std::optional<AICursorProviderKind> activeID;
        // The range the active offer's session was locked to.
        std::optional<Platform::TextRange> lockedRange;
        // The offer is kept although none is visible.
        bool isHold = false;

        bool operator==(const Decision &) const = default;
    };

    // The first visible offer in list (priority) order wins, but the current one stays while
    // its session is still about the locked range, and the default or grammar offer is held
    // while the user is still on the same text.
    static Decision decide(const QList<ProviderFact> &facts, std::optional<AICursorProviderKind> currentID,
                           const Decision &applied, std::optional<Platform::TextRange> selectionRange,
                           bool selectionSettled, bool checkingFinished);

    // Whether applying the decision shows an offer afresh: a non-hold decision for another
    // offer or another range.
    static bool isFreshShow(std::optional<AICursorProviderKind> previousID,
                            std::optional<Platform::TextRange> previousRange, const Decision &decision);
};

}  // namespace Orthova
