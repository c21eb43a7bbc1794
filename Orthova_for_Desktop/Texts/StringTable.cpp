#include "Orthova_for_Desktop/Texts/StringTable.h"

#include "Orthova_for_Desktop/Utilities/AppLog.h"
#include "Platform/Json/Json.h"
#include "Platform/Json/JsonReader.h"

#include <QFile>
#include <QLocale>

#include <mutex>
#include <optional>

// (Q_INIT_RESOURCE must be used outside any namespace.)
static void initializeTableResources() { Q_INIT_RESOURCE(LocalizedTexts); }
namespace Orthova {

using namespace Platform;

// Static libraries drop resources nobody references; this keeps the tables in the program.

namespace {
const QString english = QStringLiteral("en");

QString tablePath(const QString &folder, const QString &language) {
    return folder + QLatin1Char('/') + language + QStringLiteral(".json");
}

// "de-AT" first, then "de".
QStringList candidatesFor(QString tag) {
    tag.replace(QLatin1Char('_'), QLatin1Char('-'));
    QStringList candidates{tag};
    const qsizetype dash = tag.indexOf(QLatin1Char('-'));
    if (dash > 0)
        candidates << tag.left(dash);
    return candidates;
}

std::optional<QString> firstLanguageWithTable(const QStringList &languages, const QString &folder) {
    for (const QString &tag : languages) {
        for (const QString &candidate : candidatesFor(tag)) {
            if (QFile::exists(tablePath(folder, candidate)))
                return candidate;
        }
    }
    return std::nullopt;
}

// Nothing, with the reason, when the file cannot be read or is not an object of texts.
std::optional<QHash<QString, QString>> readTable(const QString &path, QString &reason) {
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) {
        reason = file.errorString();
        return std::nullopt;
    }
    const Result<nlohmann::json> document = parseJson(file.readAll());
    if (!document) {
        reason = document.error().description();
        return std::nullopt;
    }
    if (!document->is_object()) {
        reason = QStringLiteral("not an object");
        return std::nullopt;
    }
    QHash<QString, QString> texts;
    texts.reserve(qsizetype(document->size()));
    for (const auto &[key, value] : JsonReader(*document).entries()) {
        if (!value.json().is_string()) {
            reason = QStringLiteral("the value of %1 is not a text").arg(key);
            return std::nullopt;
        }
        texts.insert(key, value.string());
    }
    return texts;
}

void logUnreadable(const QString &path, const QString &reason) {
    appLogger(u"StringTable")
        .error("❌ %s > unreadable text table > %{public}s > %{public}s", "forLanguages(_:folder:)", path, reason);
}
}  // namespace

StringTable::StringTable(QString language, QHash<QString, QString> texts)
    : m_language(std::move(language)), m_texts(std::move(texts)) {}

const StringTable &StringTable::main() {
    static const StringTable table = forLanguages(QLocale::system().uiLanguages());
    return table;
}

StringTable StringTable::forLanguages(const QStringList &languages, const QString &folder) {
    static std::once_flag resourcesRegistered;
    std::call_once(resourcesRegistered, initializeTableResources);
    const QString language = firstLanguageWithTable(languages, folder).value_or(english);
    QString reason;
    if (auto texts = readTable(tablePath(folder, language), reason))
        return StringTable(language, std::move(*texts));
    logUnreadable(tablePath(folder, language), reason);
    if (language != english) {
        if (auto texts = readTable(tablePath(folder, english), reason))
            return StringTable(english, std::move(*texts));
        logUnreadable(tablePath(folder, english), reason);
    }
    // Every key then reads as itself.
    return StringTable(english, {});
}

QString StringTable::localizedString(const QString &key) const { return m_texts.value(key, key); }

}  // namespace Orthova
