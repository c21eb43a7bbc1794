#include "Orthova_for_Desktop/AppDelegate/DesktopIntegration.h"
#include "support/RequiredPrograms.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QStandardPaths>
#include <QTemporaryDir>

#include <gtest/gtest.h>

using namespace Orthova;

namespace {

// What GLib, and the desktop portal with it, finds for a type with the user's folders at home.
QString gioHandlers(const QTemporaryDir &home, const QString &type) {
    QProcess gio;
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.insert("XDG_DATA_HOME", home.filePath("data"));
    environment.insert("XDG_CONFIG_HOME", home.filePath("config"));
    gio.setProcessEnvironment(environment);
    gio.setProcessChannelMode(QProcess::MergedChannels);
    gio.start("gio", {"mime", type});
    return gio.waitForFinished(30000) ? QString::fromUtf8(gio.readAll()) : QString();
}

TEST(DesktopIntegration, WritesAValidEntryOnceAndMakesItTheLinkHandlerGLibFinds) {
    QTemporaryDir home;
    const DesktopIntegration integration{home.filePath("data/applications"), home.filePath("config/mimeapps.list")};
    const QString program = home.filePath("Applications/Orthova for Desktop/orthova");
    // GLib passes over an entry whose program is missing.
    ASSERT_TRUE(QDir().mkpath(QFileInfo(program).path()));
    QFile executable(program);
    ASSERT_TRUE(executable.open(QIODevice::WriteOnly));
    executable.close();
    ASSERT_TRUE(executable.setPermissions(QFile::ReadOwner | QFile::ExeOwner));

    EXPECT_TRUE(integration.install(program));
    const QString entryPath = home.filePath("data/applications/orthova.desktop");
    QFile entry(entryPath);
    ASSERT_TRUE(entry.open(QIODevice::ReadOnly));
    const QByteArray text = entry.readAll();
    EXPECT_TRUE(text.contains("\nExec=\"" + program.toUtf8() + "\" %U\n")) << text.toStdString();
    EXPECT_TRUE(text.contains(
        "\nIcon=" + home.filePath("Applications/Orthova for Desktop/Resources/orthova.svg").toUtf8() + "\n"));
    if (!QStandardPaths::findExecutable("gio").isEmpty()) {
        EXPECT_TRUE(
            gioHandlers(home, "x-scheme-handler/orthova").contains("Registered applications:\n\torthova.desktop"))
            << gioHandlers(home, "x-scheme-handler/orthova").toStdString();
        EXPECT_FALSE(gioHandlers(home, "text/plain").contains("orthova.desktop"));
    }

    // The same entry again: nothing written. An association lost meanwhile comes back.
    const QDateTime written = QFileInfo(entryPath).lastModified();
    ASSERT_TRUE(QFile::remove(home.filePath("config/mimeapps.list")));
    EXPECT_FALSE(integration.install(program));
    EXPECT_EQ(QFileInfo(entryPath).lastModified(), written);
    EXPECT_TRUE(QFile::exists(home.filePath("config/mimeapps.list")));

    if (!TestSupport::requirePrograms({QStringLiteral("desktop-file-validate")}))
        return;
    const QString validator = QStandardPaths::findExecutable("desktop-file-validate");
    QProcess validate;
    validate.setProcessChannelMode(QProcess::MergedChannels);
    validate.start(validator, {entryPath});
    ASSERT_TRUE(validate.waitForFinished(30000));
    EXPECT_EQ(validate.exitCode(), 0) << validate.readAll().toStdString();
}

}  // namespace
