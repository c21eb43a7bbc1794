#pragma once

#include <QByteArray>

#include <optional>
#include <utility>

namespace Platform {

// A position in the text of a web area. Its bytes mean something only to the backend and
// the element that produced it; callers hand it back unchanged and never keep it.
class AXTextMarker {
public:
    explicit AXTextMarker(QByteArray bytes) : m_bytes(std::move(bytes)) {}
    const QByteArray &bytes() const { return m_bytes; }
    bool operator==(const AXTextMarker &) const = default;

private:
    QByteArray m_bytes;
};

// A start and an end marker, packed by the backend (see AXBackend::createTextMarkerRange).
class AXTextMarkerRange {
public:
    explicit AXTextMarkerRange(QByteArray bytes) : m_bytes(std::move(bytes)) {}
    const QByteArray &bytes() const { return m_bytes; }
    bool operator==(const AXTextMarkerRange &) const = default;

private:
    QByteArray m_bytes;
};

// The packing a backend may use for a range: the two markers' bytes, one after the other.
AXTextMarkerRange packTextMarkerRange(const AXTextMarker &start, const AXTextMarker &end);
// The start and end marker, or nothing for bytes that packTextMarkerRange did not make.
std::optional<std::pair<AXTextMarker, AXTextMarker>> unpackTextMarkerRange(const AXTextMarkerRange &range);

}  // namespace Platform
