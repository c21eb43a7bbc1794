#include "Orthova_for_Desktop/AppDelegate/DesktopIntegration.h"

#include "Orthova_for_Desktop/AppDelegate/ProgramDesktopEntry.h"
#include "Orthova_for_Desktop/Utilities/AppLog.h"
#include "Platform/Files/FileReplacement.h"
#include "Platform/Processes/DetachedProcess.h"

#include <QDir>
#include <QFile>
#include <QStandardPaths>

namespace Orthova {

using namespace Platform;

namespace {
const QString desktopEntryName = QStringLiteral("orthova.desktop");
}  // namespace

DesktopIntegration DesktopIntegration::standard() {
    return {QDir(QStandardPaths::writableLocation(QStandardPaths::GenericDataLocation)).filePath("applications"),
            [](const QString &program, const QStringList &arguments) {
                if (const Result<qint64> started = startDetachedProcess(program, arguments); !started)
                    appLogger(u"AppDelegate")
                        .error("❌ %{public}s > %{public}s", "installDesktopIntegration()", started.error());
            }};
}

bool DesktopIntegration::install(const QString &program) const {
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
    // No update-desktop-database: its mimeinfo.cache would make the entry the handler of text
    // files wherever the user set no default.
    run(QStringLiteral("xdg-mime"),
        {QStringLiteral("default"), desktopEntryName, QStringLiteral("x-scheme-handler/orthova")});
    return true;
}

}  // namespace Orthova
