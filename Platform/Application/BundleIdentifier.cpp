#include "Platform/Application/BundleIdentifier.h"

#include "Platform/Json/Json.h"
#include "Platform/Json/JsonReader.h"
#include "Platform/Logging/Logger.h"

#include <QCoreApplication>
#include <QFile>
#include <QFileInfo>

#include <cstdlib>
#include <filesystem>

// The information file is compiled into this library, which is static: the linker keeps its
// resource only when something calls its initialiser.
static void registerBundleResource() { Q_INIT_RESOURCE(BundleInfo); }

namespace Platform {

QHash<QString, QString> readBundleInformationFile(const QString &filePath) {
    QFile file(filePath);
    if (!file.open(QIODevice::ReadOnly))
        return {};
    const Result<nlohmann::json> document = parseJson(file.readAll());
    if (!document || !document->is_object())
        return {};
    QHash<QString, QString> texts;
    for (const auto &[key, value] : JsonReader(*document).entries()) {
        if (value.json().is_string())
            texts.insert(key, value.string());
    }
    return texts;
}

const QHash<QString, QString> &embeddedBundleInformation() {
    static const QHash<QString, QString> information = [] {
        registerBundleResource();
        // A program with an information file of its own (orthova_program_information) is
        // described by it; every other one, tests and tools too, by the main program's.
        const QString own = QStringLiteral(":/program/Info.json");
        return readBundleInformationFile(QFile::exists(own) ? own : QStringLiteral(":/bundle/Info.json"));
    }();
    return information;
}

QString runningBinaryFolder() {
    // Qt resolves the binary once and falls back to argv[0], so its answer holds even while the
    // file on disk is being replaced.
    if (QCoreApplication::instance())
        return QCoreApplication::applicationDirPath();
    std::error_code error;
    std::string target = std::filesystem::read_symlink("/proc/self/exe", error).string();
    // The kernel marks a binary that was replaced or removed after it started.
    const std::string deletedMark = " (deleted)";
    if (target.ends_with(deletedMark))
        target.resize(target.size() - deletedMark.size());
    return QFileInfo(QString::fromStdString(target)).absolutePath();
}

const QString &appBundleIdentifier() {
    static const QString identifier = [] {
        const QHash<QString, QString> &information = embeddedBundleInformation();
        const QString identifier = information.value(QStringLiteral("CFBundleIdentifier"));
        if (identifier.isEmpty()) {
            // No channel can log yet: they are all named after the identifier.
            Logger(information.value(QStringLiteral("CFBundleName"), QStringLiteral("Unknown")),
                   QStringLiteral("Bundle"))
                .fault("No bundle identifier in the information file of %{public}s", runningBinaryFolder());
            std::abort();
        }
        return identifier;
    }();
    return identifier;
}

}  // namespace Platform
