#include "Platform/Files/FolderReplacement.h"
#include "Platform/Files/FolderTree.h"
#include "support/TestFiles.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>

#include <gtest/gtest.h>

using namespace Platform;

namespace {

QByteArray replacementContents(const QString &path) {
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

class FolderReplacementTest : public testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(TestSupport::writeTestFile(root.filePath("new/bin/tool"), "new"));
        QFile::setPermissions(root.filePath("new/bin/tool"), QFileDevice::ReadOwner | QFileDevice::ExeOwner);
        QFile::link("bin/tool", root.filePath("new/link"));
        ASSERT_TRUE(TestSupport::writeTestFile(root.filePath("target/bin/tool"), "old"));
    }
    QStringList siblings() const {
        return QDir(root.path()).entryList(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden);
    }

    QTemporaryDir root;
};

TEST_F(FolderReplacementTest, PutsAWholeCopyInPlaceAndKeepsTheSource) {
    EXPECT_EQ(replaceFolder(root.filePath("new"), root.filePath("target")), std::nullopt);
    EXPECT_EQ(replacementContents(root.filePath("target/bin/tool")), "new");
    EXPECT_TRUE(QFileInfo(root.filePath("target/bin/tool")).isExecutable());
    EXPECT_EQ(QFileInfo(root.filePath("target/link")).symLinkTarget(), root.filePath("target/bin/tool"));
    EXPECT_EQ(siblings(), QStringList({"new", "target"}));
}

TEST_F(FolderReplacementTest, AnyFailingStepLeavesTheOldFolderAtTarget) {
    const struct {
        const char *failing;
        FolderReplacementStep step;
    } cases[] = {{"copy", FolderReplacementStep::copy},
                 {"aside", FolderReplacementStep::moveAside},
                 {"in", FolderReplacementStep::copy}};
    for (const auto &row : cases) {
        SCOPED_TRACE(row.failing);
        FolderOperations operations = FolderOperations::real();
        const QString failing = row.failing;
        operations.copyTree = [real = operations.copyTree, failing](const QString &from, const QString &to) {
            // A copy that breaks off half-way leaves its partial folder behind.
            if (failing == "copy") {
                (void)real(from, to);
                return Result<void>(Failure("no space"));
            }
            return real(from, to);
        };
        operations.rename = [real = operations.rename, failing](const QString &from, const QString &to) {
            if ((failing == "aside" && to.contains(".old-")) || (failing == "in" && from.contains(".partial-")))
                return Result<void>(Failure("refused"));
            return real(from, to);
        };
        const std::optional<FolderReplacementFailure> failure =
            replaceFolder(root.filePath("new"), root.filePath("target"), operations);
        ASSERT_TRUE(failure);
        EXPECT_EQ(failure->step, row.step);
        EXPECT_EQ(replacementContents(root.filePath("target/bin/tool")), "old");
        EXPECT_EQ(siblings(), QStringList({"new", "target"}));
    }
}

TEST_F(FolderReplacementTest, CopiesOnlyFolders) {
    EXPECT_FALSE(copyFolderTree(root.filePath("new/bin/tool"), root.filePath("elsewhere")));
    EXPECT_FALSE(copyFolderTree(root.filePath("new"), root.filePath("target")));
    EXPECT_TRUE(removeFolderTree(root.filePath("missing")));
}

}  // namespace
