#pragma once

#include "Platform/Accessibility/AXUIElement.h"

#include <QRectF>
#include <QString>

#include <optional>

namespace Orthova {

// The frame of the element's visible container, top-down screen coordinates: known, missing
// (no container element) or unreadable (a container whose frame cannot be read).
struct ContainerFrame {
    enum class Kind {
        known,
        missing,
        unreadable
    };

    Kind kind = Kind::missing;
    // For known.
    QRectF frame;

    static ContainerFrame known(QRectF frame) { return {Kind::known, frame}; }
    static ContainerFrame missing() { return {Kind::missing, {}}; }
    static ContainerFrame unreadable() { return {Kind::unreadable, {}}; }
    // The visible container of the element in that application, and its frame.
    static ContainerFrame of(const Platform::AXUIElement &element, const std::optional<QString> &bundleID);

    // Whether a caret rectangle there can be shown: a known frame must hold its origin, a
    // missing one lets it pass and an unreadable one never does.
    bool admits(const QRectF &caret) const;

    // The rectangle's log text, "missing" or "unreadable".
    QString description() const;
};

}  // namespace Orthova
