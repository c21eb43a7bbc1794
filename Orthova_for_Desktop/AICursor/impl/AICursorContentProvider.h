#pragma once

#include "Orthova_for_Desktop/Seams/AICursor.h"
#include "Orthova_for_Desktop/Seams/DetectedPaste.h"
#include "Platform/Accessibility/TextRange.h"

#include <optional>

namespace Orthova {

class AICursorAnchor;

// One kind of offer the AI cursor pill can make. Main actor.
class AICursorContentProvider {
public:
    virtual ~AICursorContentProvider() = default;

    // Which offer, and which content view shows it.
    virtual AICursorProviderKind id() const = 0;
    // The offer lifecycle's visible flag.
    virtual bool isVisible() const = 0;
    // What positions the pill for this offer.
    virtual AICursorAnchor &anchor() const = 0;
    // The text the offer is about, in the focused element's UTF-16 units.
    virtual std::optional<Platform::TextRange> sessionRange() const = 0;
    // The provider became, or stopped being, the active one.
    virtual void activate() = 0;
    virtual void deactivate() = 0;
    // The pill's primary action; true when something was opened.
    virtual bool onTap() = 0;
    // The secondary action (more tools); true when something was opened.
    virtual bool open() = 0;
};

// An offer about a paste.
class PasteAnchoredContentProvider : public AICursorContentProvider {
public:
    // The session's paste as held, stale or not; nothing when it holds none.
    virtual std::optional<DetectedPaste> pendingPaste() const = 0;
};

}  // namespace Orthova
