#include "Orthova_for_Desktop/Settings/ApplicationIdentities.h"

#include "Orthova_for_Desktop/Utilities/AppLog.h"
#include "Platform/Json/DecodingError.h"
#include "Platform/Workspace/ApplicationIdentitiesFile.h"

#include <QFile>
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

QJsonObject requiredObject(const QJsonObject &object, const QString &key) {
    const QJsonValue value = object.value(key);
    if (value.isUndefined())
        throw DecodingError(Kind::KeyNotFound, {key}, QStringLiteral("missing"));
    if (!value.isObject())
        throw DecodingError(Kind::TypeMismatch, {key}, QStringLiteral("expected an object"));
    return value.toObject();
}
}  // namespace

QByteArray ApplicationIdentities::resourceContents() {
    initializeIdentitiesResource();
    QFile file(ApplicationIdentitiesFile::resourcePath);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

const ApplicationIdentities &ApplicationIdentities::shared() {
    static const ApplicationIdentities identities = [] {
        try {
            return fromJson(resourceContents());
        } catch (const DecodingError &error) {
            appLogger(u"AppInfo").error("❌ Could not read the application identities: %{public}s",
                                        error.description());
            return ApplicationIdentities();
        }
    }();
    return identities;
}

ApplicationIdentities ApplicationIdentities::fromJson(const QByteArray &json) {
    const QJsonObject root = ApplicationIdentitiesFile::root(json);

    const QString productsKey = QStringLiteral("productApplications");
    const QJsonObject products = requiredObject(root, productsKey);
    const QStringList productsPath{productsKey};
    ApplicationIdentities identities;
    identities.editor = requiredText(products, QStringLiteral("editor"), productsPath);
    identities.editorLauncher = requiredText(products, QStringLiteral("editorLauncher"), productsPath);
    identities.editorMenuBar = requiredText(products, QStringLiteral("editorMenuBar"), productsPath);
    identities.desktopLauncher = requiredText(products, QStringLiteral("desktopLauncher"), productsPath);
    identities.uninstallHelper = requiredText(products, QStringLiteral("uninstallHelper"), productsPath);
    identities.siblingDesktop = requiredText(products, QStringLiteral("siblingDesktop"), productsPath);
    identities.siblingLauncher = requiredText(products, QStringLiteral("siblingLauncher"), productsPath);

    identities.neverEnabled = ApplicationIdentitiesFile::texts(root, QStringLiteral("neverEnabled"), {},
                                                               ApplicationIdentitiesFile::Presence::required);
    return identities;
}
