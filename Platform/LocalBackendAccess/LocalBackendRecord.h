#pragma once

#include "Platform/Errors/Result.h"

#include <QByteArray>
#include <QString>

#include <chrono>
#include <memory>
#include <optional>

namespace Platform {

// The note a user's running LocalBackend leaves for that user's other programs: which process
// serves, on which loopback port, with which secret. It lives in the user's private runtime
// folder (0700), in a file only the user may read (0600), so that no one else learns the secret.
struct LocalBackendRecord {
    qint64 processId = 0;
    int port = 0;
    QByteArray secret;

    // <$XDG_RUNTIME_DIR>/orthova, made 0700; empty when the user has no private runtime folder.
    static QString defaultFolder();
    // The record in folder; nothing when there is none or it does not read as one.
    static std::optional<LocalBackendRecord> read(const QString &folder);
    // Replaces the record in folder at once (never half written), readable by its owner only.
    Result<void> write(const QString &folder) const;
    // Removes the record in folder while it is still that process's.
    static void remove(const QString &folder, qint64 processId);
    // The lock that its readers and writers take, so that two programs starting together end
    // up with one LocalBackend.
    static QString lockPath(const QString &folder);
};

// The record's lock, held while this lives: an flock of the lock file, which ends with its
// process. Neither it nor the record's writing flushes the disk (the runtime folder is a tmpfs,
// and its records mean nothing after a reboot): a flush costs the main thread tens of
// milliseconds on a busy disk.
class LocalBackendRecordLock {
public:
    // Nothing while another holds it, or, with a wait, once it has been let go within it
    // (another program holds it while its LocalBackend starts, which listens at once); nothing
    // when the lock file cannot be opened.
    static std::unique_ptr<LocalBackendRecordLock> take(const QString &folder,
                                                        std::chrono::milliseconds wait = std::chrono::milliseconds(0));
    explicit LocalBackendRecordLock(int descriptor) : m_descriptor(descriptor) {}
    ~LocalBackendRecordLock();
    LocalBackendRecordLock(const LocalBackendRecordLock &) = delete;
    LocalBackendRecordLock &operator=(const LocalBackendRecordLock &) = delete;

private:
    int m_descriptor;
};

}  // namespace Platform
