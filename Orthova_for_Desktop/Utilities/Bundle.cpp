#include "Orthova_for_Desktop/Utilities/Bundle.h"

#include "Orthova_for_Desktop/Utilities/SemanticVersion.h"
#include "Platform/Json/Json.h"
#include "Platform/Json/JsonReader.h"
#include "Platform/Logging/Logger.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <cstdlib>

// The information file is compiled into this library, which is static: the linker keeps its
// resource only when something calls its initialiser.
static void registerBundleResource() {
    Q_INIT_RESOURCE(BundleInfo);
}

namespace {
const QString identifierKey = QStringLiteral("CFBundleIdentifier");
const QString nameKey = QStringLiteral("CFBundleName");
const QString shortVersionKey = QStringLiteral("CFBundleShortVersionString");
const QString buildKey = QStringLiteral("CFBundleVersion");

// Nothing of a file that is missing or not a JSON object.
QHash<QString, QString> readInformationFile(const QString &filePath) {
    QFile file(filePath);
    if (!file.open(QIODevice::ReadOnly))
        return {};
    const std::optional<nlohmann::json> document = parseJson(file.readAll());
    if (!document || !document->is_object())
        return {};
    QHash<QString, QString> texts;
    for (const auto &[key, value] : JsonReader(*document).entries()) {
        if (value.json().is_string())
            texts.insert(key, value.string());
    }
    return texts;
}

QString runningBinaryFolder() {
    return QFileInfo(QFile::symLinkTarget(QStringLiteral("/proc/self/exe"))).absolutePath();
}

std::optional<SemanticVersion> readableVersion(const Bundle &bundle) {
    try {
        return SemanticVersion(bundle.versionString());
    } catch (const DecodingError &) {
        return std::nullopt;
    }
}

bool hasPrefixFolder(const QString &path, const QString &folder) {
    return !folder.isEmpty() && path.startsWith(folder);
}
}  // namespace

ApplicationsFolders ApplicationsFolders::standard() {
    return {QDir(QDir::homePath()).filePath(QStringLiteral("Applications")), QStringLiteral("/opt")};
}

Bundle::Bundle(QString path, QHash<QString, QString> texts) : m_path(std::move(path)), m_texts(std::move(texts)) {}

const Bundle &Bundle::main() {
    static const Bundle bundle = [] {
        registerBundleResource();
        return Bundle(runningBinaryFolder(), readInformationFile(QStringLiteral(":/bundle/Info.json")));
    }();
    return bundle;
}

Bundle Bundle::at(const QString &folderPath) {
    const QString path = QDir::cleanPath(QFileInfo(folderPath).absoluteFilePath());
    return Bundle(path, readInformationFile(QDir(path).filePath(QStringLiteral("Info.json"))));
}

std::optional<QString> Bundle::text(const QString &key) const {
    const auto found = m_texts.constFind(key);
    if (found == m_texts.cend())
        return std::nullopt;
    return *found;
}

std::optional<QString> Bundle::bundleIdentifier() const {
    return text(identifierKey);
}

QString Bundle::versionString() const {
    return text(shortVersionKey).value_or(QStringLiteral("UNKNOWN"));
}

QString Bundle::bundleName() const {
    return text(nameKey).value_or(QStringLiteral("Unknown"));
}

qint64 Bundle::buildNumber() const {
    return parseSignedInteger(text(buildKey).value_or(QStringLiteral("0000"))).value_or(0);
}

bool Bundle::isInApplicationsFolder(const ApplicationsFolders &folders) const {
    return hasPrefixFolder(m_path, folders.user) || hasPrefixFolder(m_path, folders.local);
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

const QString &appBundleIdentifier() {
    static const QString identifier = [] {
        const std::optional<QString> identifier = Bundle::main().bundleIdentifier();
        if (!identifier || identifier->isEmpty()) {
            Logger(Bundle::main().bundleName(), QStringLiteral("Bundle"))
                .fault("No bundle identifier in the information file of %{public}s", Bundle::main().bundlePath());
            std::abort();
        }
        return *identifier;
    }();
    return identifier;
}
