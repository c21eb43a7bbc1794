#include "Orthova_for_Desktop/AccountAndAnalytics/SystemInfoHelper.h"

#include "Orthova_for_Desktop/Utilities/Bundle.h"

#include <QFile>

#include <sys/utsname.h>

namespace Orthova {

namespace {
std::optional<utsname> kernel() {
    utsname names{};
    if (uname(&names) != 0)
        return std::nullopt;
    return names;
}

// One value as the shell reads it: quotes removed, backslash escapes resolved.
QString unquoted(const QString &value) {
    QString result;
    QChar quote;
    for (qsizetype index = 0; index < value.size(); ++index) {
        const QChar character = value[index];
        if (quote.isNull() && (character == u'"' || character == u'\'')) {
            quote = character;
        } else if (!quote.isNull() && character == quote) {
            quote = QChar();
        } else if (character == u'\\' && quote != u'\'' && index + 1 < value.size()) {
            const QChar next = value[index + 1];
            // Inside double quotes only these are escaped.
            if (quote.isNull() || next == u'"' || next == u'\\' || next == u'$' || next == u'`') {
                result.append(next);
                ++index;
            } else {
                result.append(character);
            }
        } else {
            result.append(character);
        }
    }
    return result;
}
}  // namespace

SystemInfoSource SystemInfoSource::running() {
    return {
        [](const QString &path) -> std::optional<QByteArray> {
            QFile file(path);
            if (!file.open(QIODevice::ReadOnly))
                return std::nullopt;
            return file.readAll();
        },
        [] { return kernel() ? QString::fromUtf8(kernel()->release) : QString(); },
        [] { return kernel() ? QString::fromUtf8(kernel()->machine) : QString(); },
        [] { return Bundle::main().versionString(); },
    };
}

std::shared_ptr<SystemInfoHelper> SystemInfoHelper::makeStandIn() {
    return std::make_shared<SystemInfoHelper>(SystemInfoSource::running());
}

SystemInfoHelper::SystemInfoHelper(SystemInfoSource source) : m_source(std::move(source)) {}

const QString &SystemInfoHelper::fact(Fact &fact, const std::function<QString()> &compute) const {
    std::call_once(fact.once, [&] { fact.value = compute(); });
    return fact.value;
}

const QHash<QString, QString> &SystemInfoHelper::osRelease() const {
    std::call_once(m_osReleaseOnce, [this] {
        for (const QString &path : {QStringLiteral("/etc/os-release"), QStringLiteral("/usr/lib/os-release")}) {
            if (const std::optional<QByteArray> text = m_source.readFile(path)) {
                m_osRelease = parseOSRelease(*text);
                return;
            }
        }
    });
    return m_osRelease;
}

QString SystemInfoHelper::systemGUID() const {
    return fact(m_guid, [this] {
        return QString::fromUtf8(m_source.readFile(QStringLiteral("/etc/machine-id")).value_or(QByteArray()).trimmed());
    });
}

QString SystemInfoHelper::osArchitecture() const { return fact(m_architecture, m_source.machine); }

QString SystemInfoHelper::osVersion() const {
    return fact(m_version, [this] {
        const QString version = osRelease().value(QStringLiteral("VERSION_ID"));
        return version.isEmpty() ? m_source.kernelRelease() : version;
    });
}

QString SystemInfoHelper::osName() const {
    return fact(m_name, [this] {
        for (const QString &key : {QStringLiteral("PRETTY_NAME"), QStringLiteral("NAME")}) {
            const QString name = osRelease().value(key);
            if (!name.isEmpty())
                return name;
        }
        return QStringLiteral("Linux");
    });
}

QString SystemInfoHelper::appVersion() const { return fact(m_appVersion, m_source.appVersion); }

QHash<QString, QString> SystemInfoHelper::parseOSRelease(const QByteArray &text) {
    QHash<QString, QString> values;
    for (const QByteArray &rawLine : text.split('\n')) {
        const QString line = QString::fromUtf8(rawLine).trimmed();
        if (line.isEmpty() || line.startsWith(u'#'))
            continue;
        const qsizetype equals = line.indexOf(u'=');
        if (equals <= 0)
            continue;
        values.insert(line.left(equals), unquoted(line.mid(equals + 1)));
    }
    return values;
}

}  // namespace Orthova
