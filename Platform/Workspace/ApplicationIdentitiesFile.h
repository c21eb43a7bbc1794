#pragma once

#include "Platform/Json/JsonReader.h"

#include <QByteArray>
#include <QString>
#include <QStringList>

#include <nlohmann/json_fwd.hpp>

namespace Platform {

// The application identities file: one JSON object shipped with the program. Each of its keys
// has its own reader (ApplicationAliases takes "aliases", the application the rest); these
// are the steps they share. Every function throws DecodingError on a value it cannot read.
struct ApplicationIdentitiesFile {
    // ":/applications/ApplicationIdentities.json"
    static const QString resourcePath;

    enum class Presence {
        optional,
        required
    };

    // The file's document, an object.
    static nlohmann::json document(const QByteArray &json);
    // The non-empty texts of the array object[key]. A missing key reads as no texts when optional.
    static QStringList texts(const JsonReader &object, const QString &key, Presence presence);
};

}  // namespace Platform
