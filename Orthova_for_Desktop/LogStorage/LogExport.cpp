#include "Orthova_for_Desktop/LogStorage/LogExport.h"

#include "Platform/Json/Json.h"

#include <QByteArrayView>
#include <QDateTime>
#include <QFile>

#include <array>

namespace Orthova {

using namespace Platform;

namespace {
const QString logStoreFailure = QStringLiteral("Could not retrieve Log Store");
const QString logEntriesFailure = QStringLiteral("Could not retrieve Log Entries");

constexpr int errorLevel = 4;

// The member's text, or null when it is missing or no string.
const std::string *logExportString(const nlohmann::json &object, const char *key) {
    const auto member = object.find(key);
    return member != object.end() && member->is_string() ? member->get_ptr<const std::string *>() : nullptr;
}

QString logExportText(const std::string &text) { return QString::fromUtf8(text.data(), qsizetype(text.size())); }

// Appends the export line of one log-file line to text, after a line break when text holds
// lines already; nothing when the line is undecodable or not kept.
void appendExportedLine(QByteArrayView line, const LogExportScope &scope, QString &text) {
    const Result<nlohmann::json> document = parseJson(QByteArray::fromRawData(line.data(), line.size()));
    if (!document || !document->is_object())
        return;
    const auto pid = document->find("pid");
    if (pid == document->end() || !pid->is_number_integer() || pid->get<qint64>() != scope.pid)
        return;
    const std::string *time = logExportString(*document, "time");
    const std::string *level = logExportString(*document, "level");
    const std::string *subsystem = logExportString(*document, "subsystem");
    const std::string *category = logExportString(*document, "category");
    const std::string *message = logExportString(*document, "message");
    if (!time || !level || !subsystem || !category || !message)
        return;

    const QDateTime moment = QDateTime::fromString(logExportText(*time), Qt::ISODateWithMs).toUTC();
    if (!moment.isValid() || moment.toMSecsSinceEpoch() < scope.sinceMs)
        return;
    const int levelNumber = logLevelNumber(logExportText(*level));
    const QString subsystemText = logExportText(*subsystem);
    if (levelNumber < errorLevel && subsystemText != scope.ownSubsystem)
        return;
    if (!text.isEmpty())
        text += u'\n';
    text += logLevelMark(levelNumber);
    text += u' ';
    text += moment.toString(u"yyyy-MM-dd HH:mm:ss.zzz");
    text += u"Z ";
    text += subsystemText;
    text += u" [";
    text += logExportText(*category);
    text += u"] ";
    text += logExportText(*message);
}
}  // namespace

int logLevelNumber(QStringView levelName) {
    static const std::array<QStringView, 5> names = {u"debug", u"info", u"notice", u"error", u"fault"};
    for (std::size_t index = 0; index < names.size(); ++index)
        if (levelName == names[index])
            return int(index) + 1;
    return 0;
}

QString logLevelMark(int level) {
    switch (level) {
    case 1:
        return QStringLiteral("·");
    case 2:
        return QStringLiteral("•");
    case 3:
        return QStringLiteral("⌾");
    case 4:
        return QStringLiteral("⚠️");
    case 5:
        return QStringLiteral("💥");
    default:
        return QStringLiteral("❔");
    }
}

QString exportedLogText(const LogExportScope &scope) {
    QString text;
    bool opened = false;
    for (const QString &path : scope.files) {
        QFile file(path);
        if (!file.open(QIODevice::ReadOnly))
            continue;
        opened = true;
        const QByteArray contents = file.readAll();
        if (file.error() != QFileDevice::NoError)
            return logEntriesFailure;
        // A line without its line break is still being written.
        for (qsizetype start = 0, end; (end = contents.indexOf('\n', start)) >= 0; start = end + 1)
            appendExportedLine(QByteArrayView(contents).sliced(start, end - start), scope, text);
    }
    return opened ? text : logStoreFailure;
}

}  // namespace Orthova
