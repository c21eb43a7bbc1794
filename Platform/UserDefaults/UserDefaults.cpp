#include "Platform/UserDefaults/UserDefaults.h"

#include "Platform/Logging/PlatformLog.h"
#include "Platform/UserDefaults/SettingsCoding.h"
#include "Platform/UserDefaults/SettingsFile.h"

#include <QDir>
#include <QFileInfo>
#include <QFileSystemWatcher>
#include <QLockFile>
#include <QMutex>
#include <QStandardPaths>

#include <chrono>
#include <functional>

namespace Platform {

namespace {

using namespace std::chrono_literals;

// A writer holds the lock for milliseconds; one older than this belongs to a hung program.
constexpr auto staleLockTime = 10s;
constexpr auto lockWaitTime = 15s;

QStringList changedKeys(const QVariantMap &before, const QVariantMap &after) {
    QStringList keys;
    for (auto entry = before.cbegin(); entry != before.cend(); ++entry) {
        const auto now = after.constFind(entry.key());
        if (now == after.cend() || !sameSettingsValue(entry.value(), now.value())) {
            keys.append(entry.key());
        }
    }
    for (auto entry = after.cbegin(); entry != after.cend(); ++entry) {
        if (!before.contains(entry.key())) {
            keys.append(entry.key());
        }
    }
    return keys;
}

Result<void> ensureFolder(const QString &folder) {
    if (QFileInfo(folder).isDir()) {
        return {};
    }
    const QFileInfo info(folder);
    if (!QDir().mkpath(info.absolutePath()) ||
        !QDir().mkdir(folder, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner)) {
        return Failure(QStringLiteral("Could not create the settings folder %1").arg(folder));
    }
    return {};
}

}  // namespace

struct UserDefaults::State {
    UserDefaults *owner = nullptr;
    QString suiteName;
    QString path;
    QFileSystemWatcher watcher;

    // Guards the memory copy and the stamp of the file version it came from.
    mutable QMutex mutex;
    QVariantMap values;
    SettingsFileStamp stamp;
    // Writers of this object one at a time; the lock file orders them with other programs.
    QMutex writeMutex;

    QString lockPath() const { return path + QStringLiteral(".lock"); }

    static void prepareLock(QLockFile &lock) { lock.setStaleLockTime(staleLockTime); }

    // Keeps a corrupt file aside; the caller holds the lock file.
    SettingsFileSnapshot setCorruptFileAside(SettingsFileSnapshot snapshot) const {
        const Result<QString> keptAs = moveCorruptSettingsFileAside(path);
        if (!keptAs) {
            platformLogger(u"UserDefaults")
                .error("Settings file %{public}s is corrupt and could not be kept aside: %{public}s", path,
                       keptAs.error());
        } else {
            platformLogger(u"UserDefaults")
                .error("Settings file %{public}s is corrupt; kept it as %{public}s and started empty", path, *keptAs);
        }
        snapshot.status = SettingsFileSnapshot::Status::Corrupt;
        snapshot.values.clear();
        snapshot.stamp = stampOfSettingsFile(path);
        return snapshot;
    }

    // Reads the file when its lock is not held; corruption is confirmed under the lock so a
    // file another program has just repaired is never moved.
    SettingsFileSnapshot readUnlocked() const {
        SettingsFileSnapshot snapshot = readSettingsFile(path);
        if (snapshot.status != SettingsFileSnapshot::Status::Corrupt) {
            return snapshot;
        }
        QLockFile lock(lockPath());
        prepareLock(lock);
        if (!lock.tryLock(lockWaitTime)) {
            platformLogger(u"UserDefaults").error("Could not lock settings file %{public}s", path);
            snapshot.values.clear();
            return snapshot;
        }
        return readLocked();
    }

    SettingsFileSnapshot readLocked() const {
        SettingsFileSnapshot snapshot = readSettingsFile(path);
        if (snapshot.status == SettingsFileSnapshot::Status::Corrupt) {
            return setCorruptFileAside(std::move(snapshot));
        }
        return snapshot;
    }

    void emitChanges(const QStringList &keys) const {
        for (const QString &key : keys) {
            Q_EMIT owner->valueChanged(key);
        }
    }

    // Brings the memory copy up to date when the file changed since it was read.
    void refresh() {
        const SettingsFileStamp current = stampOfSettingsFile(path);
        {
            QMutexLocker locker(&mutex);
            if (current == stamp) {
                return;
            }
        }
        const SettingsFileSnapshot snapshot = readUnlocked();
        QStringList keys;
        {
            QMutexLocker locker(&mutex);
            // Skip a reading that another thread already applied or that is outdated already
            // (a newer version will be read in its turn).
            if (snapshot.stamp == stamp || !(snapshot.stamp == stampOfSettingsFile(path))) {
                return;
            }
            stamp = snapshot.stamp;
            if (snapshot.status == SettingsFileSnapshot::Status::Unreadable) {
                platformLogger(u"UserDefaults")
                    .error("Could not read settings file %{public}s: %{public}s", path, snapshot.error);
                return;
            }
            keys = changedKeys(values, snapshot.values);
            values = snapshot.values;
        }
        emitChanges(keys);
    }

    QVariant read(const QString &key) {
        refresh();
        QMutexLocker locker(&mutex);
        return values.value(key);
    }

    // Applies one change to the current file under the lock file, so changes other programs
    // made meanwhile are kept. No value removes the key.
    void write(const QString &key, const std::optional<QVariant> &value) {
        update(
            [&](QVariantMap &values) {
                if (value) {
                    values.insert(key, *value);
                } else {
                    values.remove(key);
                }
            },
            key);
    }

    // Changes the current file's values under the lock file and replaces the file atomically;
    // valueChanged follows for each key that changed, and for `written` (last) in any case, once
    // the write is over: a listener may write the suite in turn.
    void update(const std::function<void(QVariantMap &)> &change, const std::optional<QString> &written) {
        QStringList keys;
        {
            QMutexLocker writeLocker(&writeMutex);
            QLockFile lock(lockPath());
            prepareLock(lock);
            const bool locked = lock.tryLock(lockWaitTime);
            if (!locked) {
                // Writing anyway keeps the value; the replace is still atomic.
                platformLogger(u"UserDefaults")
                    .error("Could not lock settings file %{public}s; writing without the lock", path);
            }
            const SettingsFileSnapshot snapshot = readLocked();
            const QString what = written.value_or(QStringLiteral("the whole suite"));

            QMutexLocker locker(&mutex);
            QVariantMap updated =
                snapshot.status == SettingsFileSnapshot::Status::Unreadable ? values : snapshot.values;
            change(updated);
            if (snapshot.status == SettingsFileSnapshot::Status::Unreadable) {
                // Replacing a file we cannot read would drop what it holds.
                platformLogger(u"UserDefaults")
                    .error("Could not read settings file %{public}s: %{public}s; keeping %{public}s in memory only",
                           path, snapshot.error, what);
            } else if (const Result<void> done = writeSettingsFile(path, updated); !done) {
                platformLogger(u"UserDefaults")
                    .error("Could not write settings file %{public}s: %{public}s", path, done.error());
            }
            keys = changedKeys(values, updated);
            if (written) {
                keys.removeAll(*written);
                keys.append(*written);
            }
            values = std::move(updated);
            stamp = stampOfSettingsFile(path);
        }
        emitChanges(keys);
    }
};

UserDefaults::UserDefaults(std::unique_ptr<State> state) : d(std::move(state)) {
    d->owner = this;
    connect(&d->watcher, &QFileSystemWatcher::directoryChanged, this, [this] { d->refresh(); });
}

UserDefaults::~UserDefaults() = default;

QString UserDefaults::settingsFolder() {
    return QStandardPaths::writableLocation(QStandardPaths::GenericConfigLocation) + QStringLiteral("/Orthova");
}

Result<std::unique_ptr<UserDefaults>> UserDefaults::open(const QString &suiteName) {
    const QString folder = settingsFolder();
    if (const Result<void> created = ensureFolder(folder); !created) {
        return created.error();
    }
    auto state = std::make_unique<State>();
    state->suiteName = suiteName;
    state->path = folder + QLatin1Char('/') + suiteName + QStringLiteral(".json");

    QLockFile lock(state->lockPath());
    State::prepareLock(lock);
    if (!lock.tryLock(lockWaitTime)) {
        return Failure(QStringLiteral("Could not lock settings file %1").arg(state->path));
    }
    SettingsFileSnapshot snapshot = state->readLocked();
    if (snapshot.status == SettingsFileSnapshot::Status::Unreadable) {
        return Failure(QStringLiteral("Could not read settings file %1: %2").arg(state->path, snapshot.error));
    }
    if (snapshot.status != SettingsFileSnapshot::Status::Loaded) {
        if (const Result<void> written = writeSettingsFile(state->path, {}); !written) {
            return Failure(QStringLiteral("Could not create settings file %1: %2")
                               .arg(state->path, written.error().description()));
        }
        snapshot.stamp = stampOfSettingsFile(state->path);
    }
    lock.unlock();

    state->values = std::move(snapshot.values);
    state->stamp = snapshot.stamp;
    // The file is replaced on every write, so its folder is what stays watchable.
    state->watcher.addPath(folder);
    return std::unique_ptr<UserDefaults>(new UserDefaults(std::move(state)));
}

QString UserDefaults::suiteName() const { return d->suiteName; }

QString UserDefaults::filePath() const { return d->path; }

QVariant UserDefaults::object(const QString &key) const { return d->read(key); }

bool UserDefaults::contains(const QString &key) const { return d->read(key).isValid(); }

void UserDefaults::setObject(const QString &key, const QVariant &value) {
    if (!value.isValid()) {
        d->write(key, std::nullopt);
        return;
    }
    auto normalized = normalizedSettingsValue(value);
    if (!normalized) {
        platformLogger(u"UserDefaults")
            .error("Cannot store a value of type %{public}s for key %{public}s", value.typeName(), key);
        return;
    }
    d->write(key, normalized);
}

void UserDefaults::removeObject(const QString &key) { d->write(key, std::nullopt); }

void UserDefaults::removePersistentDomain() {
    d->update([](QVariantMap &values) { values.clear(); }, std::nullopt);
}

bool UserDefaults::boolForKey(const QString &key) const { return boolValue(d->read(key)); }

bool UserDefaults::boolValue(const QVariant &value) {
    switch (value.metaType().id()) {
    case QMetaType::Bool:
        return value.toBool();
    case QMetaType::LongLong:
        return value.toLongLong() != 0;
    case QMetaType::Double:
        return value.toDouble() != 0.0;
    case QMetaType::QString: {
        const QString text = value.toString();
        return text.compare(QLatin1String("true"), Qt::CaseInsensitive) == 0 ||
               text.compare(QLatin1String("yes"), Qt::CaseInsensitive) == 0 || text == QLatin1String("1");
    }
    default:
        return false;
    }
}

std::optional<QString> UserDefaults::stringForKey(const QString &key) const {
    const QVariant value = d->read(key);
    if (value.metaType().id() != QMetaType::QString) {
        return std::nullopt;
    }
    return value.toString();
}

std::optional<QVariantList> UserDefaults::arrayForKey(const QString &key) const {
    const QVariant value = d->read(key);
    if (value.metaType().id() != QMetaType::QVariantList) {
        return std::nullopt;
    }
    return value.toList();
}

std::optional<QDateTime> UserDefaults::dateForKey(const QString &key) const {
    const QVariant value = d->read(key);
    if (value.metaType().id() != QMetaType::QDateTime) {
        return std::nullopt;
    }
    return value.toDateTime();
}

}  // namespace Platform

#include "moc_UserDefaults.cpp"
