#include "Platform/Workspace/GnomeShell/ShellExtension.h"

#include "Platform/Files/FileReplacement.h"
#include "Platform/Json/Json.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

// The scripts are compiled into this library, which is static: the linker keeps their resource
// only when something calls its initialiser.
static void registerScriptsResource() { Q_INIT_RESOURCE(ShellExtension); }

namespace Platform::ShellExtension {

namespace {
QByteArray resource(const QString &name) {
    registerScriptsResource();
    QFile file(QStringLiteral(":/gnome-shell-extension/") + name);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

QByteArray metadata(Variant variant) {
    const nlohmann::json versions = variant == Variant::scripts ? nlohmann::json::array({"43", "44"})
                                                                : nlohmann::json::array({"45", "46", "47", "48"});
    const nlohmann::json document = {
        {"uuid", uuid},
        {"name", "Orthova window service"},
        {"description", "Tells Orthova where the windows it underlines lie, and nobody else."},
        {"shell-version", versions},
    };
    return QByteArray::fromStdString(document.dump(2)) + '\n';
}
}  // namespace

std::optional<Variant> variantFor(const QString &shellVersion) {
    bool number = false;
    const int major = shellVersion.section(u'.', 0, 0).toInt(&number);
    if (!number || major < 43)
        return std::nullopt;
    return major < 45 ? Variant::scripts : Variant::modules;
}

std::vector<File> files(Variant variant, const QString &programPath) {
    QByteArray script =
        resource(variant == Variant::scripts ? QStringLiteral("legacy.js") : QStringLiteral("module.js"));
    script.replace("// @SERVICE@\n", resource(QStringLiteral("service.js")));
    return {{QStringLiteral("metadata.json"), metadata(variant)},
            {QStringLiteral("extension.js"), script},
            {QStringLiteral("program"), programPath.toUtf8() + '\n'}};
}

QString folder(const QString &dataHome) {
    return dataHome + QStringLiteral("/gnome-shell/extensions/") + QLatin1String(uuid);
}

Result<void> install(const QString &dataHome, Variant variant, const QString &programPath) {
    if (!QFileInfo(programPath).isAbsolute())
        return Failure(
            QStringLiteral("the window service needs the program's absolute path, not \"%1\"").arg(programPath));
    const QString into = folder(dataHome);
    if (!QDir().mkpath(into))
        return Failure(QStringLiteral("cannot make %1").arg(into));
    for (const File &file : files(variant, programPath)) {
        if (Result<void> written = replaceFile(into + u'/' + file.name, file.contents); !written)
            return written;
    }
    return {};
}

}  // namespace Platform::ShellExtension
