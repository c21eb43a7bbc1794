#pragma once

#include "Platform/Accessibility/AXUIElement.h"
#include "Platform/Accessibility/CFRange.h"
#include "Platform/Services/ServiceSlot.h"

#include <QObject>
#include <QString>

#include <functional>
#include <memory>
#include <optional>

namespace Orthova {

// Follows the selection in the focused element. Main actor.
class SelectionMonitor : public QObject, public Platform::SharedService<SelectionMonitor> {
    Q_OBJECT

public:
    struct FocusedElement {
        Platform::AXUIElement element;
        QString role;
    };
    // The focused element and its role; nothing without one.
    using FocusProvider = std::function<std::optional<FocusedElement>()>;

    static std::shared_ptr<SelectionMonitor> makeStandIn();

    virtual void setFocusProvider(FocusProvider provider) = 0;
    // Starts following the focused element's selection.
    virtual void start() = 0;
    // Nothing when there is no selection (length 0: a caret).
    virtual std::optional<Platform::CFRange> range() const = 0;
    // The selection stopped changing after the mouse button was released.
    virtual bool isSettled() const = 0;

Q_SIGNALS:
    void changed();
};

}  // namespace Orthova
