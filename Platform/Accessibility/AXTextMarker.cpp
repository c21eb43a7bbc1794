#include "Platform/Accessibility/AXTextMarker.h"

#include <QDataStream>
#include <QIODevice>

namespace Platform {

AXTextMarkerRange packTextMarkerRange(const AXTextMarker &start, const AXTextMarker &end) {
    QByteArray bytes;
    QDataStream stream(&bytes, QIODevice::WriteOnly);
    stream << start.bytes() << end.bytes();
    return AXTextMarkerRange(bytes);
}

std::optional<std::pair<AXTextMarker, AXTextMarker>> unpackTextMarkerRange(const AXTextMarkerRange &range) {
    QDataStream stream(range.bytes());
    QByteArray start;
    QByteArray end;
    stream >> start >> end;
    if (stream.status() != QDataStream::Ok || !stream.atEnd())
        return std::nullopt;
    return std::pair{AXTextMarker(start), AXTextMarker(end)};
}

}  // namespace Platform
