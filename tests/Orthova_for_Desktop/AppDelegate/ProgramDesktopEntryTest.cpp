// The desktop entry that hands orthova:// links, text files and the editor action to the program.
#include "Orthova_for_Desktop/AppDelegate/ProgramDesktopEntry.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QStandardPaths>
#include <QTemporaryDir>

#include "support/RequiredPrograms.h"
#include "support/TimeBudget.h"
#include "support/WaitFor.h"

#include <gtest/gtest.h>

namespace {

QString builtDesktopEntry() { return QFileInfo(QStringLiteral(ORTHOVA_PROGRAM)).dir().filePath("orthova.desktop"); }

struct ProgramDesktopEntryRun {
    int exitCode = -1;
    QString output;
};

// Runs a tool with the user's desktop settings in private folders, as no desktop environment.
ProgramDesktopEntryRun programDesktopEntryRun(const QString &program, const QStringList &arguments,
                                              const QTemporaryDir &home, const QString &display = {}) {
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    if (!display.isEmpty())
        environment.insert(QStringLiteral("DISPLAY"), display);
    environment.insert(QStringLiteral("XDG_DATA_HOME"), home.filePath(QStringLiteral("data")));
    environment.insert(QStringLiteral("XDG_CONFIG_HOME"), home.filePath(QStringLiteral("config")));
    for (const char *name : {"XDG_CURRENT_DESKTOP", "DESKTOP_SESSION", "KDE_FULL_SESSION", "GNOME_DESKTOP_SESSION_ID"})
        environment.remove(QString::fromLatin1(name));
    QProcess process;
    process.setProcessEnvironment(environment);
    process.setProcessChannelMode(QProcess::MergedChannels);
    process.start(program, arguments);
    if (!process.waitForFinished(TestSupport::timeBudget(30000)))
        return {};
    return {process.exitStatus() == QProcess::NormalExit ? process.exitCode() : -1,
            QString::fromUtf8(process.readAll()).trimmed()};
}

}  // namespace

TEST(ProgramDesktopEntry, TheBuildsEntryComesFromTheProgramsTemplateAndValidates) {
    QFile built(builtDesktopEntry());
    ASSERT_TRUE(built.open(QIODevice::ReadOnly)) << builtDesktopEntry().toStdString();
    const QByteArray entry = built.readAll();
    EXPECT_EQ(entry, programDesktopEntry(QStringLiteral(ORTHOVA_PROGRAM)));
    // A plain path stays plain: xdg-open without a desktop environment takes it as it stands.
    EXPECT_TRUE(entry.contains("\nExec=" ORTHOVA_PROGRAM " %U\n"));
    EXPECT_TRUE(entry.contains("\nExec=" ORTHOVA_PROGRAM " --open-in-editor\n"));
    // A path that a launcher would split or expand is quoted, and stays one argument.
    EXPECT_TRUE(programDesktopEntry(QStringLiteral("/opt/my apps/$HOME/100%/orthova"))
                    .contains("\nExec=\"/opt/my apps/\\\\$HOME/100%%/orthova\" %U\n"));

    if (!TestSupport::requirePrograms({QStringLiteral("desktop-file-validate")}))
        return;
    const QString validator = QStandardPaths::findExecutable(QStringLiteral("desktop-file-validate"));
    const QTemporaryDir home;
    const ProgramDesktopEntryRun validation = programDesktopEntryRun(validator, {builtDesktopEntry()}, home);
    EXPECT_EQ(validation.exitCode, 0) << validation.output.toStdString();
    EXPECT_TRUE(validation.output.isEmpty()) << validation.output.toStdString();
}

TEST(ProgramDesktopEntry, InstallingMakesItTheSchemesHandlerAndNoTextEditor) {
    if (!TestSupport::requirePrograms({QStringLiteral("xdg-mime")}))
        return;
    const QString mime = QStandardPaths::findExecutable(QStringLiteral("xdg-mime"));
    const QTemporaryDir home;
    const auto textDefaults = [&] {
        QStringList defaults;
        for (const char *type : {"text/plain", "text/rtf", "text/markdown", "text/html", "application/rtf"})
            defaults.append(programDesktopEntryRun(mime, {"query", "default", QString::fromLatin1(type)}, home).output);
        return defaults;
    };
    const QStringList textDefaultsBefore = textDefaults();
    // Every run of the script (each scripts/run is one) leaves the default and the association
    // there once, and the user's own lines as they were.
    ASSERT_TRUE(QDir().mkpath(home.filePath(QStringLiteral("config"))));
    QFile list(home.filePath(QStringLiteral("config/mimeapps.list")));
    ASSERT_TRUE(list.open(QIODevice::WriteOnly));
    list.write(
        "[Default Applications]\ntext/x-log=mine.desktop\n\n[Added Associations]\n"
        "x-scheme-handler/orthova=other.desktop;\n");
    list.close();
    for (int run = 0; run < 3; ++run) {
        const ProgramDesktopEntryRun install = programDesktopEntryRun(
            QStringLiteral(ORTHOVA_SCRIPTS_DIR "/install-desktop-entry"), {builtDesktopEntry()}, home);
        ASSERT_EQ(install.exitCode, 0) << install.output.toStdString();
    }
    ASSERT_TRUE(list.open(QIODevice::ReadOnly));
    EXPECT_EQ(list.readAll(),
              "[Default Applications]\nx-scheme-handler/orthova=orthova.desktop\n"
              "text/x-log=mine.desktop\n\n[Added Associations]\n"
              "x-scheme-handler/orthova=orthova.desktop;other.desktop;\n");
    EXPECT_TRUE(QFile::exists(home.filePath(QStringLiteral("data/applications/orthova.desktop"))));
    const ProgramDesktopEntryRun scheme =
        programDesktopEntryRun(mime, {"query", "default", "x-scheme-handler/orthova"}, home);
    EXPECT_EQ(scheme.output, QStringLiteral("orthova.desktop"));
    // GLib, and the desktop portal with it, lists it among the scheme's handlers too.
    const ProgramDesktopEntryRun handlers = programDesktopEntryRun(
        QStandardPaths::findExecutable(QStringLiteral("gio")), {"mime", "x-scheme-handler/orthova"}, home);
    EXPECT_TRUE(handlers.output.contains(QStringLiteral("Registered applications:\n\torthova.desktop")))
        << handlers.output.toStdString();
    EXPECT_FALSE(
        programDesktopEntryRun(QStandardPaths::findExecutable(QStringLiteral("gio")), {"mime", "text/plain"}, home)
            .output.contains(QStringLiteral("orthova.desktop")));
    // Where the machine has a text editor, text files stay with it.
    const QStringList textDefaultsAfter = textDefaults();
    for (qsizetype index = 0; index < textDefaultsBefore.size(); ++index) {
        if (!textDefaultsBefore[index].isEmpty()) {
            EXPECT_EQ(textDefaultsAfter[index], textDefaultsBefore[index]);
        }
    }
}

// What the desktop runs for a link: the entry's Exec= line, as xdg-open reads it outside a
// desktop environment, with the link as one argument.
TEST(ProgramDesktopEntry, XdgOpenHandsALinkToTheEntrysProgram) {
    if (!TestSupport::requirePrograms({QStringLiteral("xdg-open")}))
        return;
    const QString open = QStandardPaths::findExecutable(QStringLiteral("xdg-open"));
    const QTemporaryDir home;
    // A program that writes down its arguments, one a line.
    const QString program = home.filePath(QStringLiteral("orthova"));
    const QString arguments = home.filePath(QStringLiteral("arguments"));
    QFile script(program);
    ASSERT_TRUE(script.open(QIODevice::WriteOnly));
    script.write(
        "#!/bin/sh\nprintf '%s\\n' \"$@\" > \"$0.arguments.tmp\" && mv \"$0.arguments.tmp\" \"$0.arguments\"\n");
    script.close();
    ASSERT_TRUE(script.setPermissions(QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner));
    QFile entry(home.filePath(QStringLiteral("orthova.desktop")));
    ASSERT_TRUE(entry.open(QIODevice::WriteOnly));
    entry.write(programDesktopEntry(program));
    entry.close();
    ASSERT_EQ(
        programDesktopEntryRun(QStringLiteral(ORTHOVA_SCRIPTS_DIR "/install-desktop-entry"), {entry.fileName()}, home)
            .exitCode,
        0);

    // xdg-open asks the scheme's handler only on a display; this one needs none.
    const QString display = qEnvironmentVariable("DISPLAY", QStringLiteral(":0"));
    const ProgramDesktopEntryRun opened =
        programDesktopEntryRun(open, {QStringLiteral("orthova://settings/languages")}, home, display);
    EXPECT_EQ(opened.exitCode, 0) << opened.output.toStdString();
    QFile written(program + QStringLiteral(".arguments"));
    ASSERT_TRUE(TestSupport::waitFor([&] { return written.exists(); }, 30000));
    ASSERT_TRUE(written.open(QIODevice::ReadOnly));
    EXPECT_EQ(written.readAll(), "orthova://settings/languages\n");
}
