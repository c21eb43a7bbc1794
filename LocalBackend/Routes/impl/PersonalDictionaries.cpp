#include "LocalBackend/Routes/impl/PersonalDictionaries.h"

#include "LocalBackend/Routes/RouteSupport.h"
#include "LocalBackend/impl/LocalBackendLog.h"
#include "Platform/Files/FileReplacement.h"
#include "Platform/Json/DecodingError.h"
#include "Platform/Json/Json.h"
#include "Platform/Json/JsonReader.h"
#include "Platform/Tasks/TaskClock.h"

#include <QDateTime>
#include <QDir>
#include <QFile>

#include <algorithm>

using namespace Platform;

namespace LocalBackend {

namespace {
const Logger &personalDictionariesLog() { return localBackendLogger(u"Dictionary"); }

RouteError unreadable() { return RouteError(500, "The personal dictionary cannot be read"); }

// A store that failed now may take the word later (a full disk): the client keeps it and sends
// it again.
RouteError notStored() { return RouteError(503, "The personal dictionary cannot be written", "DictionaryNotStored"); }

// A file that is no word list goes aside under a name of its own, for the user to mend, and the
// account starts afresh: it is never overwritten, and the words added from now on are kept.
void moveAside(QFile &file) {
    file.close();
    const QString aside = file.fileName() + QStringLiteral(".corrupt-") +
                          QDateTime::fromMSecsSinceEpoch(TaskClock::shared()->wallNowMilliseconds())
                              .toUTC()
                              .toString(QStringLiteral("yyyyMMdd'T'HHmmsszzz'Z'"));
    if (!file.rename(aside)) {
        personalDictionariesLog().error("%{public}s > cannot move %{public}s aside: %{public}s", "loaded(_:)",
                                        file.fileName(), file.errorString());
        throw unreadable();
    }
    personalDictionariesLog().error("%{public}s > moved aside to %{public}s, starting a new list", "loaded(_:)", aside);
}
}  // namespace

PersonalDictionaries::PersonalDictionaries(QString dataFolder) : m_folder(std::move(dataFolder)) {}

std::vector<std::string> PersonalDictionaries::words(const std::string &account) const {
    const std::lock_guard lock(m_mutex);
    return loaded(account);
}

bool PersonalDictionaries::add(const std::string &account, const std::string &word) {
    const std::lock_guard lock(m_mutex);
    std::vector<std::string> &words = loaded(account);
    if (std::find(words.begin(), words.end(), word) != words.end())
        return false;
    if (words.size() >= capacity)
        throw RouteError(422, "The personal dictionary holds 10000 words already", "DictionaryFull");
    std::vector<std::string> changed = words;
    changed.push_back(word);
    save(account, changed);
    words = std::move(changed);
    return true;
}

bool PersonalDictionaries::remove(const std::string &account, const std::string &word) {
    const std::lock_guard lock(m_mutex);
    std::vector<std::string> &words = loaded(account);
    std::vector<std::string> changed = words;
    if (std::erase(changed, word) == 0)
        return false;
    save(account, changed);
    words = std::move(changed);
    return true;
}

std::vector<std::string> &PersonalDictionaries::loaded(const std::string &account) const {
    if (const auto known = m_words.find(account); known != m_words.end())
        return known->second;
    std::vector<std::string> words;
    if (!m_folder.isEmpty()) {
        QFile file(filePath(account));
        if (file.exists()) {
            if (!file.open(QIODevice::ReadOnly)) {
                personalDictionariesLog().error("%{public}s > cannot open: %{public}s", "loaded(_:)",
                                                file.errorString());
                throw unreadable();
            }
            const Result<nlohmann::json> document = parseJson(file.readAll());
            if (!document) {
                personalDictionariesLog().error("%{public}s > %{public}s is no JSON: %{public}s", "loaded(_:)",
                                                file.fileName(), document.error().description());
                moveAside(file);
            } else {
                try {
                    for (const JsonReader &word : JsonReader(*document).object()[QStringLiteral("words")].array())
                        words.push_back(word.string().toStdString());
                } catch (const DecodingError &error) {
                    personalDictionariesLog().error("%{public}s > %{public}s is no word list: %{public}s", "loaded(_:)",
                                                    file.fileName(), error.description());
                    words.clear();
                    moveAside(file);
                }
            }
        }
    }
    return m_words.emplace(account, std::move(words)).first->second;
}

void PersonalDictionaries::save(const std::string &account, const std::vector<std::string> &words) const {
    if (m_folder.isEmpty())
        return;
    const QString folder = QDir(m_folder).filePath(QStringLiteral("dictionaries"));
    if (!QDir().mkpath(folder) ||
        !QFile::setPermissions(folder, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner)) {
        personalDictionariesLog().error("%{public}s > cannot make %{public}s", "save(_:_:)", folder);
        throw notStored();
    }
    const nlohmann::json document{{"words", words}};
    if (const Result<void> written = replaceFile(filePath(account), QByteArray::fromStdString(document.dump()),
                                                 QFileDevice::ReadOwner | QFileDevice::WriteOwner);
        !written) {
        personalDictionariesLog().error("%{public}s > %{public}s", "save(_:_:)", written.error().description());
        throw notStored();
    }
}

QString PersonalDictionaries::filePath(const std::string &account) const {
    return QDir(m_folder).filePath(QStringLiteral("dictionaries/%1.json").arg(QString::fromStdString(account)));
}

}  // namespace LocalBackend
