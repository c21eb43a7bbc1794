#include "Platform/Alerts/AlertMessageBox.h"
#include "Platform/Alerts/AlertRunner.h"

#include <QMessageBox>
#include <QPushButton>

namespace Platform {

AlertMessageBox::AlertMessageBox() = default;
AlertMessageBox::~AlertMessageBox() = default;
AlertMessageBox::AlertMessageBox(AlertMessageBox &&) noexcept = default;

AlertMessageBox makeAlertMessageBox(const AlertRequest &request) {
    AlertMessageBox alert;
    alert.box = std::make_unique<QMessageBox>(
        request.style == AlertRequest::Style::warning ? QMessageBox::Warning : QMessageBox::Information, QString(),
        request.messageText);
    QMessageBox &box = *alert.box;
    box.setInformativeText(request.informativeText);
    // One role for every button, so that the toolkit keeps them in the request's order.
    for (const QString &text : request.buttons)
        alert.buttons.push_back(box.addButton(text, QMessageBox::AcceptRole));
    if (!alert.buttons.empty()) {
        box.setDefaultButton(alert.buttons.front());
        if (request.escapeButton >= 0 && std::size_t(request.escapeButton) < alert.buttons.size())
            box.setEscapeButton(alert.buttons[std::size_t(request.escapeButton)]);
    }
    return alert;
}

namespace {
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

std::shared_ptr<AlertRunner> AlertRunner::makeMessageBoxRunner() { return std::make_shared<MessageBoxAlertRunner>(); }

}  // namespace Platform
