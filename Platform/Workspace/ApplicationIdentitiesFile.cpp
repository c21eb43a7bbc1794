#include "Platform/Workspace/ApplicationIdentitiesFile.h"

#include "Platform/Json/DecodingError.h"

#include <QJsonArray>
#include <QJsonDocument>

using Kind = DecodingError::Kind;

const QString ApplicationIdentitiesFile::resourcePath = QStringLiteral(":/applications/ApplicationIdentities.json");

QJsonObject ApplicationIdentitiesFile::root(const QByteArray &json) {
    QJsonParseError parseError;
    const QJsonDocument document = QJsonDocument::fromJson(json, &parseError);
    if (parseError.error != QJsonParseError::NoError)
        throw DecodingError(Kind::DataCorrupted, {}, QStringLiteral("not valid JSON: ") + parseError.errorString());
    if (!document.isObject())
        throw DecodingError(Kind::TypeMismatch, {}, QStringLiteral("expected an object"));
    return document.object();
}

QStringList ApplicationIdentitiesFile::texts(const QJsonObject &object, const QString &key, const QStringList &path,
                                             Presence presence) {
    const QJsonValue value = object.value(key);
    if (value.isUndefined()) {
        if (presence == Presence::optional)
            return {};
        throw DecodingError(Kind::KeyNotFound, path + QStringList{key}, QStringLiteral("missing"));
    }
    if (!value.isArray())
        throw DecodingError(Kind::TypeMismatch, path + QStringList{key}, QStringLiteral("expected an array of texts"));
    QStringList texts;
    const QJsonArray array = value.toArray();
    for (qsizetype index = 0; index < array.size(); ++index) {
        const QString text = array.at(index).toString();
        if (!array.at(index).isString() || text.isEmpty())
            throw DecodingError(Kind::TypeMismatch, path + QStringList{key, QString::number(index)},
                                QStringLiteral("expected a non-empty text"));
        texts.append(text);
    }
    return texts;
}
