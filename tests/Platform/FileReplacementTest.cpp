#include "Platform/Files/FileReplacement.h"
#include "support/ChildProcess.h"
#include "support/TestFiles.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>

#include <gtest/gtest.h>

using namespace Platform;

namespace {

// Arguments: the file, what to write; answers 0 when the replacement failed, as it must.
const bool registeredReplacePastAFullDisk =
    TestSupport::registerChildMode("replace-past-a-full-disk", [](const QStringList &arguments) {
        TestSupport::limitFileSize(8);
        return replaceFile(arguments.value(0), arguments.value(1).toUtf8()) ? 1 : 0;
    });

QByteArray contentsOf(const QString &path) {
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

TEST(FileReplacement, ReplacesTheFileWithThePermissionsGiven) {
    const QTemporaryDir folder;
    const QString path = folder.filePath(QStringLiteral("entry"));
    ASSERT_TRUE(TestSupport::writeTestFile(path, "old"));
    QFile::setPermissions(path, QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ReadOther);
    ASSERT_TRUE(replaceFile(path, "new", QFileDevice::ReadOwner | QFileDevice::WriteOwner));
    EXPECT_EQ(contentsOf(path), "new");
    EXPECT_FALSE(QFileInfo(path).permissions() & QFileDevice::ReadOther);
}

// A full disk fails the replacement, and the old file stays as it was, with nothing beside it.
TEST(FileReplacement, AWriteTheDiskHasNoRoomForFailsAndKeepsTheOldFile) {
    const QTemporaryDir folder;
    const QString path = folder.filePath(QStringLiteral("entry"));
    ASSERT_TRUE(TestSupport::writeTestFile(path, "old"));
    EXPECT_EQ(TestSupport::runChild(QStringLiteral("replace-past-a-full-disk"), {path, "longer than the room left"}),
              0);
    EXPECT_EQ(contentsOf(path), "old");
    EXPECT_EQ(QDir(folder.path()).entryList(QDir::Files | QDir::Hidden), QStringList{QStringLiteral("entry")});
}

}  // namespace
