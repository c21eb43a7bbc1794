#pragma once

#include "Platform/OverlayWindows/OverlaySurface.h"

#include <QHash>
#include <QPointer>

namespace Platform {

// Overlays that only remember what was asked of them, for tests: which widgets became
// overlays and each window's last input and visible regions. clicksPassEverywhere false
// stands for XWayland's compositors; takesThePointer for a layer shell, whose overlays catch
// hover and clicks themselves; picksByBounds for GNOME Shell over native windows.
class SimulatedOverlaySurface final : public OverlaySurface {
public:
    explicit SimulatedOverlaySurface(bool compositing = true, bool clicksPassEverywhere = true,
                                     bool takesThePointer = false, bool picksByBounds = false)
        : m_compositing(compositing),
          m_clicksPassEverywhere(clicksPassEverywhere),
          m_takesThePointer(takesThePointer),
          m_picksByBounds(picksByBounds) {}

    void makeOverlay(QWidget &widget) override;
    void makeFloating(QWidget &window, bool allowsFocus) override;
    void setInputRegion(QWindow &window, const QRegion &region) override { m_input.insert(&window, region); }
    void setBoundingRegion(QWindow &window, const std::optional<QRegion> &region) override {
        m_bounding.insert(&window, region);
    }
    bool hasCompositingManager() override { return m_compositing; }
    bool letsClicksThroughEverywhere() override { return m_clicksPassEverywhere; }
    bool overlaysTakeThePointer() override { return m_takesThePointer; }
    bool picksOverlaysByBounds() override { return m_picksByBounds; }

    bool isOverlay(const QWidget &widget) const;
    // Nothing when none was set for the window.
    std::optional<QRegion> inputRegion(const QWindow &window) const;
    std::optional<std::optional<QRegion>> boundingRegion(const QWindow &window) const;

private:
    bool m_compositing;
    bool m_clicksPassEverywhere;
    bool m_takesThePointer;
    bool m_picksByBounds;
    QList<QPointer<QWidget>> m_overlays;
    QHash<const QWindow *, QRegion> m_input;
    QHash<const QWindow *, std::optional<QRegion>> m_bounding;
};

}  // namespace Platform
