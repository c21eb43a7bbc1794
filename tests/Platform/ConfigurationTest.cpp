#include "Platform/Configuration/Configuration.h"
#include "Platform/Json/Json.h"

#include "support/ChildProcess.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <cstdio>

using namespace Platform;

namespace {

const QString absent = QStringLiteral("<absent>");

// Arguments: key, expected value of the process-wide configuration (or "<absent>").
const bool registeredReadShared = TestSupport::registerChildMode("read-shared", [](const QStringList &arguments) {
    const QString found = Configuration::shared()->value(arguments.value(0), absent);
    if (found != arguments.value(1)) {
        std::fprintf(stderr, "read %s\n", qPrintable(found));
        return 1;
    }
    return 0;
});

TEST(ConfigurationTest, EnvironmentOverridesTheFile) {
    const nlohmann::json file{{"api_base_url", "http://file.example/"}, {"analytics_key", "from-file"}, {"port", 8081}};
    QProcessEnvironment environment;
    environment.insert(QStringLiteral("ORTHOVA_API_BASE_URL"), QStringLiteral("http://env.example/"));
    environment.insert(QStringLiteral("ORTHOVA_CRASH_KEY"), QStringLiteral("from-env"));
    const Configuration configuration = Configuration::fromSources(file, environment);

    const QList<std::pair<QString, std::optional<QString>>> cases{
        {QStringLiteral("api_base_url"), QStringLiteral("http://env.example/")},
        {QStringLiteral("analytics_key"), QStringLiteral("from-file")},
        {QStringLiteral("crash_key"), QStringLiteral("from-env")},
        {QStringLiteral("port"), std::nullopt},  // only texts are values
        {QStringLiteral("missing"), std::nullopt},
    };
    for (const auto &[key, expected] : cases) {
        SCOPED_TRACE(key.toStdString());
        EXPECT_EQ(configuration.value(key), expected);
    }
    EXPECT_EQ(configuration.value(QStringLiteral("missing"), QStringLiteral("fallback")), QStringLiteral("fallback"));
    EXPECT_EQ(configuration.value(QStringLiteral("analytics_key"), QStringLiteral("fallback")),
              QStringLiteral("from-file"));
}

TEST(ConfigurationTest, SessionVariablesComeFromTheEnvironmentOnly) {
    // A file cannot pose as the session.
    const nlohmann::json file{{"DISPLAY", ":9"}, {"XDG_SESSION_TYPE", "x11"}, {"QT_NO_GLIB", "1"}};
    EXPECT_EQ(Configuration::fromSources(file, {}).displayName(), QString());
    EXPECT_EQ(Configuration::fromSources(file, {}).sessionType(), QString());
    EXPECT_FALSE(Configuration::fromSources(file, {}).disablesGlibEventLoop());

    QProcessEnvironment environment;
    environment.insert(QStringLiteral("DISPLAY"), QStringLiteral(":0.1"));
    environment.insert(QStringLiteral("XDG_SESSION_TYPE"), QStringLiteral("wayland"));
    environment.insert(QStringLiteral("QT_NO_GLIB"), QString());  // set, though empty
    environment.insert(QStringLiteral("WAYLAND_DISPLAY"), QStringLiteral("wayland-1"));
    environment.insert(QStringLiteral("SWAYSOCK"), QStringLiteral("/run/user/1000/sway-ipc.sock"));
    const Configuration configuration = Configuration::fromSources(file, environment);
    EXPECT_EQ(configuration.displayName(), QStringLiteral(":0.1"));
    EXPECT_EQ(configuration.sessionType(), QStringLiteral("wayland"));
    EXPECT_EQ(configuration.waylandDisplay(), QStringLiteral("wayland-1"));
    EXPECT_EQ(configuration.swaySocket(), QStringLiteral("/run/user/1000/sway-ipc.sock"));
    EXPECT_EQ(configuration.hyprlandInstance(), QString());
    EXPECT_TRUE(configuration.disablesGlibEventLoop());
}

// The process-wide configuration is read once, so each case runs in its own process.
TEST(ConfigurationTest, SharedReadsTheConfigFolder) {
    struct Case {
        const char *name;
        std::optional<QByteArray> file;
        QByteArray environment;
        QString expected;
    };
    const QList<Case> cases{
        {"file", R"({"api_base_url": "http://file.example/"})", {}, QStringLiteral("http://file.example/")},
        {"override", R"({"api_base_url": "http://file.example/"})", "http://env.example/",
         QStringLiteral("http://env.example/")},
        {"no file", std::nullopt, {}, absent},
        {"corrupt file", R"({"api_base_url": )", {}, absent},
        {"not an object", R"(["http://file.example/"])", {}, absent},
    };
    for (const Case &testCase : cases) {
        SCOPED_TRACE(testCase.name);
        QTemporaryDir home;
        ASSERT_TRUE(home.isValid());
        qputenv("XDG_CONFIG_HOME", QFile::encodeName(home.path()));
        if (testCase.file) {
            ASSERT_TRUE(QDir().mkpath(QFileInfo(Configuration::filePath()).absolutePath()));
            QFile file(Configuration::filePath());
            ASSERT_TRUE(file.open(QIODevice::WriteOnly));
            file.write(*testCase.file);
        }
        if (testCase.environment.isEmpty()) {
            qunsetenv("ORTHOVA_API_BASE_URL");
        } else {
            qputenv("ORTHOVA_API_BASE_URL", testCase.environment);
        }
        EXPECT_EQ(
            TestSupport::runChild(QStringLiteral("read-shared"), {QStringLiteral("api_base_url"), testCase.expected}),
            0);
        qunsetenv("ORTHOVA_API_BASE_URL");
    }
}

}  // namespace
