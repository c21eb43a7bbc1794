#include "Platform/Configuration/ServiceAddress.h"
#include "TNNetworking/HTTPNetworking.h"
#include "support/ChildProcess.h"
#include "support/LogCapture.h"
#include "support/TemporaryXdgHome.h"

#include <QDir>
#include <QFileInfo>
#include <QTextStream>

#include <gtest/gtest.h>

using namespace TNNetworking;
using namespace Platform;

namespace {
const QString fallback = QStringLiteral("http://localhost:8081/");

Configuration configurationWith(const QString &key, const QString &value) {
    QProcessEnvironment environment;
    environment.insert(QStringLiteral("ORTHOVA_") + key.toUpper(), value);
    return Configuration::fromSources({}, environment);
}

// Run in a child process, whose environment names the addresses: the shared clients read
// configuration once per process.
int checkSharedClients(const QStringList &) {
    QTextStream errors(stderr);
    int failures = 0;
    const auto expect = [&](bool holds, const QString &what) {
        if (!holds) {
            errors << "not so: " << what << '\n';
            ++failures;
        }
    };
    expect(HTTPNetworking::sharedAPI().baseURL() == QUrl(fallback), QStringLiteral("refused api_url falls back"));
    expect(HTTPNetworking::sharedCorrin().baseURL() == QUrl(QStringLiteral("https://web.example/")),
           QStringLiteral("web_url is used"));
    expect(HTTPNetworking::sharedCorrinDevelopment().baseURL() == QUrl(fallback),
           QStringLiteral("unset ai_dev_url is the local back end"));
    expect(HTTPNetworking::sharedAPI().defaultTTL() == CacheTimeToLive::zero, QStringLiteral("default lifetime 0"));
    const QString caches = qEnvironmentVariable("XDG_CACHE_HOME") + QStringLiteral("/Orthova/");
    for (const char *name : {"TNAPICache", "CorrinAPICache", "CorrinExperimentAPICache"})
        expect(QFileInfo(caches + QLatin1String(name)).isDir(), QStringLiteral("cache folder ") + QLatin1String(name));
    return failures;
}

const bool registered = TestSupport::registerChildMode(QStringLiteral("shared-clients"), &checkSharedClients);
}  // namespace

TEST(HTTPNetworkingServiceAddress, HTTPSAndLoopbackHTTPAreAccepted) {
    for (const char *address : {"https://api.example.com/", "https://10.0.0.1:8443/v2/", "http://localhost:8081/",
                                "http://LOCALHOST/", "http://127.0.0.1:9/", "http://127.1.2.3/", "http://[::1]:8081/"})
        EXPECT_TRUE(ServiceAddress::check(QStringLiteral("api_url"), QString::fromLatin1(address))) << address;
}

TEST(HTTPNetworkingServiceAddress, OtherAddressesAreRefusedNamingTheKey) {
    for (const char *address : {"http://api.example.com/", "http://localhost.example.com/", "http://10.0.0.1/",
                                "ftp://localhost/", "file:///tmp/", "not a url", ""}) {
        const Result<void> accepted = ServiceAddress::check(QStringLiteral("web_url"), QString::fromLatin1(address));
        ASSERT_FALSE(accepted) << address;
        const QString &why = accepted.error().description();
        EXPECT_TRUE(why.contains(QStringLiteral("\"web_url\""))) << why.toStdString();
    }
}

TEST(HTTPNetworkingServiceAddress, ResolveUsesTheConfiguredAddressOrTheFallback) {
    LogCapture log{{.subsystem = QStringLiteral("Configuration"), .category = QStringLiteral("ServiceAddress")}};
    EXPECT_EQ(ServiceAddress::resolve(configurationWith(QStringLiteral("api_url"), QStringLiteral("https://h/")),
                                      QStringLiteral("api_url"), fallback),
              QUrl(QStringLiteral("https://h/")));
    EXPECT_EQ(ServiceAddress::resolve(Configuration::fromSources({}, {}), QStringLiteral("api_url"), fallback),
              QUrl(fallback));
    EXPECT_TRUE(log.records().empty());

    EXPECT_EQ(ServiceAddress::resolve(configurationWith(QStringLiteral("api_url"), QStringLiteral("http://h/")),
                                      QStringLiteral("api_url"), fallback),
              QUrl(fallback));
    ASSERT_EQ(log.records().size(), 1);
    EXPECT_EQ(log.records()[0].level, LogLevel::Error);
    EXPECT_TRUE(log.records()[0].message.contains(QStringLiteral("\"api_url\"")));
}

TEST(HTTPNetworkingServiceAddress, SharedClientsTakeTheirAddressesAndCacheFolders) {
    TemporaryXdgHome home{"XDG_CACHE_HOME"};
    const QStringList keys{QStringLiteral("ORTHOVA_API_URL"), QStringLiteral("ORTHOVA_WEB_URL"),
                           QStringLiteral("ORTHOVA_AI_DEV_URL")};
    QProcessEnvironment saved = QProcessEnvironment::systemEnvironment();
    qputenv("ORTHOVA_API_URL", "http://api.example.com/");
    qputenv("ORTHOVA_WEB_URL", "https://web.example/");
    qunsetenv("ORTHOVA_AI_DEV_URL");

    const int failures = TestSupport::runChild(QStringLiteral("shared-clients"));

    for (const QString &key : keys) {
        if (saved.contains(key))
            qputenv(key.toLatin1(), saved.value(key).toUtf8());
        else
            qunsetenv(key.toLatin1());
    }
    EXPECT_TRUE(registered);
    EXPECT_EQ(failures, 0);
}
