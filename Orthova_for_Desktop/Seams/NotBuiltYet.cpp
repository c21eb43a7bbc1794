#include "Orthova_for_Desktop/Seams/NotBuiltYet.h"

#include "Orthova_for_Desktop/Utilities/AppLog.h"

namespace Orthova {

using namespace Platform;

NotBuiltYet::NotBuiltYet(const QString &category) : m_log(appLogger(category)) {}

void NotBuiltYet::operator()(const char *operation) {
    if (isFirstCall(operation))
        m_log.info("⚠️ %{public}s > not built yet", operation);
}

void NotBuiltYet::operator()(const char *operation, const QString &detail) {
    if (isFirstCall(operation))
        m_log.info("⚠️ %{public}s > not built yet > %{public}s", operation, detail);
}

bool NotBuiltYet::isFirstCall(const char *operation) {
    std::lock_guard lock(m_mutex);
    const QString name = QString::fromUtf8(operation);
    if (m_logged.contains(name))
        return false;
    m_logged.insert(name);
    return true;
}

}  // namespace Orthova
