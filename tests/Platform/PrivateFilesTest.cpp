#include "Platform/Files/FileReplacement.h"
#include "Platform/Files/PrivateFiles.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <sys/stat.h>

using namespace Platform;

namespace {

mode_t modeOf(const QString &path) {
    struct stat status {};
    return ::lstat(QFile::encodeName(path).constData(), &status) == 0 ? status.st_mode & 07777 : 0;
}

void makeWithMode(const QString &path, mode_t mode, bool folder = false) {
    if (folder)
        ASSERT_TRUE(QDir().mkpath(path));
    else {
        QFile file(path);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    }
    ASSERT_EQ(::chmod(QFile::encodeName(path).constData(), mode), 0);
}

// A tree an older version left with the desktop's default modes: folders and files become the
// owner's alone, an executable stays executable for its owner, and a link is not followed.
TEST(PrivateFiles, AnOpenTreeBecomesTheOwnersAlone) {
    const QTemporaryDir root;
    const QTemporaryDir elsewhere;
    const QString tree = root.filePath(QStringLiteral("Orthova"));
    makeWithMode(tree, 0755, true);
    makeWithMode(tree + QStringLiteral("/Cache"), 0775, true);
    makeWithMode(tree + QStringLiteral("/Cache/entry.json"), 0644);
    makeWithMode(tree + QStringLiteral("/helper"), 0755);
    makeWithMode(tree + QStringLiteral("/private"), 0600);
    const QString outside = elsewhere.filePath(QStringLiteral("shared.txt"));
    makeWithMode(outside, 0644);
    ASSERT_TRUE(QFile::link(outside, tree + QStringLiteral("/link")));

    ASSERT_TRUE(makeTreePrivate(tree));
    const std::pair<QString, mode_t> expected[] = {
        {tree, 0700},
        {tree + QStringLiteral("/Cache"), 0700},
        {tree + QStringLiteral("/Cache/entry.json"), 0600},
        {tree + QStringLiteral("/helper"), 0700},
        {tree + QStringLiteral("/private"), 0600},
        {outside, 0644},
    };
    for (const auto &[path, mode] : expected)
        EXPECT_EQ(modeOf(path), mode) << path.toStdString();
    EXPECT_TRUE(makeTreePrivate(root.filePath(QStringLiteral("missing"))));
}

// Without permissions given a new file is private and an old one keeps its own.
TEST(PrivateFiles, AReplacedFileIsPrivateWhenNewAndKeepsAnOldFilesMode) {
    const QTemporaryDir folder;
    const QString fresh = folder.filePath(QStringLiteral("fresh"));
    ASSERT_TRUE(replaceFile(fresh, "a"));
    EXPECT_EQ(modeOf(fresh), 0600u);

    const QString old = folder.filePath(QStringLiteral("old"));
    makeWithMode(old, 0640);
    ASSERT_TRUE(replaceFile(old, "b"));
    EXPECT_EQ(modeOf(old), 0640u);

    const QString made = folder.filePath(QStringLiteral("a/b"));
    ASSERT_TRUE(makePrivateFolder(made));
    EXPECT_EQ(modeOf(made), 0700u);
}

}  // namespace
