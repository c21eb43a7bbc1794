#include "Platform/Alerts/AlertRunner.h"

#include <QMessageBox>
#include <QPushButton>

#include <vector>

namespace Platform {

namespace {
class MessageBoxAlertRunner final : public AlertRunner {
public:
    int runModal(const AlertRequest &request) override {
        QMessageBox box(request.style == AlertRequest::Style::warning ? QMessageBox::Warning : QMessageBox::Information,
                        QString(), request.messageText);
        box.setInformativeText(request.informativeText);
        // One role for every button, so that the toolkit keeps them in the request's order.
        std::vector<QPushButton *> buttons;
        for (const QString &text : request.buttons)
            buttons.push_back(box.addButton(text, QMessageBox::AcceptRole));
        if (!buttons.empty()) {
            box.setDefaultButton(buttons.front());
            if (request.escapeButton >= 0 && std::size_t(request.escapeButton) < buttons.size())
                box.setEscapeButton(buttons[std::size_t(request.escapeButton)]);
        }
        box.exec();
        for (std::size_t index = 0; index < buttons.size(); ++index) {
            if (box.clickedButton() == buttons[index])
                return firstButtonAnswer + int(index);
        }
        return firstButtonAnswer + request.escapeButton;
    }
};
}  // namespace

std::shared_ptr<AlertRunner> AlertRunner::makeMessageBoxRunner() { return std::make_shared<MessageBoxAlertRunner>(); }

}  // namespace Platform
