#pragma once

// The JSON coding of raw value enumerations; included by the source file that instantiates it.

#include "Platform/Json/DecodingError.h"
#include "Platform/Json/Json.h"
#include "Platform/ValueCoding/RawValueEnumeration.h"

namespace Platform {

template <RawValueEnumerationType Enumeration>
Enumeration RawValueJsonCoding<Enumeration>::from_json(const nlohmann::json &json) {
    if (!json.is_string()) {
        throw DecodingError(
            DecodingError::Kind::TypeMismatch, {},
            QStringLiteral("Expected to decode String but found %1 instead.").arg(QString::fromUtf8(json.type_name())));
    }
    const QString rawValue = QString::fromStdString(json.get<std::string>());
    if (const auto value = Enumeration::fromRawValue(rawValue))
        return *value;
    throw DecodingError(DecodingError::Kind::DataCorrupted, {},
                        QStringLiteral("Cannot initialize %1 from invalid String value %2")
                            .arg(QLatin1StringView(Enumeration::typeName), rawValue));
}

template <RawValueEnumerationType Enumeration>
void RawValueJsonCoding<Enumeration>::to_json(nlohmann::json &json, Enumeration value) {
    json = value.rawValue().toStdString();
}

}  // namespace Platform
