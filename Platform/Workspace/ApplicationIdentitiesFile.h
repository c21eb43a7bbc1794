#pragma once

#include <QByteArray>
#include <QJsonObject>
#include <QString>
#include <QStringList>

// The application identities file: one JSON object shipped with the program. Each of its keys
// has its own reader (ApplicationAliases takes "aliases", the application the rest); these
// are the steps they share. Every function throws DecodingError on a value it cannot read.
struct ApplicationIdentitiesFile {
    // ":/applications/ApplicationIdentities.json"
    static const QString resourcePath;

    enum class Presence { optional, required };

    // The file's root object.
    static QJsonObject root(const QByteArray &json);
    // The non-empty texts of the array object[key]; path leads from the root to object. A
    // missing key reads as no texts when optional.
    static QStringList texts(const QJsonObject &object, const QString &key, const QStringList &path, Presence presence);
};
