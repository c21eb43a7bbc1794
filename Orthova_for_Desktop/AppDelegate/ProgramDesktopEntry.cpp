#include "Orthova_for_Desktop/AppDelegate/ProgramDesktopEntry.h"

#include "Platform/LoginItems/LoginItems.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

// (Q_INIT_RESOURCE must be used outside any namespace.)
static void initializeDesktopEntryResource() { Q_INIT_RESOURCE(ProgramDesktopEntry); }

namespace Orthova {

namespace {
// The program as Exec='s first word: plain unless it holds a character the Desktop Entry rules
// reserve, since xdg-open's own launcher (outside a desktop environment) takes that word as it
// stands, quotes included.
QString programDesktopEntryExec(const QString &program) {
    static const QString reserved = QStringLiteral(" \t\n\"'\\><~|&;$*?#()`%");
    for (const QChar character : program) {
        if (reserved.contains(character))
            return Platform::execArgument(program);
    }
    return program;
}
}  // namespace

QByteArray programDesktopEntry(const QString &program) {
    initializeDesktopEntryResource();
    QFile file(QStringLiteral(":/AppDelegate/orthova.desktop.in"));
    if (!file.open(QIODevice::ReadOnly))
        return {};
    // The bundle's own icon: an installed copy is in no icon theme.
    const QString icon = QFileInfo(program).dir().filePath(QStringLiteral("Resources/orthova.svg"));
    return file.readAll()
        .replace("@ORTHOVA_EXEC@", programDesktopEntryExec(program).toUtf8())
        .replace("@ORTHOVA_ICON@", icon.toUtf8());
}

}  // namespace Orthova
