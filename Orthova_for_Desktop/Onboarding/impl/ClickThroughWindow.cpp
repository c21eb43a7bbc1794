#include "Orthova_for_Desktop/Onboarding/impl/ClickThroughWindow.h"

#include "Platform/OverlayWindows/OverlayWindow.h"

#include <QEvent>
#include <QWidget>
#include <QWindow>

namespace Orthova {

namespace {
// Sets the empty input shape again on each exposure of the window it belongs to.
class ClickThroughFilter final : public QObject {
public:
    explicit ClickThroughFilter(QWindow &window) : QObject(&window) { window.installEventFilter(this); }

protected:
    bool eventFilter(QObject *watched, QEvent *event) override {
        auto *window = static_cast<QWindow *>(watched);
        if (event->type() == QEvent::Expose && window->isExposed())
            Platform::setInputRegion(*window, QRegion());
        return false;
    }
};
}  // namespace

void letClicksThrough(QWidget &window) {
    QWindow *handle = window.windowHandle();
    if (!handle)
        return;
    Platform::setInputRegion(*handle, QRegion());
    new ClickThroughFilter(*handle);
}

}  // namespace Orthova
