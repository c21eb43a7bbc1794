#pragma once

#include "Platform/Accessibility/AXUIElement.h"

#include <QRectF>
#include <QString>

#include <optional>

namespace Orthova {

// Reads the frame that bounds the visible text of a focused field: its visible container's.
// Finding the container walks the host's tree request by request while its frame is one
// request, so the container is sought again only for another element or when its frame can no
// longer be read (the host may have rebuilt that part of its tree). Main actor.
class VisibleFrameReader {
public:
    // Nothing when the container or its frame cannot be read.
    std::optional<QRectF> read(const Platform::AXUIElement &element, const QString &bundleID);

private:
    std::optional<Platform::AXUIElement> m_element;
    std::optional<Platform::AXUIElement> m_container;
};

}  // namespace Orthova
