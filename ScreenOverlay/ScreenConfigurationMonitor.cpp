#include "ScreenOverlay/ScreenConfigurationMonitor.h"

namespace ScreenOverlay {

std::shared_ptr<ScreenConfigurationMonitor> ScreenConfigurationMonitor::makeStandIn() {
    return std::make_shared<ScreenConfigurationMonitor>();
}

ScreenConfigurationMonitor::ScreenConfigurationMonitor(std::shared_ptr<Platform::ScreenSource> source)
    : screens(source->screens(), Platform::Publication::everyAssignment), m_source(std::move(source)) {
    // Queued: a change arrives in the middle of Qt's own bookkeeping; the list is read once it is done.
    connect(m_source.get(), &Platform::ScreenSource::screensChanged, this,
            [this] { Platform::queueOn(this, [this] { screens.set(m_source->screens()); }); });
}

}  // namespace ScreenOverlay

#include "Platform/Tasks/ThreadContext.h"
#include "moc_ScreenConfigurationMonitor.cpp"
