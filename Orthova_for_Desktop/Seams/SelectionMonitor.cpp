#include "Orthova_for_Desktop/Seams/SelectionMonitor.h"

namespace Orthova {

SelectionMonitor::FocusProvider selectionFocusOf(std::weak_ptr<AXMonitor> monitor) {
    return [monitor = std::move(monitor)](
               QObject *context, std::function<void(const std::optional<SelectionMonitor::FocusedElement> &)> receive) {
        const std::shared_ptr<AXMonitor> alive = monitor.lock();
        if (!alive)
            return QMetaObject::Connection();
        return alive->focus.subscribe(
            context, [receive = std::move(receive)](const std::optional<AXMonitor::Focus> &focus) {
                if (!focus || !focus->element)
                    receive(std::nullopt);
                else
                    receive(SelectionMonitor::FocusedElement{*focus->element, focus->role.value_or(QString())});
            });
    };
}

}  // namespace Orthova
