#include "Platform/Workspace/ApplicationIdentity.h"

#include "Platform/Workspace/ApplicationAliases.h"
#include "Platform/Workspace/ApplicationLocator.h"

namespace Platform {

namespace {
std::optional<QString> entryName(const ApplicationLocator &locator, const QString &id) {
    const std::optional<QString> path = locator.applicationPath(id);
    return path ? locator.bundleName(*path) : std::nullopt;
}

// Whether the desktop-file id is the program's that a window class or executable names, as
// "kwrite" names "org.kde.kwrite".
bool namesProgram(const QString &desktopFileId, const std::optional<QString> &name) {
    if (!name || name->isEmpty())
        return false;
    return desktopFileId.compare(*name, Qt::CaseInsensitive) == 0 ||
           desktopFileId.endsWith(QLatin1Char('.') + *name, Qt::CaseInsensitive);
}
}  // namespace

std::optional<QString> applicationIdentity(const ApplicationIdentityFacts &facts) {
    if (facts.declaredIdentifier && !facts.declaredIdentifier->isEmpty())
        return facts.declaredIdentifier;
    if (!facts.desktopFileId && !facts.windowClass && !facts.executable)
        return std::nullopt;
    return ApplicationAliases::shared()->identity(facts.desktopFileId, facts.windowClass, facts.executable);
}

std::optional<QString> applicationName(const ApplicationIdentityFacts &facts,
                                       const std::optional<QString> &identifier) {
    const std::shared_ptr<const ApplicationLocator> locator = ApplicationLocator::shared();
    if (facts.desktopFileId && !facts.desktopFileId->isEmpty()) {
        const QString id = facts.desktopFileId->endsWith(desktopSuffix)
                               ? facts.desktopFileId->chopped(desktopSuffix.size())
                               : *facts.desktopFileId;
        if (std::optional<QString> name = entryName(*locator, id))
            return name;
    }
    if (!identifier)
        return std::nullopt;
    for (const QString &id : ApplicationAliases::shared()->desktopFileIds(*identifier))
        if (namesProgram(id, facts.windowClass) || namesProgram(id, facts.executable))
            if (std::optional<QString> name = entryName(*locator, id))
                return name;
    return entryName(*locator, *identifier);
}

}  // namespace Platform
