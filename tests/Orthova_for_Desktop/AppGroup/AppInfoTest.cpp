#include "Orthova_for_Desktop/AppGroup/AppInfo.h"
#include "Orthova_for_Desktop/AppGroup/ApplicationIdentities.h"
#include "Orthova_for_Desktop/Texts/LocalizedText.h"
#include "Platform/Application/BundleIdentifier.h"
#include "Platform/Logging/Logger.h"
#include "Platform/Tasks/VirtualTaskClock.h"
#include "Platform/Workspace/ApplicationAliases.h"
#include "Platform/Workspace/ApplicationIdentity.h"
#include "Platform/Workspace/DesktopEntries.h"
#include "Platform/Workspace/Simulated/SimulatedApplicationLocator.h"
#include "support/AppInfoLists.h"
#include "support/LogCapture.h"
#include "support/QStringPrinting.h"
#include "support/ScopedEnvironmentVariable.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QRegularExpression>
#include <QTemporaryDir>

#include <gmock/gmock.h>

#include <ostream>
#include <thread>
#include <vector>

using namespace std::chrono_literals;
using namespace Platform;
using namespace Orthova;
using testing::ElementsAre;
using testing::IsEmpty;

namespace {

// AppInfo over a simulated set of installed applications and a clock the test moves.
class AppInfoTest : public testing::Test {
protected:
    AppInfoTest() { clock->setWallNow(std::chrono::sys_days{2026y / 3 / 4} + 5h + 6min + 7s); }

    void install(const QStringList &bundleIDs) {
        for (const QString &bundleID : bundleIDs)
            locator->install(bundleID);
    }

    std::shared_ptr<SimulatedApplicationLocator> locator = std::make_shared<SimulatedApplicationLocator>();
    ScopedService<ApplicationLocator> installLocator{ApplicationLocator::slot(), locator};
    std::shared_ptr<VirtualTaskClock> clock = std::make_shared<VirtualTaskClock>();
    ScopedService<TaskClock> installClock{TaskClock::slot(), clock};
    LogCapture log{{.category = QStringLiteral("AppInfo")}};

    // The logged texts of one level, private arguments shown.
    QStringList revealed(LogLevel level) const {
        QStringList texts;
        for (const LogRecord &line : log.records())
            if (line.level == level)
                texts.append(line.revealedMessage);
        return texts;
    }
};

// The 51 marked rows of the table; the product family's by their source.
QSet<QString> markedRows() {
    const ApplicationIdentities &product = ApplicationIdentities::bundled();
    return {"com.1password.1password",
            "com.apple.SecurityAgent",
            "com.google.android.studio",
            "com.google.antigravity",
            "company.thebrowser.Browser",
            "com.bitwarden.desktop",
            "com.brave.Browser",
            "com.google.Chrome",
            "com.jetbrains.CLion",
            "com.dashlane.dashlanephonefinal",
            "company.thebrowser.dia",
            "com.microsoft.edgemac",
            "com.microsoft.Excel",
            "com.figma.Desktop",
            "com.apple.finder",
            "org.mozilla.firefox",
            "com.jetbrains.fleet",
            "com.jetbrains.goland",
            "com.grammarly.ProjectLlama",
            "com.jetbrains.intellij",
            "com.googlecode.iterm2",
            "com.apple.keychainaccess",
            "com.apple.iWork.Keynote",
            product.editor,
            product.editorLauncher,
            product.editorMenuBar,
            appBundleIdentifier(),
            product.desktopLauncher,
            product.uninstallHelper,
            "com.apple.LocalAuthentication.UIAgent",
            "com.apple.loginwindow",
            "com.apple.iWork.Numbers",
            "com.operasoftware.Opera",
            "com.kagi.kagimacOS",
            "com.apple.passwords",
            "com.jetbrains.PhpStorm",
            "com.microsoft.Powerpoint",
            "com.jetbrains.PyCharm",
            "com.apple.QuickTimePlayerX",
            product.siblingDesktop,
            product.siblingLauncher,
            "com.jetbrains.rubymine",
            "com.jetbrains.rustrover",
            "com.apple.Safari",
            "com.apple.systempreferences",
            "com.apple.UserNotificationCenter",
            "com.vivaldi.Vivaldi",
            "com.microsoft.VSCode",
            "dev.warp.Warp-Stable",
            "com.jetbrains.WebStorm",
            "com.apple.dt.Xcode"};
}

TEST(AppInfoTable, KnowsNinetyTwoDistinctApplicationsInTableOrder) {
    const QList<AppInfo> &known = AppInfo::allKnown();
    ASSERT_EQ(known.size(), 92);
    EXPECT_EQ(QSet<AppInfo>(known.cbegin(), known.cend()).size(), 92);
    EXPECT_EQ(known.first().bundleID, "com.1password.1password");
    EXPECT_EQ(known.at(35).bundleID, appBundleIdentifier());
    EXPECT_EQ(known.at(38).bundleID, "org.libreoffice.script");
    EXPECT_EQ(known.last().bundleID, "com.apple.dt.Xcode");
    for (const AppInfo &app : known)
        EXPECT_FALSE(app.bundleID.isEmpty());
}

TEST(AppInfoTable, NeverEnabledIsTheMarkedRowsPlusExactlyTheAdditions) {
    const QSet<QString> marked = markedRows();
    ASSERT_EQ(marked.size(), 51);
    QSet<AppInfo> expected;
    for (const QString &bundleID : marked)
        expected.insert(AppInfo{bundleID});
    expected.insert(AppInfo{"com.todesktop.230313mzl4w4u92"});
    expected.insert(AppInfo{"com.apple.Terminal"});
    EXPECT_EQ(expected.size(), 53);
    const QStringList &linuxPrograms = ApplicationIdentities::bundled().neverEnabled;
    EXPECT_THAT(linuxPrograms, testing::Contains(QString("org.gnome.Terminal")));
    for (const QString &program : linuxPrograms)
        expected.insert(AppInfo{program});
    EXPECT_EQ(expected.size(), 53 + linuxPrograms.size()) << "an addition repeats a table row";
    EXPECT_EQ(AppInfo::neverEnabled(), expected);
}

TEST(AppInfoTable, DefaultEnabledIsTheFortyOneUnmarkedRows) {
    const QList<AppInfo> &enabled = AppInfo::defaultEnabled();
    EXPECT_EQ(enabled.size(), 41);
    const QSet<AppInfo> known(AppInfo::allKnown().cbegin(), AppInfo::allKnown().cend());
    for (const AppInfo &app : enabled) {
        EXPECT_TRUE(known.contains(app)) << app.bundleID.toStdString();
        EXPECT_FALSE(AppInfo::neverEnabled().contains(app)) << app.bundleID.toStdString();
    }
    EXPECT_TRUE(enabled.contains(AppInfo{"com.apple.Keynote"}));
    EXPECT_TRUE(enabled.contains(AppInfo{"com.apple.Numbers"}));
    for (const char *excluded :
         {"com.apple.iWork.Keynote", "com.apple.iWork.Numbers", "com.apple.Terminal", "com.todesktop.230313mzl4w4u92"})
        EXPECT_FALSE(enabled.contains(AppInfo{excluded})) << excluded;
}

struct Names {
    QString bundleID;
    QString normalizedName;
    QString localizedName;
    int priority;
};

void PrintTo(const Names &names, std::ostream *out) { *out << names.bundleID.toStdString(); }

class AppInfoNames : public AppInfoTest, public testing::WithParamInterface<Names> {};

TEST_P(AppInfoNames, NameAndRankFromTheTable) {
    const AppInfo app{GetParam().bundleID};
    EXPECT_EQ(app.normalizedName(), GetParam().normalizedName);
    EXPECT_EQ(app.localizedName(), GetParam().localizedName);
    EXPECT_EQ(app.priority(), GetParam().priority);
    EXPECT_THAT(revealed(LogLevel::Error), IsEmpty());
}

INSTANTIATE_TEST_SUITE_P(Table, AppInfoNames,
                         testing::Values(Names{"com.microsoft.teams", "Teams (Electron)", "Teams", 400},
                                         Names{"com.microsoft.teams2", "Teams", "Teams", 0},
                                         Names{"desktop.WhatsApp", "WhatsApp (Electron)", "WhatsApp", 0},
                                         Names{"net.whatsapp.WhatsApp", "WhatsApp", "WhatsApp", 800},
                                         Names{"com.apple.mail", "Apple Mail", "Mail", 1100},
                                         Names{"com.microsoft.Word", "Word", "Word", 1200},
                                         Names{"com.tinyspeck.slackmacgap", "Slack", "Slack", 1000},
                                         Names{"com.apple.iWork.Pages", "Pages", "Pages", 900},
                                         Names{"com.apple.Pages", "Pages", "Pages", 900},
                                         Names{"com.microsoft.Outlook", "Outlook", "Outlook", 600},
                                         Names{"ru.keepcoder.Telegram", "Telegram", "Telegram", 300},
                                         Names{"com.agiletortoise.Drafts-OSX", "Drafts", "Drafts", 200},
                                         Names{"com.coteditor.CotEditor", "CotEditor", "CotEditor", 100},
                                         Names{"com.apple.dt.Xcode", "XCode", "XCode", 0},
                                         Names{"com.todesktop.230313mzl4w4u92", "Cursor", "Cursor", 0},
                                         Names{"org.libreoffice.script", "LibreOffice", "LibreOffice", 0}));

TEST_F(AppInfoTest, SomeNamesAreLocalizedTexts) {
    EXPECT_EQ(AppInfo{"com.apple.MobileSMS"}.localizedName(), LocalizedText::AppNamesMessages());
    EXPECT_EQ(AppInfo{"com.apple.MobileSMS"}.normalizedName(), "Apple Messages");
    EXPECT_EQ(AppInfo{"com.apple.Notes"}.localizedName(), LocalizedText::AppNamesNotes());
    EXPECT_EQ(AppInfo{"com.apple.Stickies"}.localizedName(), LocalizedText::AppNamesStickies());
    EXPECT_EQ(AppInfo{"com.apple.Stickies"}.normalizedName(), "Apple Stickies");
}

TEST_F(AppInfoTest, ProductFamilyRowsTakeTheirIdentifiersFromTheirSources) {
    EXPECT_EQ(AppInfo{appBundleIdentifier()}.normalizedName(), "Orthova for Desktop");
    EXPECT_EQ(AppInfo{ApplicationIdentities::bundled().uninstallHelper}.normalizedName(), "Orthova for Desktop");
    EXPECT_EQ(AppInfo{ApplicationIdentities::bundled().editorMenuBar}.normalizedName(), "Orthova Editor");
    EXPECT_EQ(AppInfo{ApplicationIdentities::bundled().siblingLauncher}.normalizedName(), "Tavrin");
    EXPECT_THAT(revealed(LogLevel::Error), IsEmpty());
}

TEST_F(AppInfoTest, BundleNameComesFromTheInstalledApplication) {
    locator->install("com.apple.Keynote", {.name = "Keynote", .path = {}});
    EXPECT_EQ(AppInfo{"com.apple.Keynote"}.normalizedName(), "Keynote");
    EXPECT_EQ(AppInfo{"com.apple.Keynote"}.localizedName(), "Keynote");
    EXPECT_THAT(revealed(LogLevel::Error), IsEmpty());
}

// The desktop's own entries in a data folder of the test's: what a Linux user has installed.
class AppInfoPrograms : public AppInfoTest {
protected:
    void write(const QString &id, const QByteArray &keys) {
        QDir().mkpath(data.filePath(QStringLiteral("applications")));
        QFile file(entry(id));
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write("[Desktop Entry]\nType=Application\n" + keys);
    }
    QString entry(const QString &id) const { return data.filePath(QStringLiteral("applications/%1.desktop").arg(id)); }

    QTemporaryDir data;
    ScopedEnvironmentVariable dataHome{"XDG_DATA_HOME", data.path().toUtf8()};
    ScopedEnvironmentVariable dataDirs{"XDG_DATA_DIRS", data.filePath(QStringLiteral("none")).toUtf8()};
    ScopedService<ApplicationLocator> installEntries{ApplicationLocator::slot(),
                                                     std::make_shared<DesktopEntries>(*ApplicationAliases::shared())};
};

TEST_F(AppInfoPrograms, AKnownApplicationIsShownAsItsFirstInstalledProgramAndFallsBackToTheTable) {
    // gedit names an icon the theme lacks, Mousepad none: both get the generic one.
    write(QStringLiteral("org.gnome.gedit"), "Name=gedit\nIcon=no-such-icon-anywhere\nExec=gedit\n");
    write(QStringLiteral("org.xfce.mousepad"), "Name=Mousepad\nExec=mousepad\n");
    const AppInfo editor{QStringLiteral("com.apple.TextEdit")};
    EXPECT_EQ(editor.localizedName(), "gedit");
    EXPECT_EQ(editor.normalizedName(), "TextEdit") << "analytics keep the table's name";
    QStringList programs;
    for (const AppInfo::InstalledProgram &program : editor.installedPrograms()) {
        programs.append(program.name + u' ' + QFileInfo(program.desktopFile).fileName());
        EXPECT_FALSE(program.icon.isNull()) << program.name.toStdString();
    }
    EXPECT_EQ(programs, (QStringList{"gedit org.gnome.gedit.desktop", "Mousepad org.xfce.mousepad.desktop"}));

    QFile::remove(entry(QStringLiteral("org.gnome.gedit")));
    EXPECT_EQ(editor.localizedName(), "Mousepad");
    QFile::remove(entry(QStringLiteral("org.xfce.mousepad")));
    EXPECT_EQ(editor.localizedName(), "TextEdit");
    EXPECT_THAT(editor.installedPrograms(), IsEmpty());
}

TEST_F(AppInfoPrograms, OnlyPlacesToWriteAreOffered) {
    // The start center is a launcher; Math, Draw and Base are made for other work than writing.
    for (const char *program : {"startcenter", "writer", "math", "calc", "draw", "base"})
        write(QStringLiteral("libreoffice-%1").arg(QLatin1String(program)),
              QStringLiteral("Name=LibreOffice %1\nExec=libreoffice --%1\n").arg(QLatin1String(program)).toUtf8());
    QStringList programs;
    for (const AppInfo::InstalledProgram &program :
         AppInfo{QStringLiteral("org.libreoffice.script")}.installedPrograms())
        programs.append(program.name);
    EXPECT_EQ(programs, (QStringList{"LibreOffice writer", "LibreOffice calc"}));
}

// Programs that share one identifier keep their own names: KWrite is never named after gedit.
TEST_F(AppInfoPrograms, ARunningProgramIsNamedByItsOwnEntry) {
    write(QStringLiteral("org.gnome.TextEditor"), "Name=Text Editor\nExec=gnome-text-editor\n");
    write(QStringLiteral("org.gnome.gedit"), "Name=gedit\nExec=gedit\n");
    write(QStringLiteral("org.kde.kwrite"), "Name=KWrite\nExec=kwrite\n");
    write(QStringLiteral("featherpad"), "Name=FeatherPad\nExec=featherpad\n");
    const struct {
        const char *program;
        ApplicationIdentityFacts facts;
        std::optional<QString> name;
    } cases[] = {
        {"KDE's property", {.desktopFileId = "org.kde.kwrite", .windowClass = "kwrite"}, "KWrite"},
        {"window class only", {.windowClass = "kwrite", .executable = "kwrite"}, "KWrite"},
        {"executable only", {.executable = "kwrite"}, "KWrite"},
        {"launched entry", {.desktopFileId = "org.gnome.TextEditor.desktop"}, "Text Editor"},
        {"GTK's id", {.desktopFileId = "org.gnome.gedit", .windowClass = "Gedit"}, "gedit"},
        // A program of the row without an entry of its own takes the row's.
        {"no entry of its own", {.windowClass = "pluma", .executable = "pluma"}, "Text Editor"},
        {"no identifier of the table", {.desktopFileId = "featherpad", .windowClass = "FeatherPad"}, "FeatherPad"},
        {"no entry at all", {.windowClass = "xeyes", .executable = "xeyes"}, std::nullopt},
    };
    for (const auto &example : cases)
        EXPECT_EQ(applicationName(example.facts, applicationIdentity(example.facts)), example.name) << example.program;
}

TEST_F(AppInfoTest, UnknownApplicationIsItsOwnNameAndLogsOncePerCall) {
    locator->install("org.example.Nameless", {.name = std::nullopt, .path = {}});
    for (const QString bundleID : {"org.example.Missing", "org.example.Nameless"}) {
        const AppInfo app{bundleID};
        EXPECT_EQ(app.normalizedName(), bundleID);
        EXPECT_EQ(app.localizedName(), bundleID);
        EXPECT_EQ(app.priority(), 0);
    }
    EXPECT_THAT(revealed(LogLevel::Error),
                ElementsAre("normalizedName > could not get bundle name for org.example.Missing",
                            "normalizedName > could not get bundle name for org.example.Missing",
                            "normalizedName > could not get bundle name for org.example.Nameless",
                            "normalizedName > could not get bundle name for org.example.Nameless"));
    EXPECT_EQ(log.records().first().message, "normalizedName > could not get bundle name for <private>");
}

TEST_F(AppInfoTest, ScanListsInstalledKnownApplicationsInTableOrderAndLogsThem) {
    install({"com.microsoft.Word", "com.apple.mail", "org.example.NotKnown"});
    EXPECT_EQ(AppInfo::allInstalledKnown(), apps({"com.apple.mail", "com.microsoft.Word"}));
    const QStringList debug = revealed(LogLevel::Debug);
    ASSERT_EQ(debug.size(), 1);
    const QRegularExpression line(
        R"(^allInstalledKnown > got installed apps after 0001-01-01 00:00:00 \+0000 in \d+ms: \["Apple Mail", "Word"\]$)");
    EXPECT_TRUE(line.match(debug.first()).hasMatch()) << debug.first().toStdString();

    clock->advance(1h);
    AppInfo::allInstalledKnown();
    EXPECT_THAT(revealed(LogLevel::Debug).last().toStdString(),
                testing::HasSubstr("after 2026-03-04 05:06:07 +0000 in "));
}

TEST_F(AppInfoTest, ScanIsReusedForLessThanAnHourEitherWay) {
    install({"com.microsoft.Word"});
    const auto scanned = clock->wallNow();
    AppInfo::allInstalledKnown();
    ASSERT_EQ(locator->scans(), 1);

    locator->install("com.apple.mail");
    clock->setWallNow(scanned + 59min);
    EXPECT_EQ(AppInfo::allInstalledKnown(), apps({"com.microsoft.Word"}));
    clock->setWallNow(scanned - 3599s);
    AppInfo::allInstalledKnown();
    EXPECT_EQ(locator->scans(), 1);

    clock->setWallNow(scanned + 1h);
    EXPECT_EQ(AppInfo::allInstalledKnown(), apps({"com.apple.mail", "com.microsoft.Word"}));
    EXPECT_EQ(locator->scans(), 2);

    // A last scan an hour or more in the future does not count either.
    clock->setWallNow(clock->wallNow() - 1h);
    AppInfo::allInstalledKnown();
    EXPECT_EQ(locator->scans(), 3);
}

TEST_F(AppInfoTest, EmptyScanIsNotReused) {
    EXPECT_THAT(AppInfo::allInstalledKnown(), IsEmpty());
    locator->install("com.microsoft.Word");
    EXPECT_EQ(AppInfo::allInstalledKnown(), apps({"com.microsoft.Word"}));
    EXPECT_EQ(locator->scans(), 2);
}

TEST_F(AppInfoTest, ProductFamilyFinderAndSystemSettingsNeverCountAsInstalled) {
    const ApplicationIdentities &product = ApplicationIdentities::bundled();
    install({"com.apple.finder", "com.apple.systempreferences", appBundleIdentifier(), product.editor,
             product.editorLauncher, product.editorMenuBar, product.desktopLauncher, product.uninstallHelper,
             "com.apple.Notes"});
    EXPECT_EQ(AppInfo::allInstalledKnown(), apps({"com.apple.Notes"}));
    EXPECT_FALSE(AppInfo::isInstalled("com.apple.finder"));
    EXPECT_FALSE(AppInfo::isInstalled(appBundleIdentifier()));
    EXPECT_TRUE(AppInfo::isInstalled("com.apple.Notes"));
    // The sibling brand's applications are looked up like any other.
    locator->install(product.siblingDesktop);
    clock->advance(1h);
    EXPECT_TRUE(AppInfo::isInstalled(product.siblingDesktop));
}

TEST_F(AppInfoTest, UnknownIdentifierIsLookedUpOnEveryCall) {
    locator->install("org.example.Editor");
    EXPECT_TRUE(AppInfo::isInstalled("org.example.Editor"));
    locator->uninstall("org.example.Editor");
    EXPECT_FALSE(AppInfo::isInstalled("org.example.Editor"));
    EXPECT_EQ(locator->pathLookups(), 2);
    EXPECT_EQ(locator->scans(), 0);
}

TEST_F(AppInfoTest, ConcurrentCallersShareOneScan) {
    install({"com.microsoft.Word"});
    std::vector<std::thread> callers;
    std::vector<QList<AppInfo>> results(8);
    for (std::size_t index = 0; index < results.size(); ++index)
        callers.emplace_back([&results, index] { results[index] = AppInfo::allInstalledKnown(); });
    for (std::thread &caller : callers)
        caller.join();
    EXPECT_EQ(locator->scans(), 1);
    for (const QList<AppInfo> &result : results)
        EXPECT_EQ(result, apps({"com.microsoft.Word"}));
}

TEST_F(AppInfoTest, IconOnlyForAnApplicationWhoseFileExists) {
    QTemporaryDir folder;
    const QString file = folder.filePath("editor.desktop");
    QFile(file).open(QIODevice::WriteOnly);
    locator->install("org.example.Present", {.name = "Present", .path = file});
    locator->install("org.example.Vanished", {.name = "Vanished", .path = folder.filePath("gone.desktop")});

    EXPECT_EQ(AppInfo{"org.example.Missing"}.icon(), std::nullopt);
    EXPECT_EQ(AppInfo{"org.example.Vanished"}.icon(), std::nullopt);
    const std::optional<QIcon> icon = AppInfo{"org.example.Present"}.icon();
    ASSERT_TRUE(icon.has_value());
    EXPECT_FALSE(icon->isNull());
}

struct Suggestion {
    const char *name;
    QStringList installed;
    QStringList suggested;
};

void PrintTo(const Suggestion &suggestion, std::ostream *out) { *out << suggestion.name; }

class SuggestedApps : public AppInfoTest, public testing::WithParamInterface<Suggestion> {};

TEST_P(SuggestedApps, OffersUpToSix) {
    install(GetParam().installed);
    EXPECT_EQ(AppInfo::suggestedApps(), apps(GetParam().suggested));
}

// Nothing is installed with a Linux desktop: every suggestion needs one of its programs, and the
// desktops' editors and the office writer stand in for the built-in ones.
INSTANTIATE_TEST_SUITE_P(
    Onboarding, SuggestedApps,
    testing::Values(Suggestion{"WordPagesSlackTeams",
                               {"com.microsoft.Word", "com.apple.Pages", "com.tinyspeck.slackmacgap",
                                "com.microsoft.teams", "net.whatsapp.WhatsApp"},
                               {"com.microsoft.Word", "com.apple.Pages", "com.tinyspeck.slackmacgap",
                                "com.microsoft.teams", "net.whatsapp.WhatsApp"}},
                    Suggestion{"NothingInstalled", {}, {}},
                    Suggestion{"LinuxStandIns",
                               {"com.apple.TextEdit", "org.libreoffice.script", "com.apple.mail"},
                               {"org.libreoffice.script", "com.apple.mail", "com.apple.TextEdit"}},
                    Suggestion{"OlderPagesAndFillers",
                               {"com.apple.iWork.Pages", "com.coteditor.CotEditor", "com.agiletortoise.Drafts-OSX",
                                "com.culturedcode.ThingsMac"},
                               {"com.apple.iWork.Pages", "com.culturedcode.ThingsMac", "com.agiletortoise.Drafts-OSX",
                                "com.coteditor.CotEditor"}},
                    Suggestion{"NewerPagesWins", {"com.apple.iWork.Pages", "com.apple.Pages"}, {"com.apple.Pages"}},
                    Suggestion{"AtMostSix",
                               {"com.microsoft.Word", "com.apple.Pages", "org.libreoffice.script", "com.apple.mail",
                                "com.tinyspeck.slackmacgap", "com.apple.TextEdit", "com.microsoft.teams"},
                               {"com.microsoft.Word", "com.apple.Pages", "org.libreoffice.script", "com.apple.mail",
                                "com.tinyspeck.slackmacgap", "com.apple.TextEdit"}}));

TEST(ApplicationIdentitiesFile, ParsesAndEveryAliasTargetIsATableRow) {
    const QByteArray contents = ApplicationIdentities::resourceContents();
    ASSERT_FALSE(contents.isEmpty());
    const ApplicationIdentities identities = ApplicationIdentities::fromJson(contents);
    const ApplicationAliases aliases = ApplicationAliases::fromJson(contents);
    EXPECT_THAT(aliases.identifiers(), testing::Contains(QString("org.libreoffice.script")));
    EXPECT_EQ(aliases.identity(QString("libreoffice-writer.desktop"), std::nullopt, std::nullopt),
              "org.libreoffice.script");

    const QSet<AppInfo> known(AppInfo::allKnown().cbegin(), AppInfo::allKnown().cend());
    for (const QString &identifier : aliases.identifiers())
        EXPECT_TRUE(known.contains(AppInfo{identifier})) << identifier.toStdString();
    // An alias never hides a known application behind another's name.
    for (const AppInfo &app : AppInfo::allKnown())
        for (const QString &id : aliases.desktopFileIds(app.bundleID))
            EXPECT_FALSE(known.contains(AppInfo{id}) && id != app.bundleID) << id.toStdString();
    for (const QString &program : identities.neverEnabled)
        EXPECT_EQ(aliases.identity(program, std::nullopt, std::nullopt), program)
            << program.toStdString() << " is also an alias";
    // The workspace layer reads the same file.
    EXPECT_EQ(ApplicationAliases::shared()->identifiers(), aliases.identifiers());
}

TEST(ApplicationIdentitiesFile, RunningProgramsAreNamedByTheTable) {
    EXPECT_EQ(applicationIdentity({.executable = "soffice.bin"}), "org.libreoffice.script");
    EXPECT_EQ(applicationIdentity({.desktopFileId = "com.slack.Slack.desktop"}), "com.tinyspeck.slackmacgap");
    EXPECT_EQ(applicationIdentity({.windowClass = "jetbrains-pycharm-ce"}), "com.jetbrains.PyCharm");
    const std::optional<QString> terminal = applicationIdentity({.desktopFileId = "org.gnome.Terminal.desktop"});
    ASSERT_EQ(terminal, "org.gnome.Terminal");
    EXPECT_TRUE(AppInfo::neverEnabled().contains(AppInfo{*terminal}));
    // The desktops' editors and mail clients stand for the default list's: a first run checks in them.
    EXPECT_EQ(applicationIdentity({.desktopFileId = "org.gnome.TextEditor.desktop", .executable = "gnome-text-editor"}),
              "com.apple.TextEdit");
    EXPECT_EQ(applicationIdentity({.windowClass = "Pluma", .executable = "pluma"}), "com.apple.TextEdit");
    EXPECT_EQ(applicationIdentity({.desktopFileId = "org.kde.kmail2", .executable = "kmail"}), "com.apple.mail");
    EXPECT_EQ(applicationIdentity({.windowClass = "thunderbird-default", .executable = "thunderbird"}),
              "com.apple.mail");
    EXPECT_EQ(applicationIdentity({.windowClass = "libreoffice-writer", .executable = "soffice.bin"}),
              "org.libreoffice.script");
}

// The default list's programs that have no Linux version and nothing that stands in for them.
const QStringList macOSOnlyDefaults = {
    "it.bloop.airmail2",
    "net.shinyfrog.bear",
    "com.coteditor.CotEditor",
    "com.lukilabs.lukiapp",
    "com.agiletortoise.Drafts-OSX",
    "pro.writer.mac",
    "com.kakao.KakaoTalkMac",
    "com.apple.Keynote",
    "com.apple.MobileSMS",
    "com.mimestream.Mimestream",
    "notion.id",
    "com.apple.Notes",
    "co.noteplan.NotePlan3",
    "com.apple.Numbers",
    "com.microsoft.OneNote",
    "com.microsoft.Outlook",
    "org.openoffice.script",
    "com.apple.iWork.Pages",
    "com.apple.Pages",
    "ee.xero.Paper",
    "com.apple.reminders",
    "com.literatureandlatte.scrivener3",
    "com.readdle.SparkDesktop.appstore",
    "com.readdle.SparkDesktop",
    "com.readdle.smartemail-Mac",
    "com.apple.Stickies",
    "com.microsoft.teams",
    "com.microsoft.teams2",
    "com.culturedcode.ThingsMac",
    "com.fournova.Tower3",
    "net.whatsapp.WhatsApp",
    "desktop.WhatsApp",
    "com.microsoft.Word",
};

// On Linux the default list enables only what a running program is identified as, so every
// default-enabled identity with a Linux program must be reachable from its desktop file.
TEST(ApplicationIdentitiesFile, EveryDefaultEnabledIdentityHasALinuxProgramUnlessMacOSOnly) {
    const ApplicationAliases aliases = ApplicationAliases::fromJson(ApplicationIdentities::resourceContents());
    for (const AppInfo &app : AppInfo::defaultEnabled()) {
        const QString &identifier = app.bundleID;
        const QStringList desktopFileIds = aliases.desktopFileIds(identifier);
        if (macOSOnlyDefaults.contains(identifier)) {
            EXPECT_THAT(desktopFileIds, IsEmpty()) << identifier.toStdString() << " is listed as macOS only";
            continue;
        }
        EXPECT_THAT(desktopFileIds, testing::Not(IsEmpty())) << identifier.toStdString() << " has no Linux alias";
        for (const QString &id : desktopFileIds)
            EXPECT_EQ(aliases.identity(id + desktopSuffix, std::nullopt, std::nullopt), identifier) << id.toStdString();
    }
    for (const QString &identifier : macOSOnlyDefaults)
        EXPECT_TRUE(AppInfo::defaultEnabled().contains(AppInfo{identifier})) << identifier.toStdString();
}

}  // namespace
