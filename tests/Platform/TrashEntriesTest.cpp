#include "Platform/Trash/TrashEntries.h"

#include "support/TestFiles.h"

#include <QDir>
#include <QTemporaryDir>
#include <QUrl>

#include <gtest/gtest.h>

using namespace Platform;

namespace {

TEST(TrashEntriesTest, ReadsTheOriginalPath) {
    struct Case {
        const char *contents;
        std::optional<QString> path;
    };
    const Case cases[] = {
        {"[Trash Info]\nPath=/home/ann/Orthova%20for%20Desktop\nDeletionDate=2026-12-19T09:30:00\n",
         QStringLiteral("/home/ann/Orthova for Desktop")},
        {"[Trash Info]\r\nPath=%2Fhome%2F%C3%A9t%C3%A9%2F\r\n", QStringLiteral("/home/été")},
        {"[Other]\nPath=/wrong\n[Trash Info]\nPath=/right\n", QStringLiteral("/right")},
        {"[Other]\nPath=/wrong\n", std::nullopt},
        {"[Trash Info]\nPath=relative/file\n", std::nullopt},
        {"[Trash Info]\nPath=/a/%00b\n", std::nullopt},
        {"[Trash Info]\nDeletionDate=2026-12-19T09:30:00\n", std::nullopt},
        {"", std::nullopt},
    };
    for (const Case &testCase : cases)
        EXPECT_EQ(trashInfoOriginalPath(testCase.contents), testCase.path) << testCase.contents;
}

class TrashFolderTest : public testing::Test {
protected:
    void trash(const QString &name, const QString &originalPath, bool withFilesEntry = true) {
        const QByteArray info =
            "[Trash Info]\nPath=" + QUrl::toPercentEncoding(originalPath, "/") + "\nDeletionDate=2026-12-19T09:30:00\n";
        ASSERT_TRUE(TestSupport::writeTestFile(trashFolder() + "/info/" + name + ".trashinfo", info));
        if (withFilesEntry) {
            ASSERT_TRUE(QDir().mkpath(trashFolder() + "/files/" + name));
        }
    }
    QString trashFolder() const { return root.filePath("Trash"); }

    QTemporaryDir root;
    const QString installed = QStringLiteral("/home/ann/Applications/Orthova for Desktop");
};

TEST_F(TrashFolderTest, FindsTheFolderUnderItsOwnOrANumberedName) {
    trash("Notes", "/home/ann/Notes");
    EXPECT_FALSE(isInTrash(trashFolder(), installed));

    trash("Orthova for Desktop", "/opt/Orthova for Desktop");
    EXPECT_FALSE(isInTrash(trashFolder(), installed));

    trash("Orthova for Desktop.2", installed);
    EXPECT_TRUE(isInTrash(trashFolder(), installed));
    EXPECT_TRUE(isInTrash(trashFolder(), installed + "/"));
}

TEST_F(TrashFolderTest, NeedsTheFilesEntry) {
    trash("Orthova for Desktop", installed, false);
    EXPECT_FALSE(isInTrash(trashFolder(), installed));
    EXPECT_FALSE(isInTrash(root.filePath("missing"), installed));
}

}  // namespace
