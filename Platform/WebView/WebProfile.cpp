#include "Platform/WebView/WebProfile.h"

#include "Platform/Logging/PlatformLog.h"
#include "Platform/WebView/impl/OwnBackendKeyInterceptor.h"

#include <QDir>
#include <QFile>
#include <QQuickWindow>
#include <QStandardPaths>

namespace Platform {

namespace {
// Makes the folder and its parents, and keeps the profile's own folder to its owner.
void makePrivateFolder(const QString &path) {
    if (!QDir().mkpath(path)) {
        platformLogger(u"WebProfile").error("%s > could not create %{public}s", "WebProfile", path);
        return;
    }
    QFile::setPermissions(path, QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner);
}
}  // namespace

WebProfile::WebProfile(const QString &name, const QString &userAgent, QObject *parent)
    : QWebEngineProfile(name, parent) {
    const QString folder = storageFolder(name);
    makePrivateFolder(folder);
    setPersistentStoragePath(folder + QStringLiteral("/Storage"));
    setCachePath(folder + QStringLiteral("/Cache"));
    setHttpUserAgent(userAgent);
    setUrlRequestInterceptor(new OwnBackendKeyInterceptor(this));
}

void WebProfile::compositeInSoftware() { QQuickWindow::setGraphicsApi(QSGRendererInterface::Software); }

QString WebProfile::storageFolder(const QString &name) {
    return QStandardPaths::writableLocation(QStandardPaths::GenericDataLocation) +
           QStringLiteral("/Orthova/WebViews/") + name;
}

}  // namespace Platform

#include "moc_WebProfile.cpp"
