#include "Platform/Accessibility/AtSpi/impl/X11AccessibilityBusAddress.h"

#include "Platform/X11/XcbConnection.h"

namespace Platform {

bool publishAccessibilityBusAddress(XcbConnection &x11, const QString &address) {
    const QByteArray wanted = address.toUtf8();
    if (wanted.isEmpty() || x11.bytes(x11.root(), "AT_SPI_BUS") == wanted)
        return false;
    xcb_change_property(x11.connection(), XCB_PROP_MODE_REPLACE, x11.root(), x11.atom("AT_SPI_BUS"), XCB_ATOM_STRING, 8,
                        uint32_t(wanted.size()), wanted.constData());
    // Read back, as a flush only sends it: once answered, the server holds it for a program
    // started next, which reads it on a connection of its own.
    return x11.bytes(x11.root(), "AT_SPI_BUS") == wanted;
}

}  // namespace Platform
