#pragma once

#include "Platform/Logging/Logger.h"

#include <QString>
#include <QStringView>

namespace TNNetworking {

// The networking module's log channel: subsystem "TNNetworking", one logger per category
// ("HTTP", "Cache"). From any thread.
const Platform::Logger &networkingLogger(QStringView category);

// The cache's file storage logs under the subsystem "FileSystemAPICacheStorage", which readers
// of its lines filter on.
const Platform::Logger &cacheStorageLogger(QStringView category);

// A cache key as the cache's log lines show it: its first characters.
inline QString loggedKeyPrefix(const QString &key) { return key.left(12); }

}  // namespace TNNetworking
