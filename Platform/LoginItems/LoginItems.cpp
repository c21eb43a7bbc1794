#include "Platform/LoginItems/LoginItems.h"
#include "Platform/Files/FileReplacement.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QStandardPaths>

namespace Platform {

namespace {
// A string value's escapes: the backslash first, then what a line cannot hold.
QString escapedLoginItemValue(QString value) {
    value.replace(QLatin1Char('\\'), QStringLiteral("\\\\"));
    value.replace(QLatin1Char('\n'), QStringLiteral("\\n"));
    value.replace(QLatin1Char('\t'), QStringLiteral("\\t"));
    value.replace(QLatin1Char('\r'), QStringLiteral("\\r"));
    return value;
}

bool isPlainLoginItemName(const QString &identifier) {
    return !identifier.isEmpty() && !identifier.contains(QLatin1Char('/')) && identifier != QLatin1String(".") &&
           identifier != QLatin1String("..");
}
}  // namespace

QString execArgument(const QString &argument) {
    QString quoted;
    for (const QChar character : argument) {
        if (character == QLatin1Char('"') || character == QLatin1Char('`') || character == QLatin1Char('$') ||
            character == QLatin1Char('\\'))
            quoted += QLatin1Char('\\');
        quoted += character;
        // A field code would be expanded by the launcher.
        if (character == QLatin1Char('%'))
            quoted += QLatin1Char('%');
    }
    return escapedLoginItemValue(QLatin1Char('"') + quoted + QLatin1Char('"'));
}

LoginItems::LoginItems(QString program, QString name) : m_program(std::move(program)), m_name(std::move(name)) {}

QString LoginItems::entryPath(const QString &identifier) {
    return QStandardPaths::writableLocation(QStandardPaths::GenericConfigLocation) + QStringLiteral("/autostart/") +
           identifier + QStringLiteral(".desktop");
}

QByteArray LoginItems::entry() const {
    const QString text = QStringLiteral(
                             "[Desktop Entry]\n"
                             "Type=Application\n"
                             "Name=%1\n"
                             "Exec=%2 --autostart\n"
                             "Terminal=false\n"
                             "NoDisplay=true\n")
                             .arg(escapedLoginItemValue(m_name), execArgument(m_program));
    return text.toUtf8();
}

Result<void> LoginItems::setEnabled(const QString &identifier, bool enabled) const {
    if (!isPlainLoginItemName(identifier))
        return Failure(QStringLiteral("not a login item name: \"%1\"").arg(identifier));
    const QString path = entryPath(identifier);
    if (!enabled) {
        QFile file(path);
        if (file.exists() && !file.remove())
            return Failure(QStringLiteral("%1: %2").arg(path, file.errorString()));
        return {};
    }
    const QByteArray contents = entry();
    QFile current(path);
    if (current.open(QIODevice::ReadOnly) && current.readAll() == contents)
        return {};
    if (!QDir().mkpath(QFileInfo(path).absolutePath()))
        return Failure(QStringLiteral("%1: the folder cannot be made").arg(path));
    if (const Result<void> written = replaceFile(path, contents); !written)
        return Failure(QStringLiteral("%1: %2").arg(path, written.error().description()));
    return {};
}

}  // namespace Platform
