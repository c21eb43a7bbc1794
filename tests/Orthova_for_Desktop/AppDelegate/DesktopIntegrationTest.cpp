#include "Orthova_for_Desktop/AppDelegate/DesktopIntegration.h"
#include "support/RequiredPrograms.h"

#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QStandardPaths>
#include <QTemporaryDir>

#include <gtest/gtest.h>

using namespace Orthova;

namespace {

TEST(DesktopIntegration, WritesAValidEntryOnceAndMakesItTheLinkHandler) {
    QTemporaryDir data;
    QList<QStringList> runs;
    const DesktopIntegration integration{
        data.filePath("applications"),
        [&](const QString &program, const QStringList &arguments) { runs.append(QStringList{program} + arguments); }};
    const QString program = data.filePath("Applications/Orthova for Desktop/orthova");

    EXPECT_TRUE(integration.install(program));
    const QString entryPath = data.filePath("applications/orthova.desktop");
    QFile entry(entryPath);
    ASSERT_TRUE(entry.open(QIODevice::ReadOnly));
    const QByteArray text = entry.readAll();
    EXPECT_TRUE(text.contains("\nExec=\"" + program.toUtf8() + "\" %U\n")) << text.toStdString();
    EXPECT_TRUE(text.contains(
        "\nIcon=" + data.filePath("Applications/Orthova for Desktop/Resources/orthova.svg").toUtf8() + "\n"));
    EXPECT_EQ(runs, QList<QStringList>({{"xdg-mime", "default", "orthova.desktop", "x-scheme-handler/orthova"}}));

    // The same entry again: nothing written, nothing run.
    const QDateTime written = QFileInfo(entryPath).lastModified();
    EXPECT_FALSE(integration.install(program));
    EXPECT_EQ(runs.size(), 1);
    EXPECT_EQ(QFileInfo(entryPath).lastModified(), written);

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
