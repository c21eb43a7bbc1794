#pragma once

#include "Platform/Workspace/ApplicationLocator.h"

#include <QHash>

#include <mutex>

namespace Platform {

// Installed applications held in memory, for tests. It counts how often it is asked.
class SimulatedApplicationLocator : public ApplicationLocator {
public:
    struct Application {
        // Nothing: the application's file names no name.
        std::optional<QString> name;
        // Where its file is; "/simulated/<identifier>.desktop" (which does not exist) when empty.
        QString path;
    };

    void install(const QString &identifier, Application application = {});
    void uninstall(const QString &identifier);

    // Calls of applicationPath() and of installedAmong() so far.
    int pathLookups() const;
    int scans() const;

    std::optional<QString> applicationPath(const QString &identifier) const override;
    QSet<QString> installedAmong(const QStringList &identifiers) const override;
    std::optional<QString> bundleName(const QString &applicationPath) const override;
    // A plain square, the same for every application.
    QIcon icon(const QString &applicationPath) const override;

private:
    mutable std::mutex m_mutex;
    QHash<QString, Application> m_applications;
    mutable int m_pathLookups = 0;
    mutable int m_scans = 0;
};

}  // namespace Platform
