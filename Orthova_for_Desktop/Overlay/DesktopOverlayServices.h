#pragma once

// The overlay's seams as main() installs them, over the screen overlay's machinery.

#include "Orthova_for_Desktop/Services/MissionControlMonitor.h"
#include "Orthova_for_Desktop/Services/ScreenConfigurationMonitor.h"
#include "Orthova_for_Desktop/Services/ScreenOverlaySetup.h"
#include "Orthova_for_Desktop/Services/SelectionMonitor.h"
#include "ScreenOverlay/ScreenConfigurationMonitor.h"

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

// ScreenOverlay::SelectionMonitor::shared(), relayed.
class DesktopSelectionMonitor final : public SelectionMonitor {
public:
    DesktopSelectionMonitor();

    void setFocusProvider(FocusProvider provider) override;
    void start() override;
    std::optional<Platform::CFRange> range() const override;
    bool isSettled() const override;
};

// ScreenOverlay::ScreenConfigurationMonitor::shared()'s screens, republished as they change.
class DesktopScreenConfigurationMonitor final : public ScreenConfigurationMonitor {
public:
    DesktopScreenConfigurationMonitor();

private:
    std::shared_ptr<ScreenOverlay::ScreenConfigurationMonitor> m_monitor =
        ScreenOverlay::ScreenConfigurationMonitor::shared();
};

// The overlay host it owns, started with the screen handed to the content as its frame.
class DesktopScreenOverlaySetup final : public ScreenOverlaySetup {
public:
    DesktopScreenOverlaySetup();
    ~DesktopScreenOverlaySetup() override;

    void setup(const QString &productName, FrameProvider focusFrame, FrameProvider aiCursor,
               ContentProvider content) override;

private:
    // Made at the first setup.
    std::unique_ptr<ScreenOverlay::ScreenOverlay> m_overlay;
};

}  // namespace Orthova
