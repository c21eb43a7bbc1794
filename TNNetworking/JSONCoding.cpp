#include "TNNetworking/JSONCoding.h"

#include "TNNetworking/JSONEncodingError.h"

#include <cmath>

using namespace Platform;

namespace TNNetworking {

namespace {
void requireFiniteNumbers(const nlohmann::json &value) {
    if (value.is_number_float() && !std::isfinite(value.get<double>()))
        throw JSONEncodingError(QStringLiteral("Unable to encode %1 directly in JSON.").arg(value.get<double>()));
    if (value.is_structured()) {
        for (const auto &element : value)
            requireFiniteNumbers(element);
    }
}
}  // namespace

QByteArray encodeJSON(const nlohmann::json &value) {
    requireFiniteNumbers(value);
    try {
        const std::string text = value.dump();
        return QByteArray(text.data(), qsizetype(text.size()));
    } catch (const nlohmann::json::exception &error) {
        throw JSONEncodingError(QString::fromUtf8(error.what()));
    }
}

nlohmann::json parseJSONDocument(const QByteArray &data) {
    Result<nlohmann::json> document = parseJson(data);
    if (!document)
        throw DecodingError(DecodingError::Kind::DataCorrupted, {},
                            QStringLiteral("The given data was not valid JSON."));
    return std::move(*document);
}

void rethrowAsDecodingError(const nlohmann::json::exception &error) {
    const QString reason = QString::fromUtf8(error.what());
    if (dynamic_cast<const nlohmann::json::type_error *>(&error))
        throw DecodingError(DecodingError::Kind::TypeMismatch, {}, reason);
    if (dynamic_cast<const nlohmann::json::out_of_range *>(&error))
        throw DecodingError(DecodingError::Kind::KeyNotFound, {}, reason);
    throw DecodingError(DecodingError::Kind::DataCorrupted, {}, reason);
}

}  // namespace TNNetworking
