#pragma once

#include <QString>

#include <mutex>

namespace Orthova {

// One text of the table, looked up in TextSource::shared() on its first read and kept for the
// life of the process. Readable from any thread: concurrent first reads look up once, later
// reads take no lock.
class LocalizedEntry {
public:
    // key: UTF-8, outliving the entry (a literal).
    constexpr explicit LocalizedEntry(const char *key) : m_key(key) {}
    LocalizedEntry(const LocalizedEntry &) = delete;
    LocalizedEntry &operator=(const LocalizedEntry &) = delete;

    const QString &text();

private:
    const char *m_key;
    std::once_flag m_loaded;
    QString m_text;
};

}  // namespace Orthova
