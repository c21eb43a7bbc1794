#pragma once

#include "Platform/Json/DecodingError.h"
#include "Platform/Json/Json.h"

#include <QByteArray>

namespace TNNetworking {

// The shared JSON coding of the back-end client: compact output, names as written.

// Compact UTF-8 text. Throws JSONEncodingError for a number that is not finite or a string
// that is not valid UTF-8.
QByteArray encodeJSON(const nlohmann::json &value);

// The document in data; throws DecodingError when data is no JSON document (an empty body
// included).
nlohmann::json parseJSONDocument(const QByteArray &data);

// Rethrows a JSON library error met while reading a document as DecodingError.
[[noreturn]] void rethrowAsDecodingError(const nlohmann::json::exception &error);

template <typename T>
T decodeJSON(const QByteArray &data) {
    const nlohmann::json document = parseJSONDocument(data);
    try {
        return document.get<T>();
    } catch (const nlohmann::json::exception &error) {
        rethrowAsDecodingError(error);
    }
}

}  // namespace TNNetworking
