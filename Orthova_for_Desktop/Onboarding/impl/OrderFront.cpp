#include "Orthova_for_Desktop/Onboarding/impl/OrderFront.h"

#include <QWidget>

namespace Orthova {

void orderFrontRegardless(QWidget &window) {
    // The window manager gives no focus to a window mapped with a user time of 0, which Qt
    // writes for this attribute when it was set before the native window was made.
    window.setAttribute(Qt::WA_ShowWithoutActivating);
    window.show();
    window.raise();
}

}  // namespace Orthova
