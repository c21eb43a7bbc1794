#include "Orthova_for_Desktop/Services/ScreenConfigurationMonitor.h"

#include <QGuiApplication>

namespace Orthova {

namespace {
class FixedScreens final : public ScreenConfigurationMonitor {
public:
    FixedScreens() {
        QList<QScreen *> list = QGuiApplication::screens();
        if (QScreen *primary = QGuiApplication::primaryScreen(); primary && list.removeOne(primary))
            list.prepend(primary);
        screens.set(list);
    }
};
}  // namespace

std::shared_ptr<ScreenConfigurationMonitor> ScreenConfigurationMonitor::makeStandIn() {
    return std::make_shared<FixedScreens>();
}

}  // namespace Orthova
