#include "Platform/Accessibility/Simulated/impl/SimulatedTextMarkers.h"

#include <QDataStream>
#include <QIODevice>

namespace Platform {

AXTextMarker encodeSimulatedMarker(SimulatedMarkerPosition position) {
    QByteArray bytes;
    QDataStream stream(&bytes, QIODevice::WriteOnly);
    stream << quint64(position.webArea) << qint64(position.index);
    return AXTextMarker(bytes);
}

std::optional<SimulatedMarkerPosition> decodeSimulatedMarker(const AXTextMarker &marker) {
    QDataStream stream(marker.bytes());
    quint64 webArea = 0;
    qint64 index = 0;
    stream >> webArea >> index;
    if (stream.status() != QDataStream::Ok || !stream.atEnd())
        return std::nullopt;
    return SimulatedMarkerPosition{webArea, index};
}

}  // namespace Platform
