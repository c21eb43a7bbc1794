#include "Orthova_for_Desktop/Seams/OverlayWindowController.h"

#include "Orthova_for_Desktop/Seams/NotBuiltYet.h"

namespace Orthova {

using namespace Platform;

namespace {
class NoOverlayWindows final : public OverlayWindowController {};
}  // namespace

ServiceSlot<OverlayWindowController::Factory> &OverlayWindowController::factorySlot() {
    static ServiceSlot<Factory> instance([] {
        return std::make_shared<Factory>([]() -> std::shared_ptr<OverlayWindowController> {
            static NotBuiltYet notBuiltYet(QStringLiteral("OverlayWindowController"));
            notBuiltYet("init()");
            return std::make_shared<NoOverlayWindows>();
        });
    });
    return instance;
}

std::shared_ptr<OverlayWindowController> OverlayWindowController::make() { return (*factorySlot().get())(); }

}  // namespace Orthova
