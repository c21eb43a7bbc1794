#include "Platform/Alerts/AlertRunner.h"

#include "Platform/Logging/PlatformLog.h"

namespace Platform {

namespace {
class SilentAlertRunner final : public AlertRunner {
public:
    int runModal(const AlertRequest &request) override {
        platformLogger(u"Alerts").info("⚠️ runModal() > no alert runner, answering Escape > %{public}s",
                                       request.messageText);
        return firstButtonAnswer + request.escapeButton;
    }
};
}  // namespace

std::shared_ptr<AlertRunner> AlertRunner::makeStandIn() { return std::make_shared<SilentAlertRunner>(); }

}  // namespace Platform
