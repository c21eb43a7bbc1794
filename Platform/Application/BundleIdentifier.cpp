#include "Platform/Application/BundleIdentifier.h"

#include "Platform/Logging/Logger.h"

#include <QFile>
#include <QFileInfo>
#include <QJsonDocument>

#include <cstdlib>

// The information file is compiled into this library, which is static: the linker keeps its
// resource only when something calls its initialiser.
static void registerBundleResource() {
    Q_INIT_RESOURCE(BundleInfo);
}

const QJsonObject &embeddedBundleInformation() {
    static const QJsonObject information = [] {
        registerBundleResource();
        QFile file(QStringLiteral(":/bundle/Info.json"));
        if (!file.open(QIODevice::ReadOnly))
            return QJsonObject();
        return QJsonDocument::fromJson(file.readAll()).object();
    }();
    return information;
}

QString runningBinaryFolder() {
    return QFileInfo(QFile::symLinkTarget(QStringLiteral("/proc/self/exe"))).absolutePath();
}

const QString &appBundleIdentifier() {
    static const QString identifier = [] {
        const QJsonObject &information = embeddedBundleInformation();
        const QString identifier = information.value(QStringLiteral("CFBundleIdentifier")).toString();
        if (identifier.isEmpty()) {
            // No channel can log yet: they are all named after the identifier.
            Logger(information.value(QStringLiteral("CFBundleName")).toString(QStringLiteral("Unknown")),
                   QStringLiteral("Bundle"))
                .fault("No bundle identifier in the information file of %{public}s", runningBinaryFolder());
            std::abort();
        }
        return identifier;
    }();
    return identifier;
}
