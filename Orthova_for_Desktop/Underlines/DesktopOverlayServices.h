#pragma once

// The overlay's seams that installServices() installs over the screen overlay's machinery. The
// screen and selection monitors need none: those seams are ScreenOverlay's own classes.

#include "Orthova_for_Desktop/Seams/MissionControlMonitor.h"
#include "Orthova_for_Desktop/Seams/ScreenOverlaySetup.h"

#include <memory>

namespace ScreenOverlay {
class ScreenOverlay;
}

namespace Orthova {

// The desktop has no window overview to watch for (no counterpart on Linux): the flag stays
// false, and starting asks nothing of the X server.
class DesktopMissionControlMonitor final : public MissionControlMonitor {
public:
    void start(double interval) override;
    bool isMissionControlActive() const override { return false; }

private:
    bool m_polling = false;
};

// The overlay host it owns, started with the screen handed to the content as its frame.
class DesktopScreenOverlaySetup final : public ScreenOverlaySetup {
public:
    DesktopScreenOverlaySetup();
    ~DesktopScreenOverlaySetup() override;

    void setup(const QString &productName, FrameProvider focusFrame, FrameProvider aiCursor,
               ContentProvider content) override;
    std::optional<ScreenOverlay::ScreenInfo> activeOverlayScreen() const override;
    void requestPresent() override;
    void requestHide() override;

private:
    // Made at the first setup.
    std::unique_ptr<ScreenOverlay::ScreenOverlay> m_overlay;
};

}  // namespace Orthova
