// The user's mimeapps.list: one type's handler set, every other line kept.
#include "Platform/Workspace/MimeAppsList.h"

#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

using namespace Platform;

namespace {

const QString linkType = QStringLiteral("x-scheme-handler/orthova");
const QString entry = QStringLiteral("orthova.desktop");

TEST(MimeAppsList, SetsTheDefaultAndLeadsTheAssociationsKeepingEverythingElse) {
    const struct {
        const char *name;
        QByteArray before;
        QByteArray after;
    } cases[] = {
        {"no file", "",
         "[Default Applications]\nx-scheme-handler/orthova=orthova.desktop\n\n"
         "[Added Associations]\nx-scheme-handler/orthova=orthova.desktop;\n"},
        {"other types, comments and groups stay",
         "# mine\n[Default Applications]\ntext/plain=gedit.desktop\n\n[Removed Associations]\ntext/html=a.desktop;\n",
         "# mine\n[Default Applications]\ntext/plain=gedit.desktop\nx-scheme-handler/orthova=orthova.desktop\n\n"
         "[Removed Associations]\ntext/html=a.desktop;\n\n"
         "[Added Associations]\nx-scheme-handler/orthova=orthova.desktop;\n"},
        {"another handler is replaced as default and kept as an association",
         "[Added Associations]\nx-scheme-handler/orthova=old.desktop;orthova.desktop;\ntext/plain=gedit.desktop;\n"
         "[Default Applications]\nx-scheme-handler/orthova = old.desktop\n",
         "[Added Associations]\nx-scheme-handler/orthova=orthova.desktop;old.desktop;\ntext/plain=gedit.desktop;\n"
         "[Default Applications]\nx-scheme-handler/orthova=orthova.desktop\n"},
        {"the empty group a second gio run leaves",
         "[Default Applications]\nx-scheme-handler/orthova=orthova.desktop\n\n[Added Associations]\n",
         "[Default Applications]\nx-scheme-handler/orthova=orthova.desktop\n\n"
         "[Added Associations]\nx-scheme-handler/orthova=orthova.desktop;\n"},
        {"a file without a last newline", "[Default Applications]\ntext/plain=gedit.desktop",
         "[Default Applications]\ntext/plain=gedit.desktop\nx-scheme-handler/orthova=orthova.desktop\n\n"
         "[Added Associations]\nx-scheme-handler/orthova=orthova.desktop;\n"},
    };
    for (const auto &testCase : cases) {
        SCOPED_TRACE(testCase.name);
        const QByteArray after = MimeAppsList::withHandler(testCase.before, linkType, entry);
        EXPECT_EQ(after.toStdString(), testCase.after.toStdString());
        EXPECT_EQ(MimeAppsList::withHandler(after, linkType, entry), after) << "a second run changes nothing";
    }
}

TEST(MimeAppsList, WritesTheFileOnlyWhenItChanges) {
    const QTemporaryDir config;
    const QString path = config.filePath(QStringLiteral("sub/mimeapps.list"));
    EXPECT_EQ(MimeAppsList::registerHandler(path, linkType, entry), true);
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    EXPECT_EQ(file.readAll(), MimeAppsList::withHandler({}, linkType, entry));
    EXPECT_EQ(MimeAppsList::registerHandler(path, linkType, entry), false);

    // A folder where the file should be: a failure, not a success.
    const QString blocked = config.filePath(QStringLiteral("blocked"));
    ASSERT_TRUE(QDir().mkpath(blocked));
    EXPECT_FALSE(MimeAppsList::registerHandler(blocked, linkType, entry).hasValue());
}

}  // namespace
