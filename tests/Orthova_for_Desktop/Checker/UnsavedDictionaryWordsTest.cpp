// An added word the checking service could not store: the user is told once, and the word is
// kept with the settings and sent again by the first field after a start until the service
// stores it.
#include "JavascriptRuntime/URLSessionHTTPClient.h"
#include "OVCore/OVCoreTestSupport.h"
#include "Orthova_for_Desktop/Checker/EngineTextFieldRegistry.h"
#include "Orthova_for_Desktop/Checker/UnsavedDictionaryWords.h"
#include "Orthova_for_Desktop/Seams/Alerts.h"
#include "support/RunTask.h"
#include "support/ScriptedServer.h"
#include "support/TemporarySettings.h"

#include <QCoreApplication>
#include <QFileInfo>

using namespace Orthova;
using Outcome = OVCore::OVCoreEnvironment::DictionaryWordOutcome;

namespace {

class NotSavedAlerts final : public Alerts {
public:
    void showLoginRequired(LoginRequiredReason) override {}
    void showLoginError() override {}
    void showCannotStartApplication(const QString &) override {}
    void showDictionaryWordNotSaved(const QString &word) override { words.append(word); }
    QStringList words;
};

class UnsavedDictionaryWordsTest : public TemporarySettings<> {
protected:
    UnsavedDictionaryWordsTest() : TemporarySettings(QStringLiteral("UnsavedDictionaryWordsTest")) {}
    void SetUp() override {
        TemporarySettings::SetUp();
        m_scopedDefaults.emplace(AppGroupDefaults::slot(), store);
    }
    void TearDown() override {
        stop();
        m_scopedDefaults.reset();
    }
    // The program's engine as after a start: nothing of the last one's memory.
    void start() {
        stop();
        onActor([&] {
            environment = std::make_shared<OVCore::OVCoreEnvironment>(JavascriptRuntime::URLSessionHTTPClient::shared(),
                                                                      false, OVCore::OVCoreEnvironment::bundleFolder());
            registry = std::make_unique<EngineTextFieldRegistry>(environment);
        });
    }
    void stop() {
        onActor([&] {
            registry.reset();
            environment.reset();
        });
    }
    void makeField() {
        OVCore::TextFieldConfig config = testConfig(QStringLiteral("a"));
        config.apiServerUrl = server.baseURL().toString() + "v2/";
        config.user = OVCore::TextFieldConfig::User{QStringLiteral("ann@example.com"), QStringLiteral("token-1")};
        onActor([&]() -> QCoro::Task<std::shared_ptr<OVCore::TextField>> {
            co_return co_await registry->textField(config);
        });
    }
    QStringList kept() { return UnsavedDictionaryWords(store->defaults()).words(QStringLiteral("ann@example.com")); }
    // Lets the alert's turn of the main loop come.
    bool waitFor(const std::function<bool()> &condition) {
        return TestSupport::waitUntil([&] {
            QCoreApplication::processEvents();
            return condition();
        });
    }

    TestSupport::ScriptedServer server;
    std::shared_ptr<NotSavedAlerts> alerts = std::make_shared<NotSavedAlerts>();
    Platform::ScopedService<Alerts> scopedAlerts{Alerts::slot(), alerts};
    std::shared_ptr<OVCore::OVCoreEnvironment> environment;
    std::unique_ptr<EngineTextFieldRegistry> registry;

private:
    std::optional<Platform::ScopedService<AppGroupDefaults>> m_scopedDefaults;
};

TEST_F(UnsavedDictionaryWordsTest, AWordTheServiceCouldNotStoreIsToldOnceAndSentAgainAfterAStart) {
    server.script("/v2/words/add", {{503, {}, R"({"error":{"reason":"DictionaryNotStored","message":"full"}})"}});
    start();
    makeField();
    onActor([&] { return (registry->addToDictionary(QStringLiteral("tset"), QStringLiteral("a")), 0); });
    ASSERT_TRUE(waitFor([&] { return !alerts->words.isEmpty(); }));
    EXPECT_EQ(alerts->words, QStringList{"tset"});
    EXPECT_EQ(kept(), QStringList{"tset"});
    EXPECT_EQ(QFileInfo(store->defaults().filePath()).permissions() & 0x0077, QFileDevice::Permissions());

    // Still failing after a start: sent again, kept, and not told again.
    start();
    makeField();
    ASSERT_TRUE(waitFor([&] { return server.count("/v2/words/add") == 2; }));
    makeField();
    onActor([] { return 0; });
    EXPECT_EQ(server.count("/v2/words/add"), 2);
    EXPECT_EQ(alerts->words.size(), 1);
    EXPECT_EQ(kept(), QStringList{"tset"});

    // Stored at last: gone from the list.
    server.script("/v2/words/add", {{200, {}, R"({"added":true})"}});
    start();
    makeField();
    ASSERT_TRUE(waitFor([&] { return kept().isEmpty(); }));
    EXPECT_EQ(server.count("/v2/words/add"), 3);
    EXPECT_EQ(alerts->words.size(), 1);
}

// The list keeps each user's words apart, once each, and drops a refused word.
TEST_F(UnsavedDictionaryWordsTest, TheListKeepsEachUsersWordsOnceUntilStoredOrRefused) {
    UnsavedDictionaryWords unsaved(store->defaults());
    EXPECT_TRUE(unsaved.settled(QStringLiteral("ann"), QStringLiteral("tset"), Outcome::notStored));
    EXPECT_FALSE(unsaved.settled(QStringLiteral("ann"), QStringLiteral("tset"), Outcome::notStored));
    EXPECT_TRUE(unsaved.settled(QStringLiteral("bob"), QStringLiteral("tset"), Outcome::notStored));
    EXPECT_TRUE(unsaved.settled(QStringLiteral("ann"), QStringLiteral("zorp"), Outcome::notStored));
    EXPECT_EQ(unsaved.words(QStringLiteral("ann")), QStringList({"tset", "zorp"}));
    EXPECT_FALSE(unsaved.settled(QStringLiteral("ann"), QStringLiteral("tset"), Outcome::stored));
    EXPECT_FALSE(unsaved.settled(QStringLiteral("ann"), QStringLiteral("zorp"), Outcome::refused));
    EXPECT_TRUE(unsaved.words(QStringLiteral("ann")).isEmpty());
    EXPECT_EQ(unsaved.words(QStringLiteral("bob")), QStringList{"tset"});
}

}  // namespace
