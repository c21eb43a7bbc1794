#include "Orthova_for_Desktop/AppDelegate/DesktopIntegration.h"

#include "Orthova_for_Desktop/AppDelegate/ProgramDesktopEntry.h"
#include "Orthova_for_Desktop/Utilities/AppLog.h"
#include "Platform/Files/FileReplacement.h"
#include "Platform/Processes/DetachedProcess.h"
#include "Platform/Workspace/MimeAppsList.h"

#include <QDir>
#include <QFile>
#include <QStandardPaths>

namespace Orthova {

using namespace Platform;

namespace {
const QString desktopEntryName = QStringLiteral("orthova.desktop");
const QString linkType = QStringLiteral("x-scheme-handler/orthova");
}  // namespace

DesktopIntegration DesktopIntegration::standard() {
    return {QDir(QStandardPaths::writableLocation(QStandardPaths::GenericDataLocation)).filePath("applications"),
            MimeAppsList::userFilePath()};
}

bool DesktopIntegration::install(const QString &program) const {
    const bool wrote = writeEntry(program);
    registerLinkHandler();
    return wrote;
}

bool DesktopIntegration::writeEntry(const QString &program) const {
    const QByteArray entry = programDesktopEntry(program);
    const QString path = QDir(applicationsFolder).filePath(desktopEntryName);
    QFile existing(path);
    if (existing.open(QIODevice::ReadOnly) && existing.readAll() == entry)
        return false;
    existing.close();
    QDir().mkpath(applicationsFolder);
    if (const Result<void> written = replaceFile(path, entry); !written) {
        appLogger(u"AppDelegate")
            .error("❌ %{public}s > desktop entry not written at %{public}s: %{public}s", "installDesktopIntegration()",
                   path, written.error());
        return false;
    }
    appLogger(u"AppDelegate").info("%s > desktop entry written at %{public}s", "installDesktopIntegration()", path);
    return true;
}

// An association as well as the default: GLib, and the desktop portal with it, offers a handler
// only when an association or its folder's mimeinfo.cache names it. No update-desktop-database:
// its cache would make the entry the handler of text files wherever the user set no default.
void DesktopIntegration::registerLinkHandler() const {
    const Result<bool> registered = MimeAppsList::registerHandler(mimeAppsList, linkType, desktopEntryName);
    if (!registered)
        appLogger(u"AppDelegate")
            .error("❌ %{public}s > %{public}s not registered in %{public}s: %{public}s", "installDesktopIntegration()",
                   linkType, mimeAppsList, registered.error().description());
    else if (*registered)
        appLogger(u"AppDelegate")
            .info("%s > %{public}s registered in %{public}s", "installDesktopIntegration()", linkType, mimeAppsList);
}

}  // namespace Orthova
