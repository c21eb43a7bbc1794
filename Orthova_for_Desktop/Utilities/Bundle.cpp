#include "Orthova_for_Desktop/Utilities/Bundle.h"

#include "Orthova_for_Desktop/Utilities/SemanticVersion.h"
#include "Platform/Application/BundleIdentifier.h"
#include "Platform/Json/DecodingError.h"

#include <QDir>
#include <QFileInfo>

namespace Orthova {

using namespace Platform;

namespace {
const QString identifierKey = QStringLiteral("CFBundleIdentifier");
const QString nameKey = QStringLiteral("CFBundleName");
const QString shortVersionKey = QStringLiteral("CFBundleShortVersionString");
const QString buildKey = QStringLiteral("CFBundleVersion");
const QString updatePublicKeyKey = QStringLiteral("OrthovaUpdatePublicKey");

std::optional<SemanticVersion> readableVersion(const Bundle &bundle) {
    try {
        return SemanticVersion(bundle.versionString());
    } catch (const DecodingError &) {
        return std::nullopt;
    }
}

// Whole components: "/opt/x" lies in "/opt", "/optional" does not.
bool hasPrefixFolder(const QString &path, const QString &folder) {
    if (folder.isEmpty())
        return false;
    const QString cleanFolder = QDir::cleanPath(folder);
    const QString cleanPath = QDir::cleanPath(path);
    if (cleanFolder == QLatin1String("/"))
        return cleanPath.startsWith(QLatin1Char('/'));
    return cleanPath == cleanFolder || cleanPath.startsWith(cleanFolder + QLatin1Char('/'));
}
}  // namespace

ApplicationsFolders ApplicationsFolders::standard() {
    return {QDir(QDir::homePath()).filePath(QStringLiteral("Applications")), QStringLiteral("/opt")};
}

Bundle::Bundle(QString path, QHash<QString, QString> texts) : m_path(std::move(path)), m_texts(std::move(texts)) {}

const Bundle &Bundle::main() {
    static const Bundle bundle(runningBinaryFolder(), embeddedBundleInformation());
    return bundle;
}

Bundle Bundle::at(const QString &folderPath) {
    const QString path = QDir::cleanPath(QFileInfo(folderPath).absoluteFilePath());
    return Bundle(path, readBundleInformationFile(QDir(path).filePath(QStringLiteral("Info.json"))));
}

std::optional<QString> Bundle::text(const QString &key) const {
    const auto found = m_texts.constFind(key);
    if (found == m_texts.cend())
        return std::nullopt;
    return *found;
}

std::optional<QString> Bundle::bundleIdentifier() const { return text(identifierKey); }

QString Bundle::versionString() const { return text(shortVersionKey).value_or(QStringLiteral("UNKNOWN")); }

QString Bundle::bundleName() const { return text(nameKey).value_or(QStringLiteral("Unknown")); }

qint64 Bundle::buildNumber() const {
    return parseSignedInteger(text(buildKey).value_or(QStringLiteral("0000"))).value_or(0);
}

bool Bundle::isInApplicationsFolder(const ApplicationsFolders &folders) const {
    return hasPrefixFolder(m_path, folders.user) || hasPrefixFolder(m_path, folders.local);
}

std::optional<QString> Bundle::updatePublicKey() const {
    const std::optional<QString> key = text(updatePublicKeyKey);
    if (!key || key->trimmed().isEmpty())
        return std::nullopt;
    return key->trimmed();
}

bool Bundle::isBundleFolder() const {
    if (QFileInfo(m_path).fileName() != main().bundleName() || bundleIdentifier() != appBundleIdentifier())
        return false;
    const QFileInfo executable(QDir(m_path).filePath(QStringLiteral("orthova")));
    return executable.isFile() && executable.isExecutable();
}

bool Bundle::isPackageManaged() const {
    return hasPrefixFolder(m_path, QStringLiteral("/usr")) &&
           QFileInfo(QDir(m_path).filePath(QStringLiteral("package-managed"))).isFile();
}

bool Bundle::isSameOrNewerVersion(const Bundle &other) const {
    const std::optional<SemanticVersion> mine = readableVersion(*this);
    if (!mine)
        return false;
    const std::optional<SemanticVersion> theirs = readableVersion(other);
    if (!theirs)
        return true;
    if (*mine != *theirs)
        return *mine > *theirs;
    return buildNumber() >= other.buildNumber();
}

}  // namespace Orthova
