#include "Orthova_Uninstall_Helper/impl/TrashedCopyEntries.h"

#include "support/TestFiles.h"

#include <QDir>
#include <QFileInfo>
#include <QTemporaryDir>

#include <gtest/gtest.h>

using namespace UninstallHelper;

namespace {

TEST(TrashedCopyEntriesTest, ReadsTheProgramOfAnExecValue) {
    const std::pair<QString, std::optional<QString>> cases[] = {
        {"/home/ann/Applications/Orthova/orthova %U", QStringLiteral("/home/ann/Applications/Orthova/orthova")},
        {"\"/home/ann/Apps/Orthova for \\\"Desktop\\\"/orthova\" --open",
         QStringLiteral("/home/ann/Apps/Orthova for \"Desktop\"/orthova")},
        {"orthova", QStringLiteral("orthova")},
        {"\"/open/quote", std::nullopt},
        {"   ", std::nullopt},
    };
    for (const auto &[exec, program] : cases)
        EXPECT_EQ(execProgram(exec), program) << exec.toStdString();
}

TEST(TrashedCopyEntriesTest, RemovesOnlyEntriesOfTheTrashedCopy) {
    QTemporaryDir root;
    const QString installed = root.filePath("Applications/Orthova for Desktop");
    const QString ours = root.filePath("applications/orthova.desktop");
    const QString login = root.filePath("autostart/com.orthova.desktop.launcher.desktop");
    const QString newerInstall = root.filePath("applications/other.desktop");
    const QString sibling = root.filePath("applications/sibling.desktop");
    ASSERT_TRUE(TestSupport::writeTestFile(ours, "[Desktop Entry]\nExec=\"" + installed.toUtf8() + "/orthova\" %U\n"));
    ASSERT_TRUE(TestSupport::writeTestFile(login, "[Desktop Entry]\nExec=\"" + installed.toUtf8() + "/orthova\"\n"));
    ASSERT_TRUE(TestSupport::writeTestFile(newerInstall, "[Desktop Entry]\nExec=/opt/Orthova for Desktop/orthova\n"));
    ASSERT_TRUE(
        TestSupport::writeTestFile(sibling, "[Desktop Entry]\nExec=\"" + installed.toUtf8() + " 2/orthova\"\n"));

    EXPECT_TRUE(removeEntriesOfTrashedCopy(installed, {ours, login, newerInstall, sibling, root.filePath("missing")})
                    .isEmpty());

    EXPECT_FALSE(QFileInfo::exists(ours));
    EXPECT_FALSE(QFileInfo::exists(login));
    EXPECT_TRUE(QFileInfo::exists(newerInstall));
    EXPECT_TRUE(QFileInfo::exists(sibling));
}

}  // namespace
