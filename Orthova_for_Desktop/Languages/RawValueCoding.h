#pragma once

#include "Platform/Json/DecodingError.h"

#include <nlohmann/json.hpp>

#include <QString>

#include <string>

// Decodes an enumeration that is coded as its raw value text, through Type::fromRawValue.
template <typename Type>
Type decodeRawValue(const nlohmann::json &json, const char *typeName) {
    if (!json.is_string()) {
        throw DecodingError(DecodingError::Kind::TypeMismatch, {},
                            QStringLiteral("Expected to decode String but found %1 instead.")
                                .arg(QString::fromUtf8(json.type_name())));
    }
    const QString rawValue = QString::fromStdString(json.get<std::string>());
    if (const auto value = Type::fromRawValue(rawValue))
        return *value;
    throw DecodingError(DecodingError::Kind::DataCorrupted, {},
                        QStringLiteral("Cannot initialize %1 from invalid String value %2")
                            .arg(QString::fromUtf8(typeName), rawValue));
}
