#include "Orthova_for_Desktop/AppDelegate/ProgramDesktopEntry.h"

#include "Platform/LoginItems/LoginItems.h"

#include <QFile>

// (Q_INIT_RESOURCE must be used outside any namespace.)
static void initializeDesktopEntryResource() { Q_INIT_RESOURCE(ProgramDesktopEntry); }

namespace Orthova {

QByteArray programDesktopEntry(const QString &program) {
    initializeDesktopEntryResource();
    QFile file(QStringLiteral(":/AppDelegate/orthova.desktop.in"));
    if (!file.open(QIODevice::ReadOnly))
        return {};
    return file.readAll().replace("@ORTHOVA_EXEC@", Platform::execArgument(program).toUtf8());
}

}  // namespace Orthova
