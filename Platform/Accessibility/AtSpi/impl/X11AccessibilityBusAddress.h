#pragma once

#include <QString>

#include <memory>

namespace Platform {

class XcbConnection;

// Puts the accessibility bus's address on the X root window (AT_SPI_BUS, a STRING), as the bus
// launcher does when it starts the bus with an X display, where it is missing or differs. Qt 5's
// bridge joins the bus only when it finds the address there at its start (see MAPPING.md); a
// launcher started without a display, or an X server that reset after the launcher wrote it,
// leaves none. Whether it wrote the address.
bool publishAccessibilityBusAddress(XcbConnection &x11, const QString &address);

}  // namespace Platform
