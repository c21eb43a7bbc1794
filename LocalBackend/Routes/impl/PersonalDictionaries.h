#pragma once

#include <QString>

#include <map>
#include <mutex>
#include <string>
#include <vector>

namespace LocalBackend {

// The words each account added to its personal dictionary, in the order they came. Each
// account's list is one file, <data folder>/dictionaries/<account key>.json
// ({"words": [...]}, 0600, replaced whole on every change), read on the account's first
// use; a file that is no word list is renamed "<account key>.json.corrupt-<UTC time>" and the
// account starts with an empty list. Without a data folder the lists live in memory only.
// Thread-safe.
class PersonalDictionaries {
public:
    // The most words one account keeps.
    static constexpr std::size_t capacity = 10000;

    explicit PersonalDictionaries(QString dataFolder);

    // Throws RouteError 500 when the account's file cannot be opened; it is left as it is.
    std::vector<std::string> words(const std::string &account) const;
    // False when the word was there already. Throws RouteError 422 "DictionaryFull" past
    // capacity, 500 when the file cannot be opened and 503 "DictionaryNotStored" when it cannot
    // be written (nothing changes then; the client may send the word again later).
    bool add(const std::string &account, const std::string &word);
    // False when the word was not there. Throws RouteError 500 and 503 as add does.
    bool remove(const std::string &account, const std::string &word);

private:
    std::vector<std::string> &loaded(const std::string &account) const;
    void save(const std::string &account, const std::vector<std::string> &words) const;
    QString filePath(const std::string &account) const;

    QString m_folder;
    mutable std::mutex m_mutex;
    mutable std::map<std::string, std::vector<std::string>> m_words;
};

}  // namespace LocalBackend
