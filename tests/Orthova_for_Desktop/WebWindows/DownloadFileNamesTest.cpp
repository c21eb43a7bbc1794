#include "Orthova_for_Desktop/WebWindows/DownloadFileNames.h"

#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

using namespace Orthova;

TEST(DownloadFileNames, KeepsASafeBaseNameOnly) {
    const std::pair<QString, QString> cases[] = {
        {"text.txt", "text.txt"},
        {"../../etc/passwd.txt", "passwd.txt"},
        {"/abs/path/x.txt", "x.txt"},
        {"a\\b\\c.txt", "c.txt"},
        {QStringLiteral("na\nme\x01\x7f.txt"), "name.txt"},
        {QString(QChar(0)) + "x.txt", "x.txt"},
        {"", "download"},
        {".", "download"},
        {"..", "download"},
        {"dir/..", "download"},
        {"dir/", "download"},
    };
    for (const auto &[proposed, expected] : cases)
        EXPECT_EQ(sanitizedDownloadFileName(proposed), expected) << proposed.toStdString();
}

TEST(DownloadFileNames, ATakenNameGetsTheNextNumber) {
    QTemporaryDir folder;
    const auto touch = [&](const QString &name) {
        QFile file(folder.filePath(name));
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    };
    EXPECT_EQ(uniqueFileURL(folder.path(), "text.txt"), folder.filePath("text.txt"));
    touch("text.txt");
    EXPECT_EQ(uniqueFileURL(folder.path(), "text.txt"), folder.filePath("text (2).txt"));
    touch("text (2).txt");
    EXPECT_EQ(uniqueFileURL(folder.path(), "text.txt"), folder.filePath("text (3).txt"));
    touch(".hidden");
    EXPECT_EQ(uniqueFileURL(folder.path(), ".hidden"), folder.filePath(".hidden (2)"));
    touch("archive.tar.gz");
    EXPECT_EQ(uniqueFileURL(folder.path(), "archive.tar.gz"), folder.filePath("archive.tar (2).gz"));
}
