#include "Orthova_for_Desktop/Utilities/Bundle.h"
#include "Orthova_for_Desktop/Utilities/SemanticVersion.h"
#include "Platform/Application/BundleIdentifier.h"
#include "support/QStringPrinting.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QJsonDocument>
#include <QJsonObject>
#include <QTemporaryDir>

#include <gmock/gmock.h>

#include <ostream>

using namespace Platform;
using namespace Orthova;

namespace {

// Copies of the program installed in a temporary folder, each described by its own Info.json.
class BundleTest : public testing::Test {
protected:
    Bundle install(const QString &name, const QByteArray &informationFile) {
        const QString folder = root.filePath(name);
        EXPECT_TRUE(QDir().mkpath(folder));
        QFile file(QDir(folder).filePath(QStringLiteral("Info.json")));
        EXPECT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(informationFile);
        file.close();
        return Bundle::at(folder);
    }
    Bundle install(const QString &name, const QJsonObject &information) {
        return install(name, QJsonDocument(information).toJson());
    }
    Bundle withVersion(const QString &version, const QString &build) {
        return install(QStringLiteral("copy%1").arg(++copies),
                       QJsonObject{{"CFBundleShortVersionString", version}, {"CFBundleVersion", build}});
    }

    QTemporaryDir root;
    int copies = 0;
};

TEST_F(BundleTest, ReadsTheInformationFile) {
    const Bundle bundle = install("Orthova", QJsonObject{{"CFBundleIdentifier", "com.orthova.desktop"},
                                                         {"CFBundleName", "Orthova for Desktop"},
                                                         {"CFBundleShortVersionString", "2.4.1"},
                                                         {"CFBundleVersion", "812"}});
    EXPECT_EQ(bundle.bundleIdentifier(), QStringLiteral("com.orthova.desktop"));
    EXPECT_EQ(bundle.bundleName(), "Orthova for Desktop");
    EXPECT_EQ(bundle.versionString(), "2.4.1");
    EXPECT_EQ(bundle.buildNumber(), 812);
    EXPECT_EQ(bundle.bundlePath(), root.filePath("Orthova"));
}

TEST_F(BundleTest, FallsBackWhenValuesAreMissingOrNotText) {
    const Bundle missingFile = Bundle::at(root.filePath("nothing here"));
    const Bundle corruptFile = install("corrupt", QByteArray("{ not json"));
    const Bundle numbers = install(
        "numbers",
        QJsonObject{
            {"CFBundleIdentifier", 7}, {"CFBundleName", 7}, {"CFBundleShortVersionString", 7}, {"CFBundleVersion", 7}});
    for (const Bundle &bundle : {missingFile, corruptFile, numbers}) {
        SCOPED_TRACE(bundle.bundlePath().toStdString());
        EXPECT_EQ(bundle.bundleIdentifier(), std::nullopt);
        EXPECT_EQ(bundle.bundleName(), "Unknown");
        EXPECT_EQ(bundle.versionString(), "UNKNOWN");
        EXPECT_EQ(bundle.buildNumber(), 0);
    }
}

TEST_F(BundleTest, BuildNumberIsZeroUnlessTheTextIsANumber) {
    const struct {
        QString build;
        qint64 expected;
    } cases[] = {{"42", 42}, {"0000", 0}, {"-3", -3},
                 {"", 0},    {"abc", 0},  {"12a", 0},
                 {" 7", 0},  {"1.2", 0},  {"99999999999999999999", 0}};
    for (const auto &row : cases) {
        SCOPED_TRACE(row.build.toStdString());
        EXPECT_EQ(withVersion("1.0", row.build).buildNumber(), row.expected);
    }
    EXPECT_EQ(install("noBuild", QJsonObject{{"CFBundleShortVersionString", "1.0"}}).buildNumber(), 0);
}

TEST_F(BundleTest, SameOrNewerComparesVersionThenBuild) {
    const struct {
        QString version, build, otherVersion, otherBuild;
        bool expected;
    } cases[] = {
        {"1.4.0", "7", "1.4.0", "7", true},  {"1.4", "7", "1.4.0", "7", true},     {"2.0", "1", "1.9.9", "900", true},
        {"1.9.9", "900", "2.0", "1", false}, {"1.10.0", "1", "1.9.0", "1", true},  {"1.4.0", "6", "1.4.0", "7", false},
        {"1.4.0", "8", "1.4.0", "7", true},  {"1.4.0", "abc", "1.4.0", "0", true}, {"beta", "9", "1.0", "1", false},
        {"1.0", "1", "beta", "9", true},     {"beta", "9", "beta", "9", false},
    };
    for (const auto &row : cases) {
        SCOPED_TRACE(
            (row.version + "(" + row.build + ") vs " + row.otherVersion + "(" + row.otherBuild + ")").toStdString());
        EXPECT_EQ(
            withVersion(row.version, row.build).isSameOrNewerVersion(withVersion(row.otherVersion, row.otherBuild)),
            row.expected);
    }
    EXPECT_FALSE(Bundle::at(root.filePath("missing")).isSameOrNewerVersion(withVersion("1.0", "1")));
}

TEST(Bundle, InApplicationsFolderComparesWholePathComponents) {
    const ApplicationsFolders folders{"/home/x/Applications", "/opt"};
    const struct {
        QString path;
        bool expected;
    } cases[] = {
        {"/home/x/Applications/Orthova", true},
        {"/home/x/ApplicationsFoo/Orthova", false},
        {"/home/x/Applications/Utilities/Orthova", true},
        {"/opt/orthova", true},
        {"/opt", true},
        {"/optional/orthova", false},
        {"/home/x/Downloads/Orthova", false},
        {"/home/y/Applications/Orthova", false},
        {"/home/x/applications/Orthova", false},
        {"/usr/opt/orthova", false},
    };
    for (const auto &row : cases) {
        SCOPED_TRACE(row.path.toStdString());
        EXPECT_EQ(Bundle::at(row.path).isInApplicationsFolder(folders), row.expected);
    }
    // A folder that is not known makes no match rather than matching every path.
    EXPECT_FALSE(Bundle::at("/tmp/orthova").isInApplicationsFolder({QString(), QString()}));
    EXPECT_TRUE(Bundle::at(QDir::homePath() + "/Applications/Orthova").isInApplicationsFolder());
}

// A marker in a folder of the user's is no package: only one under /usr is.
TEST_F(BundleTest, PackageManagedNeedsTheMarkerUnderUsr) {
    QFile marker(root.filePath("package-managed"));
    ASSERT_TRUE(marker.open(QIODevice::WriteOnly));
    EXPECT_FALSE(Bundle::at(root.path()).isPackageManaged());
    EXPECT_FALSE(Bundle::at("/usr/lib/no-such-orthova").isPackageManaged());
    EXPECT_FALSE(Bundle::main().isPackageManaged());
}

TEST(Bundle, MainReadsTheInformationBuiltIntoTheProgram) {
    const Bundle &main = Bundle::main();
    EXPECT_EQ(main.bundleIdentifier(), QStringLiteral("com.orthova.desktop"));
    EXPECT_EQ(appBundleIdentifier(), "com.orthova.desktop");
    EXPECT_EQ(main.bundleName(), "Orthova for Desktop");
    EXPECT_NO_THROW(SemanticVersion{main.versionString()});
    EXPECT_GT(main.buildNumber(), 0);
    EXPECT_EQ(main.bundlePath(), QCoreApplication::applicationDirPath());
}

}  // namespace
