#include "Platform/Workspace/Simulated/SimulatedApplicationLocator.h"

#include <QPixmap>

namespace Platform {

void SimulatedApplicationLocator::install(const QString &identifier, Application application) {
    if (application.path.isEmpty())
        application.path = QStringLiteral("/simulated/%1.desktop").arg(identifier);
    std::lock_guard lock(m_mutex);
    m_applications.insert(identifier, std::move(application));
}

void SimulatedApplicationLocator::uninstall(const QString &identifier) {
    std::lock_guard lock(m_mutex);
    m_applications.remove(identifier);
}

int SimulatedApplicationLocator::pathLookups() const {
    std::lock_guard lock(m_mutex);
    return m_pathLookups;
}

int SimulatedApplicationLocator::scans() const {
    std::lock_guard lock(m_mutex);
    return m_scans;
}

std::optional<QString> SimulatedApplicationLocator::applicationPath(const QString &identifier) const {
    std::lock_guard lock(m_mutex);
    ++m_pathLookups;
    const auto found = m_applications.constFind(identifier);
    if (found == m_applications.cend())
        return std::nullopt;
    return found->path;
}

QSet<QString> SimulatedApplicationLocator::installedAmong(const QStringList &identifiers) const {
    std::lock_guard lock(m_mutex);
    ++m_scans;
    QSet<QString> installed;
    for (const QString &identifier : identifiers)
        if (m_applications.contains(identifier))
            installed.insert(identifier);
    return installed;
}

std::optional<QString> SimulatedApplicationLocator::bundleName(const QString &applicationPath) const {
    std::lock_guard lock(m_mutex);
    for (const Application &application : m_applications)
        if (application.path == applicationPath)
            return application.name;
    return std::nullopt;
}

QIcon SimulatedApplicationLocator::icon(const QString &) const {
    QPixmap pixmap(16, 16);
    pixmap.fill(Qt::darkCyan);
    return QIcon(pixmap);
}

}  // namespace Platform
