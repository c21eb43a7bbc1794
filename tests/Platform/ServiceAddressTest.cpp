#include "Platform/Configuration/ServiceAddress.h"
#include "support/LogCapture.h"

#include <nlohmann/json.hpp>

#include <gtest/gtest.h>

using namespace Platform;

namespace {

QProcessEnvironment environmentWith(const char *name, const char *value) {
    QProcessEnvironment environment;
    environment.insert(QString::fromLatin1(name), QString::fromLatin1(value));
    return environment;
}

// Every service key with the path its default adds to LocalBackend's address.
const std::pair<const char *, const char *> serviceKeys[] = {
    {"api_url", "/"}, {"web_url", "/"}, {"web_qa_url", "/"}, {"ai_dev_url", "/"}, {"api_base_url", "/v2/"},
};

}  // namespace

TEST(ServiceAddress, EveryServiceDerivesFromTheLocalBackendKey) {
    const Configuration fromFile = Configuration::fromSources({{"local_backend_url", "http://127.0.0.1:9123"}}, {});
    const Configuration fromEnvironment =
        Configuration::fromSources({}, environmentWith("ORTHOVA_LOCAL_BACKEND_URL", "http://127.0.0.1:9123/"));
    const Configuration unset = Configuration::fromSources({}, {});
    for (const auto &[key, path] : serviceKeys) {
        const QString expected = QStringLiteral("http://127.0.0.1:9123") + QLatin1String(path);
        for (const Configuration *configuration : {&fromFile, &fromEnvironment})
            EXPECT_EQ(ServiceAddress::service(*configuration, QLatin1String(key), QLatin1String(path)), QUrl(expected))
                << key;
        EXPECT_EQ(ServiceAddress::service(unset, QLatin1String(key), QLatin1String(path)),
                  QUrl(QStringLiteral("http://localhost:8081") + QLatin1String(path)))
            << key;
    }
}

TEST(ServiceAddress, ASetServiceKeyWins) {
    const Configuration configuration = Configuration::fromSources(
        {{"local_backend_url", "http://127.0.0.1:9123"}, {"web_url", "https://web.example/"}}, {});
    EXPECT_EQ(ServiceAddress::service(configuration, QStringLiteral("web_url"), QStringLiteral("/")),
              QUrl(QStringLiteral("https://web.example/")));
    EXPECT_EQ(ServiceAddress::service(configuration, QStringLiteral("api_url"), QStringLiteral("/")),
              QUrl(QStringLiteral("http://127.0.0.1:9123/")));
}

TEST(ServiceAddress, ARefusedLocalBackendAddressGivesTheDefaultWithOneLogLine) {
    LogCapture log{{.subsystem = QStringLiteral("Configuration"), .category = QStringLiteral("ServiceAddress")}};
    const Configuration configuration =
        Configuration::fromSources({}, environmentWith("ORTHOVA_LOCAL_BACKEND_URL", "http://backend.example.com/"));
    EXPECT_EQ(ServiceAddress::localBackendAddress(configuration, QStringLiteral("/v2/")),
              QStringLiteral("http://localhost:8081/v2/"));
    ASSERT_EQ(log.records().size(), 1);
    EXPECT_TRUE(log.records()[0].message.contains(QStringLiteral("\"local_backend_url\"")));
}

TEST(ServiceAddress, OnlyALoopbackHostIsTheLocalBackend) {
    const struct {
        const char *address;
        bool isLocal;
    } cases[] = {
        {"http://127.0.0.1:8081/v2/", true},
        {"http://localhost:8081/v2/", true},
        {"http://LOCALHOST/", true},
        {"http://[::1]:8081/", true},
        {"https://api.example.org/v2/", false},
        {"http://localhost.example.org/", false},
        {"http://128.0.0.1/", false},
        {"", false},
    };
    for (const auto &testCase : cases) {
        SCOPED_TRACE(testCase.address);
        EXPECT_EQ(ServiceAddress::isLocalBackend(QUrl(QString::fromLatin1(testCase.address))), testCase.isLocal);
    }
}
