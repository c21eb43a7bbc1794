#include "Platform/Workspace/DesktopEntryFile.h"

#include <QByteArrayView>
#include <QFile>

#include <utility>

namespace Platform {

namespace {
const QByteArray mainGroup = QByteArrayLiteral("[Desktop Entry]");

// Values of type string may carry \s, \n, \t, \r and \\.
QString unescaped(QByteArrayView raw) {
    const QString value = QString::fromUtf8(raw);
    QString result;
    result.reserve(value.size());
    for (qsizetype index = 0; index < value.size(); ++index) {
        const QChar character = value.at(index);
        if (character != QLatin1Char('\\') || index + 1 == value.size()) {
            result.append(character);
            continue;
        }
        switch (value.at(++index).unicode()) {
        case 's':
            result.append(QLatin1Char(' '));
            break;
        case 'n':
            result.append(QLatin1Char('\n'));
            break;
        case 't':
            result.append(QLatin1Char('\t'));
            break;
        case 'r':
            result.append(QLatin1Char('\r'));
            break;
        case '\\':
            result.append(QLatin1Char('\\'));
            break;
        default:
            result.append(character).append(value.at(index));
        }
    }
    return result;
}
}  // namespace

Result<DesktopEntryFile> DesktopEntryFile::read(const QString &path) {
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return Failure(file.errorString());
    std::optional<DesktopEntryFile> entry = parse(file.readAll());
    if (!entry)
        return Failure(QStringLiteral("no [Desktop Entry] group"));
    return std::move(*entry);
}

std::optional<DesktopEntryFile> DesktopEntryFile::parse(const QByteArray &contents) {
    std::optional<DesktopEntryFile> entry;
    bool inMainGroup = false;
    bool sawName = false, sawIcon = false, sawHidden = false, sawExec = false;
    for (qsizetype start = 0, end = 0; start < contents.size(); start = end + 1) {
        end = contents.indexOf('\n', start);
        if (end < 0)
            end = contents.size();
        const QByteArrayView line = QByteArrayView(contents).sliced(start, end - start).trimmed();
        if (line.isEmpty() || line.startsWith('#'))
            continue;
        if (line.startsWith('[')) {
            inMainGroup = line == mainGroup && !entry;
            if (inMainGroup)
                entry.emplace();
            continue;
        }
        if (!inMainGroup)
            continue;
        const qsizetype equals = line.indexOf('=');
        if (equals < 0)
            continue;
        const QByteArrayView key = line.first(equals).trimmed();
        const QByteArrayView value = line.sliced(equals + 1).trimmed();
        // The first occurrence of a key counts.
        if (key == "Name" && !std::exchange(sawName, true))
            entry->name = unescaped(value);
        else if (key == "Icon" && !std::exchange(sawIcon, true))
            entry->icon = unescaped(value);
        else if (key == "Exec" && !std::exchange(sawExec, true))
            entry->exec = unescaped(value);
        else if (key == "Hidden" && !std::exchange(sawHidden, true))
            entry->hidden = value == "true";
    }
    return entry;
}

}  // namespace Platform
