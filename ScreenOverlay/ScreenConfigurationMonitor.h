#pragma once

#include "Platform/Published/Published.h"
#include "Platform/Screens/ScreenSource.h"
#include "Platform/ServiceSlots/ServiceSlot.h"

#include <QList>
#include <QObject>

#include <memory>

namespace ScreenOverlay {

// The screen source's screens, the primary first, replaced in a queued main-thread task after
// each change of the configuration (a screen added or removed, the primary or a geometry
// changed). The application's ScreenConfigurationMonitor seam is this class. Main thread.
class ScreenConfigurationMonitor : public QObject, public Platform::SharedService<ScreenConfigurationMonitor> {
    Q_OBJECT

public:
    // Follows ScreenSource::shared() as it is when the monitor is made.
    static std::shared_ptr<ScreenConfigurationMonitor> makeStandIn();

    explicit ScreenConfigurationMonitor(
        std::shared_ptr<Platform::ScreenSource> source = Platform::ScreenSource::shared());

    // Every refresh is published: after a geometry change the names are the same, but readers
    // must look again.
    Platform::Published<QList<Platform::ScreenDescription>> screens;

private:
    std::shared_ptr<Platform::ScreenSource> m_source;
};

}  // namespace ScreenOverlay
