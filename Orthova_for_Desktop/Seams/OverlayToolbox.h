#pragma once

#include "Platform/Published/Published.h"
#include "Platform/ServiceSlots/ServiceSlot.h"

#include <QObject>
#include <QRectF>
#include <QSizeF>

#include <memory>
#include <optional>

namespace Orthova {

// The AI tools panel on the screen overlay: whether it is open, the frame it holds on the
// active overlay screen (top-down) and the size last asked for. Main actor.
class OverlayToolbox : public QObject, public Platform::SharedService<OverlayToolbox> {
public:
    ~OverlayToolbox() override = default;

    // Closed, and no click absorbed, until the toolbox is installed; its operations do nothing.
    static std::shared_ptr<OverlayToolbox> makeStandIn();

    Platform::Published<bool> isOpen{false};
    // Fixed on opening, changed only by a resize; none while closed.
    Platform::Published<std::optional<QRectF>> frozenFrame{std::nullopt};
    Platform::Published<QSizeF> size{QSizeF()};
    // The AI cursor's pill as its view last measured it; empty when unknown.
    QSizeF latestPillSize;
    QRectF latestPillFrame;

    // The event timestamp of the last click the toolbox took for itself; 0 before any.
    virtual double lastAbsorbedClickTimestamp() const = 0;

    // Opens next to the pill; callers read isOpen to learn whether it did.
    virtual void open(QSizeF size) = 0;
    // Resizes the open panel and places it again; opens it when it has no frame.
    virtual void resize(QSizeF size) = 0;
    // Closes and clears the proposal card's AI-tool content.
    virtual void dismiss() = 0;
    // Closes and forgets the pill, leaving the proposal card alone.
    virtual void hide() = 0;
};

}  // namespace Orthova
