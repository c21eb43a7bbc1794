#pragma once

#include "Platform/Alerts/AlertRequest.h"

#include <memory>
#include <vector>

class QMessageBox;
class QPushButton;

namespace Platform {

// The widget toolkit's message box for a request, not yet shown, with its buttons in the
// request's order.
struct AlertMessageBox {
    std::unique_ptr<QMessageBox> box;
    std::vector<QPushButton *> buttons;

    AlertMessageBox();
    ~AlertMessageBox();
    AlertMessageBox(AlertMessageBox &&) noexcept;
};

AlertMessageBox makeAlertMessageBox(const AlertRequest &request);

}  // namespace Platform
