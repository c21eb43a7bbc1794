#include "Orthova_for_Desktop/InstallationShared/impl/ServiceUnitFiles.h"

#include <QStringList>

namespace Orthova {
namespace {

bool canCarryInUnitFile(const QString &value) {
    return !value.contains(u'\n') && !value.contains(u'\r') && !value.contains(QChar(0));
}

// Specifiers start with "%" in every setting.
QString escapedSpecifiers(QString value) { return value.replace(u'%', QStringLiteral("%%")); }

// A double-quoted word of a setting that unquotes C-style escapes.
QString quotedWord(const QString &value) {
    QString quoted = escapedSpecifiers(value);
    quoted.replace(u'\\', QStringLiteral("\\\\")).replace(u'"', QStringLiteral("\\\""));
    return u'"' + quoted + u'"';
}

// A command line word: "$" would also start a variable there.
QString quotedCommandWord(const QString &value) {
    QString quoted = quotedWord(value);
    return quoted.replace(u'$', QStringLiteral("$$"));
}

}  // namespace

Platform::Result<UninstallHelperUnits> makeUninstallHelperUnits(const UninstallHelperUnitValues &values) {
    for (const QString &value : {values.label, values.mainIdentifier, values.helperExecutable, values.installFolder,
                                 values.trashedFolder, values.display, values.xAuthority}) {
        if (!canCarryInUnitFile(value))
            return Platform::Failure(QStringLiteral("A unit file cannot hold the value \"%1\"").arg(value));
    }
    const QString description = QStringLiteral("Description=Orthova Uninstall Helper\n");

    QString service = QStringLiteral("[Unit]\n") + description + QStringLiteral("X-AssociatedBundleIdentifiers=") +
                      escapedSpecifiers(values.mainIdentifier) + QStringLiteral("\n\n[Service]\nType=oneshot\n");
    if (!values.display.isEmpty())
        service += QStringLiteral("Environment=") + quotedWord(QStringLiteral("DISPLAY=") + values.display) + u'\n';
    if (!values.xAuthority.isEmpty())
        service +=
            QStringLiteral("Environment=") + quotedWord(QStringLiteral("XAUTHORITY=") + values.xAuthority) + u'\n';
    service += QStringLiteral("ExecStart=") + quotedCommandWord(values.helperExecutable) +
               QStringLiteral(" --installed-path ") + quotedCommandWord(values.installFolder) + u'\n';

    const QString path = QStringLiteral("[Unit]\n") + description + QStringLiteral("\n[Path]\nPathChanged=") +
                         escapedSpecifiers(values.installFolder) + QStringLiteral("\nPathChanged=") +
                         escapedSpecifiers(values.trashedFolder) + QStringLiteral("\nUnit=") +
                         escapedSpecifiers(values.label) +
                         QStringLiteral(".service\n\n[Install]\nWantedBy=default.target\n");
    return UninstallHelperUnits{service, path};
}

}  // namespace Orthova
