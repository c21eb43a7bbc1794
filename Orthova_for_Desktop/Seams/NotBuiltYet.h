#pragma once

#include "Platform/Logging/Logger.h"

#include <QSet>
#include <QString>

#include <mutex>

namespace Orthova {

// The voice of a stand-in: says once per operation that the subsystem behind it is not
// built yet, so a run shows what was skipped without flooding the log. Thread-safe.
class NotBuiltYet {
public:
    // category: the seam's name, e.g. "Tracker".
    explicit NotBuiltYet(const QString &category);

    void operator()(const char *operation);
    // detail is written in the clear: never pass user text.
    void operator()(const char *operation, const QString &detail);

private:
    bool isFirstCall(const char *operation);

    const Platform::Logger &m_log;
    std::mutex m_mutex;
    QSet<QString> m_logged;
};

}  // namespace Orthova
