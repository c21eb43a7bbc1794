#include "Platform/Alerts/AlertMessageBox.h"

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

}  // namespace Platform
