// The program's GNOME Shell extension as installed: the variant a shell's version gets, the files
// written into the user's data folder, and scripts that parse as the shells load them.
#include "Platform/Json/Json.h"
#include "Platform/Workspace/GnomeShell/ShellExtension.h"
#include "support/RequiredPrograms.h"

#include <QFile>
#include <QProcess>
#include <QTemporaryDir>

#include <gtest/gtest.h>

using namespace Platform;
using ShellExtension::Variant;

namespace {

TEST(ShellExtension, TheVariantFollowsTheShellsVersion) {
    const struct {
        const char *version;
        std::optional<Variant> variant;
    } cases[] = {
        {"43.9", Variant::scripts}, {"44", Variant::scripts}, {"45.beta", Variant::modules}, {"48.2", Variant::modules},
        {"42.9", std::nullopt},     {"", std::nullopt},       {"GNOME", std::nullopt},       {"3.38.6", std::nullopt},
    };
    for (const auto &row : cases)
        EXPECT_EQ(ShellExtension::variantFor(QString::fromLatin1(row.version)), row.variant) << row.version;
}

QByteArray contents(const QString &path) {
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

TEST(ShellExtension, InstallsItsFilesForTheShellsOfTheVariant) {
    QTemporaryDir home;
    for (const auto &[variant, versions] : {std::pair(Variant::scripts, nlohmann::json{"43", "44"}),
                                            std::pair(Variant::modules, nlohmann::json{"45", "46", "47", "48"})}) {
        ASSERT_TRUE(ShellExtension::install(home.path(), variant, QStringLiteral("/opt/orthova/bin/orthova")));
        const QString folder =
            home.path() + QStringLiteral("/gnome-shell/extensions/window-service@desktop.orthova.com");
        EXPECT_EQ(ShellExtension::folder(home.path()), folder);
        const Result<nlohmann::json> metadata = parseJson(contents(folder + QStringLiteral("/metadata.json")));
        ASSERT_TRUE(metadata);
        EXPECT_EQ(metadata.value().value("uuid", ""), "window-service@desktop.orthova.com");
        EXPECT_EQ(metadata.value()["shell-version"], versions);
        EXPECT_EQ(contents(folder + QStringLiteral("/program")), "/opt/orthova/bin/orthova\n");
        const QByteArray script = contents(folder + QStringLiteral("/extension.js"));
        EXPECT_TRUE(script.contains("class WindowService")) << "the service is not in the script";
        EXPECT_FALSE(script.contains("@SERVICE@"));
        EXPECT_EQ(script.contains("export default class"), variant == Variant::modules);
    }
    EXPECT_FALSE(ShellExtension::install(home.path(), Variant::scripts, QStringLiteral("orthova")))
        << "a relative program path would let any program of that name in";
}

// Each variant parses as its shell loads it, a script for 43 and 44, a module for 45 and later:
// node checks the syntax only, it resolves no import.
TEST(ShellExtension, ItsScriptsParseAsTheirShellsLoadThem) {
    if (!TestSupport::requirePrograms({QStringLiteral("node")}))
        return;
    QTemporaryDir folder;
    for (const auto &[variant, name] : {std::pair(Variant::scripts, QStringLiteral("extension.js")),
                                        std::pair(Variant::modules, QStringLiteral("extension.mjs"))}) {
        const std::vector<ShellExtension::File> files =
            ShellExtension::files(variant, QStringLiteral("/usr/bin/orthova"));
        const auto script = std::ranges::find(files, QStringLiteral("extension.js"), &ShellExtension::File::name);
        ASSERT_NE(script, files.end());
        QFile file(folder.filePath(name));
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(script->contents);
        file.close();
        QProcess node;
        node.setProcessChannelMode(QProcess::MergedChannels);
        node.start(QStringLiteral("node"), {QStringLiteral("--check"), file.fileName()});
        ASSERT_TRUE(node.waitForFinished(30000));
        EXPECT_EQ(node.exitCode(), 0) << name.toStdString() << ": " << node.readAll().toStdString();
    }
}

}  // namespace
