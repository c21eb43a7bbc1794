#include "Orthova_for_Desktop/Checker/UnsavedDictionaryWords.h"

#include "Platform/UserDefaults/UserDefaults.h"

#include <QVariantMap>

namespace Orthova {

namespace {
const QString userItem = QStringLiteral("user");
const QString wordItem = QStringLiteral("word");

QVariantMap unsavedEntry(const QString &user, const QString &word) { return {{userItem, user}, {wordItem, word}}; }
}  // namespace

bool UnsavedDictionaryWords::settled(const QString &user, const QString &word,
                                     OVCore::OVCoreEnvironment::DictionaryWordOutcome outcome) {
    QVariantList entries = m_defaults.arrayForKey(key).value_or(QVariantList());
    const QVariant entry = unsavedEntry(user, word);
    const bool kept = entries.contains(entry);
    if (outcome != OVCore::OVCoreEnvironment::DictionaryWordOutcome::notStored) {
        if (kept) {
            entries.removeAll(entry);
            m_defaults.setObject(key, entries);
        }
        return false;
    }
    if (kept)
        return false;
    entries.append(entry);
    while (entries.size() > capacity)
        entries.removeFirst();
    m_defaults.setObject(key, entries);
    return true;
}

QStringList UnsavedDictionaryWords::words(const QString &user) const {
    QStringList words;
    for (const QVariant &entry : m_defaults.arrayForKey(key).value_or(QVariantList())) {
        const QVariantMap fields = entry.toMap();
        if (fields.value(userItem).toString() == user)
            words.append(fields.value(wordItem).toString());
    }
    return words;
}

}  // namespace Orthova
