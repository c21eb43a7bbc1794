#include "Platform/Workspace/ApplicationAliases.h"

#include "Platform/Json/Json.h"
#include "Platform/Logging/PlatformLog.h"
#include "Platform/Workspace/ApplicationIdentitiesFile.h"

#include <QFile>

namespace Platform {

namespace {
using Kind = DecodingError::Kind;

void addName(QHash<QString, QString> &names, const QString &name, const QString &identifier, const QStringList &path) {
    const auto existing = names.constFind(name);
    if (existing != names.cend() && *existing != identifier)
        throw DecodingError(Kind::DataCorrupted, path,
                            QStringLiteral("\"%1\" is given to both %2 and %3").arg(name, *existing, identifier));
    names.insert(name, identifier);
}

QString withoutDesktopSuffix(const QString &id) {
    return id.endsWith(desktopSuffix) ? id.chopped(desktopSuffix.size()) : id;
}

// An alias list; a missing one names no programs.
QStringList texts(const JsonReader &entry, const QString &key) {
    return ApplicationIdentitiesFile::texts(entry, key, ApplicationIdentitiesFile::Presence::optional);
}

std::optional<QString> lookUp(const QHash<QString, QString> &names, const std::optional<QString> &name) {
    if (!name || name->isEmpty())
        return std::nullopt;
    const auto found = names.constFind(*name);
    if (found == names.cend())
        return std::nullopt;
    return *found;
}

ApplicationAliases loadShared() {
    const QString &resourcePath = ApplicationIdentitiesFile::resourcePath;
    QFile file(resourcePath);
    if (!file.open(QIODevice::ReadOnly)) {
        platformLogger(u"ApplicationAliases")
            .error("❌ Could not read %{public}s: %{public}s", resourcePath, file.errorString());
        return {};
    }
    try {
        return ApplicationAliases::fromJson(file.readAll());
    } catch (const DecodingError &error) {
        platformLogger(u"ApplicationAliases")
            .error("❌ Could not read %{public}s: %{public}s", resourcePath, error.description());
        return {};
    }
}
}  // namespace

std::shared_ptr<ApplicationAliases> ApplicationAliases::makeStandIn() {
    return std::make_shared<ApplicationAliases>(loadShared());
}

ApplicationAliases ApplicationAliases::fromJson(const QByteArray &json) {
    const nlohmann::json document = ApplicationIdentitiesFile::document(json);
    ApplicationAliases aliases;
    for (const JsonReader &entry : JsonReader(document)[QStringLiteral("aliases")].array()) {
        const QStringList &path = entry.object().path();
        const QString identifier = entry[QStringLiteral("identifier")].nonEmptyString();
        if (aliases.m_desktopFileIdsByIdentifier.contains(identifier))
            entry.fail(Kind::DataCorrupted, identifier + QStringLiteral(" is listed twice"));

        const QStringList desktopFileIds = texts(entry, QStringLiteral("desktopFiles"));
        for (const QString &id : desktopFileIds)
            addName(aliases.m_byDesktopFileId, id, identifier, path);
        for (const QString &windowClass : texts(entry, QStringLiteral("windowClasses")))
            addName(aliases.m_byWindowClass, windowClass.toLower(), identifier, path);
        for (const QString &executable : texts(entry, QStringLiteral("executables")))
            addName(aliases.m_byExecutable, executable, identifier, path);
        aliases.m_identifiers.append(identifier);
        aliases.m_desktopFileIdsByIdentifier.insert(identifier, desktopFileIds);
    }
    return aliases;
}

std::optional<QString> ApplicationAliases::identity(const std::optional<QString> &desktopFileId,
                                                    const std::optional<QString> &windowClass,
                                                    const std::optional<QString> &executable) const {
    const std::optional<QString> desktopId =
        desktopFileId ? std::optional<QString>(withoutDesktopSuffix(*desktopFileId)) : std::nullopt;
    // An id that itself ends in ".desktop" ("org.telegram.desktop") may come without the file's suffix.
    if (auto mapped = lookUp(m_byDesktopFileId, desktopId))
        return mapped;
    if (auto mapped = lookUp(m_byDesktopFileId, desktopFileId))
        return mapped;
    if (auto mapped =
            lookUp(m_byWindowClass, windowClass ? std::optional<QString>(windowClass->toLower()) : std::nullopt))
        return mapped;
    if (auto mapped = lookUp(m_byExecutable, executable))
        return mapped;
    if (desktopId && !desktopId->isEmpty())
        return desktopId;
    if (executable && !executable->isEmpty())
        return executable;
    return std::nullopt;
}

QStringList ApplicationAliases::desktopFileIds(const QString &identifier) const {
    return m_desktopFileIdsByIdentifier.value(identifier);
}

}  // namespace Platform
