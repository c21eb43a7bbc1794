#pragma once

#include "Orthova_for_Desktop/UIKit/ButtonSize.h"
#include "Platform/ServiceSlots/ServiceSlot.h"

#include <functional>

class QWidget;

namespace Orthova {

// The update card's install button, drawn by the updates subsystem, which installs its factory.
// Until then a disabled install button stands in. Main thread.
class UpdateInstallButton {
public:
    // A new button of the size, to be parented by the caller.
    using Factory = std::function<QWidget *(ButtonSize size)>;

    static QWidget *make(ButtonSize size);
    static Platform::ServiceSlot<Factory> &factorySlot();
};

}  // namespace Orthova
