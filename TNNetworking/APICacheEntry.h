#pragma once

#include "Platform/Network/HTTPHeaderFields.h"

#include <QByteArray>

#include <optional>

namespace TNNetworking {

// One stored answer.
struct APICacheEntry {
    // When it was stored, in seconds since 2001-01-01T00:00:00Z.
    double insertedAt = 0;
    QByteArray payload;
    Platform::HTTPHeaderFields headers;

    friend bool operator==(const APICacheEntry &, const APICacheEntry &) = default;
};

// The entry file: {"insertedAt":<number>,"payload":"<Base64>","headers":{...}}, compact.
QByteArray encodeAPICacheEntry(const APICacheEntry &entry);
// Nothing unless the text is such an object with all three members of the right kinds;
// other members are ignored.
std::optional<APICacheEntry> decodeAPICacheEntry(const QByteArray &data);

}  // namespace TNNetworking
