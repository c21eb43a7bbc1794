#include "Orthova_for_Desktop/Seams/InstallationController.h"

#include "Orthova_for_Desktop/Seams/NotBuiltYet.h"

namespace Orthova {

using namespace Platform;

namespace {
// Finds nothing to install.
class StandInInstallationController final : public InstallationController {
public:
    void identifyUserIfInstallingFromDiskImage() override { notBuiltYet()("identifyUserIfInstallingFromDiskImage()"); }
    QCoro::Task<void> installIfNeeded() override {
        notBuiltYet()("installIfNeeded()");
        co_return;
    }

private:
    // Shared by every launch's controller, so each operation is reported once.
    static NotBuiltYet &notBuiltYet() {
        static NotBuiltYet instance(QStringLiteral("InstallationController"));
        return instance;
    }
};
}  // namespace

ServiceSlot<InstallationController::Factory> &InstallationController::factorySlot() {
    static ServiceSlot<Factory> instance([] {
        return std::make_shared<Factory>([]() -> std::shared_ptr<InstallationController> {
            return std::make_shared<StandInInstallationController>();
        });
    });
    return instance;
}

ServiceSlot<InstallationController::Continuation> &InstallationController::continuationSlot() {
    static ServiceSlot<Continuation> instance([] { return std::make_shared<Continuation>([] {}); });
    return instance;
}

std::shared_ptr<InstallationController> InstallationController::make() { return (*factorySlot().get())(); }

}  // namespace Orthova
