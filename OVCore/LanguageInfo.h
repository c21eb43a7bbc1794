#pragma once

#include "OVCore/impl/WireCoding.h"

#include <QString>

#include <nlohmann/json_fwd.hpp>

namespace OVCore {

// The language the engine reports for a text field or a match.
struct LanguageInfo {
    // "en-US"
    QString code;
    // "English (US)"
    QString name;

    friend bool operator==(const LanguageInfo &, const LanguageInfo &) = default;

    // LanguageInfo(code: "en-US", name: "English (US)")
    QString description() const;
};

// {"code": ..., "name": ...}, both required.
void to_json(nlohmann::json &json, const LanguageInfo &language);
void decode(const Platform::JsonReader &reader, LanguageInfo &language);

}  // namespace OVCore
