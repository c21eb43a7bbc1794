#include "Orthova_for_Desktop/Services/ScreenConfigurationMonitor.h"

namespace Orthova {

namespace {
class FixedScreens final : public ScreenConfigurationMonitor {
public:
    FixedScreens() { screens.set(Platform::ScreenSource::shared()->screens()); }
};
}  // namespace

std::shared_ptr<ScreenConfigurationMonitor> ScreenConfigurationMonitor::makeStandIn() {
    return std::make_shared<FixedScreens>();
}

}  // namespace Orthova

#include "moc_ScreenConfigurationMonitor.cpp"
