#include "Orthova_for_Desktop/WebWindows/AIChatDownloads.h"

#include "support/LogCapture.h"
#include "support/TemporaryXdgHome.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

using namespace Orthova;

namespace {

TEST(AIChatDownloads, ADownloadGoesToTheDownloadsFolderUnderAFreeBaseName) {
    QTemporaryDir downloads;
    ASSERT_TRUE(downloads.isValid());
    QFile taken(downloads.filePath(QStringLiteral("a.tar.gz")));
    ASSERT_TRUE(taken.open(QIODevice::WriteOnly));
    const DownloadsFolderLookup lookup = [&] { return std::optional(downloads.path()); };
    const std::pair<const char *, const char *> rows[] = {
        {"transcript.txt", "transcript.txt"},
        {"a.tar.gz", "a.tar (2).gz"},
        {"../../x", "x"},
        {"..", "download"},
        {"", "download"},
    };
    for (const auto &[suggested, expected] : rows) {
        SCOPED_TRACE(suggested);
        EXPECT_EQ(aiChatDownloadDestination(QString::fromUtf8(suggested), lookup),
                  downloads.filePath(QString::fromUtf8(expected)));
    }
}

TEST(AIChatDownloads, TheDesktopsDownloadsFolderIsTheOneItsUserDirsName) {
    TemporaryXdgHome config("XDG_CONFIG_HOME");
    QTemporaryDir downloads;
    QFile dirs(config.filePath(QStringLiteral("user-dirs.dirs")));
    ASSERT_TRUE(dirs.open(QIODevice::WriteOnly));
    dirs.write(QStringLiteral("XDG_DOWNLOAD_DIR=\"%1\"\n").arg(downloads.path()).toUtf8());
    dirs.close();
    EXPECT_EQ(standardDownloadsFolder(), downloads.path());
    EXPECT_EQ(aiChatDownloadDestination(QStringLiteral("t.txt"), &standardDownloadsFolder),
              downloads.filePath(QStringLiteral("t.txt")));
}

TEST(AIChatDownloads, WithoutADownloadsFolderTheDownloadIsRefused) {
    LogCapture log({.category = QStringLiteral("AIChatViewController")});
    EXPECT_EQ(aiChatDownloadDestination(QStringLiteral("t.txt"), [] { return std::optional<QString>(); }),
              std::nullopt);
    EXPECT_EQ(log.lines(), QStringList{QStringLiteral("💬 download(_:decideDestinationUsing:suggestedFilename:"
                                                      "completionHandler:) > Could not resolve Downloads directory")});
}

}  // namespace
