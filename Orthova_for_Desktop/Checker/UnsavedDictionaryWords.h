#pragma once

#include "OVCore/OVCoreEnvironment.h"

#include <QString>
#include <QStringList>

namespace Platform {
class UserDefaults;
}

namespace Orthova {

// The words a user added to the personal dictionary that the checking service could not store
// yet (a full disk, a service away), kept with the program's settings so that a restart loses
// none: the first engine field of that user after a start takes them again, which sends them
// once more. A word goes once the service stores or refuses it. Any thread (the settings are).
class UnsavedDictionaryWords {
public:
    // The most words kept; the oldest go first.
    static constexpr qsizetype capacity = 200;
    static inline const QString key = QStringLiteral("unsavedDictionaryWords");

    explicit UnsavedDictionaryWords(Platform::UserDefaults &defaults) : m_defaults(defaults) {}

    // Notes how sending user's word ended; true when it was not stored and had not been kept
    // before (the user has not been told yet).
    bool settled(const QString &user, const QString &word, OVCore::OVCoreEnvironment::DictionaryWordOutcome outcome);
    // User's words, oldest first.
    QStringList words(const QString &user) const;

private:
    Platform::UserDefaults &m_defaults;
};

}  // namespace Orthova
