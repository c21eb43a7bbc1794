#pragma once

#include "Platform/Errors/Result.h"

#include <QDateTime>
#include <QObject>
#include <QString>
#include <QVariant>

#include <memory>
#include <optional>

namespace Platform {

// A settings suite shared between processes: one typed JSON file per suite under
// $XDG_CONFIG_HOME/Orthova/ (folder 0700, file 0600).
//
// Values keep their kinds: bool, integer (qint64), double, QString, QDateTime (date),
// QByteArray (data), QVariantList (array) and QVariantMap (dictionary). Reads come from
// an in-memory copy that is refreshed when the file changes on disk, so a value written
// by another process is seen by the next read. Writes take a lock file, re-read the file,
// apply the one change and replace the file atomically, so concurrent writers lose no key.
// Safe to use from any thread.
class UserDefaults : public QObject {
    Q_OBJECT

public:
    // Opens (creating when needed) the suite's file. Fails when the folder or file cannot be
    // created or read. A file that is not valid JSON is kept aside under a timestamped name
    // and the suite starts empty.
    static Result<std::unique_ptr<UserDefaults>> open(const QString &suiteName);
    // $XDG_CONFIG_HOME/Orthova
    static QString settingsFolder();

    ~UserDefaults() override;

    QString suiteName() const;
    QString filePath() const;

    // The stored value, or an invalid QVariant when the key is absent.
    QVariant object(const QString &key) const;
    bool contains(const QString &key) const;
    // Stores a value; an invalid QVariant removes the key. Emits valueChanged(key).
    void setObject(const QString &key, const QVariant &value);
    void removeObject(const QString &key);
    // Empties the suite: one atomic write of an empty file under the lock file, then
    // valueChanged for each key that was stored.
    void removePersistentDomain();

    // Typed readers: a value of another kind reads as absent (false for booleans;
    // numbers read as booleans by "not zero").
    bool boolForKey(const QString &key) const;
    // The Boolean reading of a stored value, as boolForKey gives it.
    static bool boolValue(const QVariant &value);
    std::optional<QString> stringForKey(const QString &key) const;
    std::optional<QVariantList> arrayForKey(const QString &key) const;
    std::optional<QDateTime> dateForKey(const QString &key) const;

Q_SIGNALS:
    // A key was written through this object, or changed on disk by another process.
    // Emitted on the thread that noticed the change.
    void valueChanged(const QString &key);

private:
    struct State;
    explicit UserDefaults(std::unique_ptr<State> state);
    std::unique_ptr<State> d;
};

}  // namespace Platform
