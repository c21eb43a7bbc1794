#include "Platform/OverlayWindows/Simulated/SimulatedOverlaySurface.h"

#include <QWidget>

#include <algorithm>

namespace Platform {

void SimulatedOverlaySurface::makeOverlay(QWidget &widget) {
    // The flags an overlay needs anywhere, so that the widget behaves as one when shown.
    widget.setWindowFlags(Qt::FramelessWindowHint | Qt::Tool | Qt::WindowStaysOnTopHint | Qt::WindowDoesNotAcceptFocus);
    widget.setAttribute(Qt::WA_TranslucentBackground);
    widget.setAttribute(Qt::WA_ShowWithoutActivating);
    m_overlays.append(&widget);
}

void SimulatedOverlaySurface::makeFloating(QWidget &window, bool allowsFocus) {
    Qt::WindowFlags flags = Qt::Tool | Qt::FramelessWindowHint | Qt::WindowStaysOnTopHint;
    if (!allowsFocus)
        flags |= Qt::WindowDoesNotAcceptFocus;
    window.setWindowFlags(flags);
    window.setAttribute(Qt::WA_ShowWithoutActivating);
}

bool SimulatedOverlaySurface::isOverlay(const QWidget &widget) const {
    return std::any_of(m_overlays.begin(), m_overlays.end(),
                       [&](const QPointer<QWidget> &overlay) { return overlay == &widget; });
}

std::optional<QRegion> SimulatedOverlaySurface::inputRegion(const QWindow &window) const {
    const auto found = m_input.constFind(&window);
    return found == m_input.constEnd() ? std::nullopt : std::optional(*found);
}

std::optional<std::optional<QRegion>> SimulatedOverlaySurface::boundingRegion(const QWindow &window) const {
    const auto found = m_bounding.constFind(&window);
    // Spelled out: std::optional(*found) would copy the inner optional, and an unset region
    // would read as one set to nothing.
    if (found == m_bounding.constEnd())
        return std::nullopt;
    return std::optional<std::optional<QRegion>>(*found);
}

}  // namespace Platform
