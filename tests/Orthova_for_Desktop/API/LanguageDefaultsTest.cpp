#include "Orthova_for_Desktop/API/LanguageDefaults.h"

#include "Orthova_for_Desktop/Seams/CrashReporter.h"
#include "Platform/UserDefaults/UserDefaults.h"
#include "support/RunTask.h"
#include "support/ScriptedServer.h"
#include "support/TemporarySettings.h"

#include <gtest/gtest.h>

using namespace Orthova;
using namespace Platform;
using TestSupport::ScriptedServer;

namespace {

// Error reports read the shared suite; it is opened in the run's settings folder before any test
// points the settings folder elsewhere.
class SharedSuiteForRun : public testing::Environment {
public:
    void SetUp() override { AppGroupDefaults::shared(); }
};
const testing::Environment *const sharedSuite = testing::AddGlobalTestEnvironment(new SharedSuiteForRun);

const std::string geoIpPath = "/webextension/init";
const QString motherTongueKey = QStringLiteral("motherTongue");

}  // namespace

class LanguageDefaults : public TemporarySettings<> {
protected:
    LanguageDefaults() : TemporarySettings(QStringLiteral("LanguageDefaultsTest")) {}

    void answerGeoIp(std::string body) { server.script(geoIpPath, {{200, {}, std::move(body)}}); }

    // Runs the bootstrap and waits for its task to store the list.
    void setup(const char *locale, const QUrl &webHost) {
        setupLanguageDefaults(QLocale(QString::fromLatin1(locale)), *store, webHost);
        ASSERT_TRUE(TestSupport::waitUntil([&] { return !store->preferredLanguages().isEmpty(); }));
    }
    void setup(const char *locale) { setup(locale, server.baseURL()); }

    QStringList preferred() const {
        QStringList codes;
        for (const PreferredUserLanguage &language : store->preferredLanguages())
            codes.append(language.rawValue());
        return codes;
    }
    std::optional<QString> motherTongue() const { return store->defaults().stringForKey(motherTongueKey); }

    ScriptedServer server;
    std::shared_ptr<InMemoryCrashReporter> reporter = std::make_shared<InMemoryCrashReporter>();
    ScopedService<CrashReporter> installReporter{CrashReporter::slot(), reporter};
};

TEST_F(LanguageDefaults, SwissGermanLocaleWithGeoIpLanguages) {
    answerGeoIp(R"({"geoIpLanguages":["de","fr","it"],"geoIpCountry":"CH"})");
    setup("de_CH");
    EXPECT_EQ(motherTongue(), QStringLiteral("de"));
    EXPECT_EQ(preferred(), QStringList({"en", "de", "fr", "it"}));
    EXPECT_EQ(server.count(geoIpPath), 1);
    EXPECT_TRUE(reporter->captures().empty());
}

TEST_F(LanguageDefaults, ItalianLocaleLeavesTheMotherTongueUnset) {
    answerGeoIp(R"({"geoIpLanguages":["it","en","pt-BR","it","xx"]})");
    setup("it_IT");
    EXPECT_EQ(motherTongue(), std::nullopt);
    EXPECT_EQ(preferred(), QStringList({"en", "it"}));
}

TEST_F(LanguageDefaults, AStoredMotherTongueIsKeptUnlessUnusable) {
    struct Case {
        QVariant stored;
        const char *locale;
        std::optional<QString> expected;
    };
    const Case cases[] = {
        {"es", "en_US", "es"},      {"none", "en_US", "en"}, {"none", "it_IT", "none"},
        {"klingon", "fr_FR", "fr"}, {42, "de_DE", "de"},     {QVariant(), "C", std::nullopt},
    };
    // A stored list keeps the bootstrap to its first step.
    store->setPreferredLanguages({PreferredUserLanguage::es});
    for (const Case &example : cases) {
        SCOPED_TRACE(example.locale);
        store->defaults().setObject(motherTongueKey, example.stored);
        setupLanguageDefaults(QLocale(QString::fromLatin1(example.locale)), *store, server.baseURL());
        EXPECT_EQ(motherTongue(), example.expected);
    }
    EXPECT_EQ(server.count(geoIpPath), 0);
    EXPECT_EQ(preferred(), QStringList({"es"}));
}

TEST_F(LanguageDefaults, GeoIpFailureKeepsEnglishAndTheLocaleAndIsReportedOnce) {
    ScriptedServer::Reply notFound{404, {}, "<html>not found</html>"};
    server.script(geoIpPath, {notFound});
    setup("de_CH");
    EXPECT_EQ(preferred(), QStringList({"en", "de"}));
    ASSERT_EQ(reporter->captures().size(), 1u);
    const CrashReportContext error = reporter->captures()[0].scope.contexts().value("Error");
    EXPECT_EQ(error.value("Summary"), QStringLiteral("Failed to get or decode API response"));
    EXPECT_TRUE(error.value("Location").contains(QStringLiteral("API.cpp:"))) << error.value("Location").toStdString();
    EXPECT_TRUE(error.value("Location").endsWith(QStringLiteral(" getGeoIpInfo()")));
}

TEST_F(LanguageDefaults, NoConnectionIsReportedOnceToo) {
    QUrl closed;
    {
        ScriptedServer gone;
        closed = gone.baseURL();
    }
    setup("fr_FR", closed);
    EXPECT_EQ(motherTongue(), QStringLiteral("fr"));
    EXPECT_EQ(preferred(), QStringList({"en", "fr"}));
    EXPECT_EQ(reporter->captures().size(), 1u);
}
