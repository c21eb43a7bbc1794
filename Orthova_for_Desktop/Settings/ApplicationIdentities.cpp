#include "Orthova_for_Desktop/Settings/ApplicationIdentities.h"

#include "Orthova_for_Desktop/Utilities/Bundle.h"
#include "Platform/Json/DecodingError.h"
#include "Platform/Logging/Logger.h"

#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>

// Registers the resource; it also reaches the workspace layer, which reads the aliases from it.
// (Q_INIT_RESOURCE must be used outside any namespace.)
static void initializeIdentitiesResource() { Q_INIT_RESOURCE(ApplicationIdentities); }

namespace {
using Kind = DecodingError::Kind;

QString requiredText(const QJsonObject &object, const QString &key, const QStringList &path) {
    const QJsonValue value = object.value(key);
    if (value.isUndefined())
        throw DecodingError(Kind::KeyNotFound, path + QStringList{key}, QStringLiteral("missing"));
    if (!value.isString() || value.toString().isEmpty())
        throw DecodingError(Kind::TypeMismatch, path + QStringList{key}, QStringLiteral("expected a non-empty text"));
    return value.toString();
}

QJsonValue required(const QJsonObject &object, const QString &key, bool (QJsonValue::*isKind)() const,
                    const QString &expected) {
    const QJsonValue value = object.value(key);
    if (value.isUndefined())
        throw DecodingError(Kind::KeyNotFound, {key}, QStringLiteral("missing"));
    if (!(value.*isKind)())
        throw DecodingError(Kind::TypeMismatch, {key}, QStringLiteral("expected ") + expected);
    return value;
}
}  // namespace

QByteArray ApplicationIdentities::resourceContents() {
    initializeIdentitiesResource();
    QFile file(QStringLiteral(":/applications/ApplicationIdentities.json"));
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

const ApplicationIdentities &ApplicationIdentities::shared() {
    static const ApplicationIdentities identities = [] {
        try {
            return fromJson(resourceContents());
        } catch (const DecodingError &error) {
            Logger(appBundleIdentifier(), QStringLiteral("AppInfo"))
                .error("❌ Could not read the application identities: %{public}s", error.description());
            return ApplicationIdentities();
        }
    }();
    return identities;
}

ApplicationIdentities ApplicationIdentities::fromJson(const QByteArray &json) {
    QJsonParseError parseError;
    const QJsonDocument document = QJsonDocument::fromJson(json, &parseError);
    if (parseError.error != QJsonParseError::NoError)
        throw DecodingError(Kind::DataCorrupted, {}, QStringLiteral("not valid JSON: ") + parseError.errorString());
    if (!document.isObject())
        throw DecodingError(Kind::TypeMismatch, {}, QStringLiteral("expected an object"));
    const QJsonObject root = document.object();

    const QString productsKey = QStringLiteral("productApplications");
    const QJsonObject products = required(root, productsKey, &QJsonValue::isObject, QStringLiteral("an object")).toObject();
    const QStringList productsPath{productsKey};
    ApplicationIdentities identities;
    identities.editor = requiredText(products, QStringLiteral("editor"), productsPath);
    identities.editorLauncher = requiredText(products, QStringLiteral("editorLauncher"), productsPath);
    identities.editorMenuBar = requiredText(products, QStringLiteral("editorMenuBar"), productsPath);
    identities.desktopLauncher = requiredText(products, QStringLiteral("desktopLauncher"), productsPath);
    identities.uninstallHelper = requiredText(products, QStringLiteral("uninstallHelper"), productsPath);
    identities.siblingDesktop = requiredText(products, QStringLiteral("siblingDesktop"), productsPath);
    identities.siblingLauncher = requiredText(products, QStringLiteral("siblingLauncher"), productsPath);

    const QString neverKey = QStringLiteral("neverEnabled");
    const QJsonArray never = required(root, neverKey, &QJsonValue::isArray, QStringLiteral("an array")).toArray();
    for (qsizetype index = 0; index < never.size(); ++index) {
        if (!never.at(index).isString() || never.at(index).toString().isEmpty())
            throw DecodingError(Kind::TypeMismatch, {neverKey, QString::number(index)},
                                QStringLiteral("expected a non-empty text"));
        identities.neverEnabled.append(never.at(index).toString());
    }
    return identities;
}
