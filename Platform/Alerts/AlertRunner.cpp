#include "Platform/Alerts/AlertRunner.h"

#include "Platform/Alerts/AlertMessageBox.h"
#include "Platform/Logging/PlatformLog.h"

#include <QMessageBox>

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

class MessageBoxAlertRunner final : public AlertRunner {
public:
    int runModal(const AlertRequest &request) override {
        const AlertMessageBox alert = makeAlertMessageBox(request);
        alert.box->exec();
        for (std::size_t index = 0; index < alert.buttons.size(); ++index) {
            if (alert.box->clickedButton() == alert.buttons[index])
                return firstButtonAnswer + int(index);
        }
        return firstButtonAnswer + request.escapeButton;
    }
};
}  // namespace

std::shared_ptr<AlertRunner> AlertRunner::makeStandIn() { return std::make_shared<SilentAlertRunner>(); }

std::shared_ptr<AlertRunner> AlertRunner::makeMessageBoxRunner() { return std::make_shared<MessageBoxAlertRunner>(); }

}  // namespace Platform
