#include "Platform/Json/DecodingError.h"
#include "Platform/Workspace/ApplicationAliases.h"
#include "Platform/Workspace/DesktopEntries.h"
#include "Platform/Workspace/DesktopEntryFile.h"
#include "support/LogCapture.h"
#include "support/QStringPrinting.h"
#include "support/ScopedEnvironmentVariable.h"

#include <QDir>
#include <QFile>
#include <QImage>
#include <QTemporaryDir>

#include <gmock/gmock.h>

#include <ostream>

using namespace Platform;

using testing::IsEmpty;

namespace {

const QByteArray fixtureAliases = R"({
  "aliases": [
    {"identifier": "org.example.Office",
     "desktopFiles": ["office-startcenter", "office-writer"],
     "windowClasses": ["Office"],
     "executables": ["soffice.bin"]},
    {"identifier": "org.example.Chat", "desktopFiles": ["chat"]}
  ]
})";

// Three application folders: the user's ($XDG_DATA_HOME) and two of the system's ($XDG_DATA_DIRS).
class DesktopEntriesTest : public testing::Test {
protected:
    void SetUp() override { ASSERT_TRUE(root.isValid()); }

    QString write(const QString &folder, const QString &relativePath, const QByteArray &contents) {
        const QString path = root.filePath(folder + "/applications/" + relativePath);
        QDir().mkpath(QFileInfo(path).path());
        QFile file(path);
        EXPECT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(contents);
        return path;
    }
    static QByteArray entry(const QByteArray &name, const QByteArray &more = {}) {
        return "[Desktop Entry]\nType=Application\nName=" + name + "\nExec=true\n" + more;
    }

    QTemporaryDir root;
    ScopedEnvironmentVariable dataHome{"XDG_DATA_HOME", root.filePath("user").toUtf8()};
    ScopedEnvironmentVariable dataDirs{"XDG_DATA_DIRS",
                                       (root.filePath("system") + ":" + root.filePath("vendor")).toUtf8()};
    DesktopEntries entries{ApplicationAliases::fromJson(fixtureAliases)};
    LogCapture log{{.category = QStringLiteral("DesktopEntries")}};
};

TEST_F(DesktopEntriesTest, ExactlyTheFixtureFilesCountAsInstalled) {
    write("user", "org.example.Notes.desktop", entry("Notes"));
    write("system", "office-writer.desktop", entry("Writer"));
    write("vendor", "kde/org.example.Paint.desktop", entry("Paint"));
    write("vendor", "README", "not an entry");

    const QStringList asked{"org.example.Notes",
                            "org.example.Office",
                            "org.example.Paint",
                            "kde-org.example.Paint",
                            "org.example.Chat",
                            "office-writer",
                            "README",
                            "org.example.Missing"};
    const QSet<QString> installed{"org.example.Notes", "org.example.Office", "kde-org.example.Paint", "office-writer"};
    EXPECT_EQ(entries.installedAmong(asked), installed);
    for (const QString &identifier : asked)
        EXPECT_EQ(entries.applicationPath(identifier).has_value(), installed.contains(identifier))
            << identifier.toStdString();
    EXPECT_EQ(entries.applicationPath("../system/applications/office-writer"), std::nullopt);
    EXPECT_THAT(log.lines(), IsEmpty());
}

TEST_F(DesktopEntriesTest, ApplicationIsTheFirstInstalledDesktopFileOfItsAliases) {
    const QString writer = write("user", "office-writer.desktop", entry("Writer"));
    EXPECT_EQ(entries.applicationPath("org.example.Office"), writer);
    const QString startCenter = write("vendor", "office-startcenter.desktop", entry("Office"));
    EXPECT_EQ(entries.applicationPath("org.example.Office"), startCenter);
    // An identifier with aliases is not itself a desktop-file id.
    write("user", "org.example.Chat.desktop", entry("Chat"));
    EXPECT_EQ(entries.applicationPath("org.example.Chat"), std::nullopt);
}

TEST_F(DesktopEntriesTest, UserFolderWins) {
    write("vendor", "org.example.Notes.desktop", entry("Vendor Notes"));
    write("system", "org.example.Notes.desktop", entry("System Notes"));
    const QString mine = write("user", "org.example.Notes.desktop", entry("My Notes"));
    ASSERT_EQ(entries.applicationPath("org.example.Notes"), mine);
    EXPECT_EQ(entries.bundleName(mine), "My Notes");
}

TEST_F(DesktopEntriesTest, HiddenEntryRemovesTheApplication) {
    write("system", "org.example.Notes.desktop", entry("Notes"));
    const QString hiding = write("user", "org.example.Notes.desktop", entry("Notes", "Hidden=true\n"));
    EXPECT_EQ(entries.applicationPath("org.example.Notes"), std::nullopt);
    EXPECT_THAT(entries.installedAmong({"org.example.Notes"}), IsEmpty());

    write("user", "org.example.Notes.desktop", entry("Notes", "Hidden=false\n"));
    EXPECT_EQ(entries.applicationPath("org.example.Notes"), hiding);
}

TEST_F(DesktopEntriesTest, BadFileIsSkippedWithOneLogLine) {
    const QString fallback = write("system", "org.example.Notes.desktop", entry("Notes"));
    const QString broken = write("user", "org.example.Notes.desktop", "[Desktop Action new]\nName=Notes\n");
    EXPECT_EQ(entries.applicationPath("org.example.Notes"), fallback);
    EXPECT_EQ(log.lines(), QStringList{"❌ Skipping desktop entry " + broken + ": no [Desktop Entry] group"});

    EXPECT_EQ(entries.bundleName(root.filePath("user/applications/gone.desktop")), std::nullopt);
    EXPECT_EQ(log.lines().size(), 2);
}

TEST_F(DesktopEntriesTest, BundleNameIsTheUnlocalizedName) {
    const QString localized =
        write("user", "a.desktop", "[Desktop Entry]\nName[de]=Notizen\nName = Notes, Lists\\sand more\nName=Later\n");
    EXPECT_EQ(entries.bundleName(localized), "Notes, Lists and more");
    const QString nameless = write("user", "b.desktop", "[Desktop Entry]\nName[de]=Notizen\n");
    EXPECT_EQ(entries.bundleName(nameless), std::nullopt);
    const QString otherGroup =
        write("user", "c.desktop", "[Desktop Entry]\nType=Application\n[Desktop Action x]\nName=X\n");
    EXPECT_EQ(entries.bundleName(otherGroup), std::nullopt);
}

QRgb centreColour(const QIcon &icon) { return icon.pixmap(16, 16).toImage().pixel(8, 8); }

TEST_F(DesktopEntriesTest, IconsResolveFromPathsAndTheThemeWithAGenericFallback) {
    QImage red(16, 16, QImage::Format_ARGB32);
    red.fill(Qt::red);
    const QString iconPath = root.filePath("red.png");
    ASSERT_TRUE(red.save(iconPath));
    QImage blue(16, 16, QImage::Format_ARGB32);
    blue.fill(Qt::blue);
    const QString themeFolder = root.filePath("icons/fixture");
    QDir().mkpath(themeFolder + "/16x16/apps");
    ASSERT_TRUE(blue.save(themeFolder + "/16x16/apps/org.example.Blue.png"));
    QFile index(themeFolder + "/index.theme");
    ASSERT_TRUE(index.open(QIODevice::WriteOnly));
    index.write("[Icon Theme]\nName=Fixture\nDirectories=16x16/apps\n[16x16/apps]\nSize=16\nType=Fixed\n");
    index.close();
    const QStringList searchPaths = QIcon::themeSearchPaths();
    const QString themeName = QIcon::themeName();
    QIcon::setThemeSearchPaths({root.filePath("icons")});
    QIcon::setThemeName("fixture");

    const QIcon byPath = entries.icon(write("user", "path.desktop", entry("Path", "Icon=" + iconPath.toUtf8() + "\n")));
    const QIcon byTheme = entries.icon(write("user", "kde/theme.desktop", entry("Theme", "Icon=org.example.Blue\n")));
    const QIcon none = entries.icon(write("user", "none.desktop", entry("None")));
    const QIcon unknown =
        entries.icon(write("user", "unknown.desktop", entry("Unknown", "Icon=org.example.Nowhere\n")));
    const QIcon missingFile = entries.icon(write("user", "missing.desktop", entry("Missing", "Icon=/nowhere/x.png\n")));

    EXPECT_EQ(centreColour(byPath), QColor(Qt::red).rgba());
    EXPECT_EQ(centreColour(byTheme), QColor(Qt::blue).rgba());
    for (const QIcon &generic : {none, unknown, missingFile}) {
        EXPECT_FALSE(generic.isNull());
        EXPECT_NE(centreColour(generic), QColor(Qt::blue).rgba());
    }
    QIcon::setThemeSearchPaths(searchPaths);
    QIcon::setThemeName(themeName);
    EXPECT_EQ(entries.applicationPath("kde-theme"), root.filePath("user/applications/kde/theme.desktop"));
}

struct Identity {
    std::optional<QString> desktopFileId;
    std::optional<QString> windowClass;
    std::optional<QString> executable;
    std::optional<QString> expected;
};

void PrintTo(const Identity &identity, std::ostream *out) {
    *out << identity.desktopFileId.value_or("-").toStdString() << " / "
         << identity.windowClass.value_or("-").toStdString() << " / "
         << identity.executable.value_or("-").toStdString();
}

class ApplicationIdentity : public testing::TestWithParam<Identity> {};

TEST_P(ApplicationIdentity, MappedElseDesktopFileIdElseExecutable) {
    const ApplicationAliases aliases = ApplicationAliases::fromJson(fixtureAliases);
    EXPECT_EQ(aliases.identity(GetParam().desktopFileId, GetParam().windowClass, GetParam().executable),
              GetParam().expected);
}

INSTANTIATE_TEST_SUITE_P(
    Aliases, ApplicationIdentity,
    testing::Values(Identity{"office-writer.desktop", "x", "y", "org.example.Office"},
                    Identity{"office-writer", std::nullopt, std::nullopt, "org.example.Office"},
                    Identity{"org.example.Editor.desktop", "OFFICE", std::nullopt, "org.example.Office"},
                    Identity{std::nullopt, "office", std::nullopt, "org.example.Office"},
                    Identity{"org.example.Editor.desktop", std::nullopt, "soffice.bin", "org.example.Office"},
                    Identity{"org.gnome.TextEditor.desktop", "gnome-text-editor", "gnome-text-editor",
                             "org.gnome.TextEditor"},
                    Identity{std::nullopt, "Editor", "editor", "editor"}, Identity{"", "", "editor", "editor"},
                    Identity{"", "", "", std::nullopt}, Identity{std::nullopt, "Editor", std::nullopt, std::nullopt},
                    Identity{std::nullopt, std::nullopt, "SOFFICE.BIN", "SOFFICE.BIN"}));

class DamagedAliases : public testing::TestWithParam<const char *> {};

TEST_P(DamagedAliases, AreADecodingError) { EXPECT_THROW(ApplicationAliases::fromJson(GetParam()), DecodingError); }

INSTANTIATE_TEST_SUITE_P(
    Files, DamagedAliases,
    testing::Values(
        "not json", "[]", "{}", R"({"aliases": {}})", R"({"aliases": [{"desktopFiles": ["a"]}]})",
        R"({"aliases": [{"identifier": "a", "desktopFiles": "a"}]})",
        R"({"aliases": [{"identifier": "a", "executables": [1]}]})",
        R"({"aliases": [{"identifier": "a", "desktopFiles": ["x"]}, {"identifier": "b", "desktopFiles": ["x"]}]})",
        R"({"aliases": [{"identifier": "a", "windowClasses": ["X"]}, {"identifier": "b", "windowClasses": ["x"]}]})",
        R"({"aliases": [{"identifier": "a"}, {"identifier": "a"}]})"));

TEST(DesktopEntryFile, ReadsOnlyTheMainGroup) {
    const std::optional<DesktopEntryFile> entry = DesktopEntryFile::parse(
        "# comment\n\n[Desktop Entry]\nIcon=first\nIcon=second\nName=Main\nHidden=true\n[Desktop Action "
        "new]\nName=Action\nIcon=action\n");
    ASSERT_TRUE(entry.has_value());
    EXPECT_EQ(entry->name, "Main");
    EXPECT_EQ(entry->icon, "first");
    EXPECT_TRUE(entry->hidden);
    EXPECT_EQ(DesktopEntryFile::parse("Name=Loose\n"), std::nullopt);
    const Result<DesktopEntryFile> unread = DesktopEntryFile::read("/nowhere/x.desktop");
    ASSERT_FALSE(unread);
    EXPECT_FALSE(unread.error().description().isEmpty());
}

}  // namespace
