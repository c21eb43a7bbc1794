#include "TrackerFixture.h"

#include "Orthova_for_Desktop/Seams/AccountController.h"
#include "Orthova_for_Desktop/Seams/BrowserExtensionDetector.h"
#include "Orthova_for_Desktop/Seams/UserAccountStore.h"
#include "Platform/Tasks/Sleep.h"
#include "Platform/Tasks/VirtualTaskClock.h"

using namespace Orthova;
using namespace Platform;
using TestSupport::runToCompletion;

namespace {

class ChromeDetector : public BrowserExtensionDetector {
public:
    QCoro::Task<std::optional<QString>> defaultBrowserIdentifier() override {
        ++browserAsked;
        co_return QStringLiteral("com.google.Chrome");
    }
    QCoro::Task<bool> isExtensionInstalled(QString) override {
        ++asked;
        co_return true;
    }
    int asked = 0;
    int browserAsked = 0;
};

// Names its browser only after two seconds on the task clock.
class SlowDesktopDetector : public BrowserExtensionDetector {
public:
    QCoro::Task<std::optional<QString>> defaultBrowserIdentifier() override {
        co_await sleepFor(std::chrono::seconds(2));
        co_return QStringLiteral("com.google.Chrome");
    }
    QCoro::Task<bool> isExtensionInstalled(QString) override { co_return false; }
};

using UserProperties = TrackerFixture;

TEST_F(UserProperties, ComeInTheirOrderWithTheirDefaults) {
    for (const char *key : {"languageVariantEnglish", "languageVariantGerman", "languageVariantPortuguese",
                            "languageVariantCatalan", "motherTongue"})
        settings().removeObject(QString::fromLatin1(key));
    const auto tracker = makeTracker();
    tracker->configureAmplitude();
    const std::vector<nlohmann::json> identifies = sent(*tracker, "identify");
    ASSERT_EQ(identifies.size(), 1u);
    const nlohmann::json set = identifies[0]["set"];
    std::vector<std::string> keys;
    const std::string body = server.requests().back().body;
    for (const auto &[key, value] : set.items())
        keys.push_back(key);
    std::sort(keys.begin(), keys.end(), [&](const std::string &a, const std::string &b) {
        return body.find('"' + a + '"') < body.find('"' + b + '"');
    });
    EXPECT_EQ(keys, (std::vector<std::string>{"platform_type",
                                              "is_picky_mode_on",
                                              "is_paraphrasing_on",
                                              "is_ai_cursor_enabled",
                                              "preferred_langs",
                                              "mother_tongue",
                                              "lang_var_en",
                                              "lang_var_de",
                                              "lang_var_pt",
                                              "lang_var_ca",
                                              "open_on_system_start",
                                              "show_launch_window",
                                              "force_preferred_langs",
                                              "default_browser",
                                              "version_macos_app",
                                              "allowed_apps",
                                              "installed_apps",
                                              "is_logged_in",
                                              "is_premium",
                                              "accepted_terms_2024_11_19",
                                              "accepted_terms_2025_10_07",
                                              "editor_shortcut",
                                              "apple_intelligence_status"}));
    EXPECT_EQ(set["platform_type"], "macos-app");
    EXPECT_EQ(set["mother_tongue"], "none");
    EXPECT_EQ(set["lang_var_en"], "en-US");
    EXPECT_EQ(set["lang_var_de"], "de-DE");
    EXPECT_EQ(set["lang_var_pt"], "pt-BR");
    EXPECT_EQ(set["lang_var_ca"], "ca-ES");
    EXPECT_EQ(set["is_paraphrasing_on"], set["is_ai_cursor_enabled"]);
    EXPECT_TRUE(set["default_browser"].is_null());
    EXPECT_EQ(set["version_macos_app"], "3.0");
    EXPECT_EQ(set["apple_intelligence_status"], "notEligible");
    EXPECT_FALSE(set.contains("is_browser_extension_installed"));
}

TEST_F(UserProperties, TheBrowserExtensionAnswerIsSentOnceKnown) {
    const auto detector = std::make_shared<ChromeDetector>();
    const ScopedService<BrowserExtensionDetector> installDetector(BrowserExtensionDetector::slot(), detector);
    const auto tracker = makeTracker();
    tracker->configureAmplitude();
    ASSERT_TRUE(TestSupport::waitUntil([&] { return sent(*tracker, "identify").size() == 2; }));
    const std::vector<nlohmann::json> identifies = sent(*tracker, "identify");
    EXPECT_FALSE(identifies[0]["set"].contains("is_browser_extension_installed"));
    EXPECT_EQ(identifies[1]["set"]["is_browser_extension_installed"], true);
    EXPECT_EQ(identifies[1]["set"]["default_browser"], "com.google.Chrome");
    // The check that the second report starts finds the same answer, so the chain ends.
    ASSERT_TRUE(TestSupport::waitUntil([&] { return detector->asked == 2; }));
    EXPECT_EQ(sent(*tracker, "identify").size(), 2u);
    // Each report asks the desktop once; its extension check takes the same answer.
    EXPECT_EQ(detector->browserAsked, 2);
}

TEST_F(UserProperties, ASlowDesktopHoldsBackOnlyTheIdentify) {
    const auto clock = std::make_shared<VirtualTaskClock>();
    const ScopedService<TaskClock> installClock(TaskClock::slot(), clock);
    const ScopedService<BrowserExtensionDetector> installDetector(BrowserExtensionDetector::slot(),
                                                                  std::make_shared<SlowDesktopDetector>());
    const ScopedService<UserAccountStore> installStore(UserAccountStore::slot(), std::make_shared<SignedInStore>());
    const auto tracker = makeTracker();
    tracker->configureAmplitude();
    EXPECT_EQ(tracker->client()->userId(), "42");
    EXPECT_TRUE(sent(*tracker, "identify").empty());
    clock->advance(std::chrono::seconds(2));
    ASSERT_TRUE(TestSupport::waitUntil([&] { return sent(*tracker, "identify").size() == 1; }));
    EXPECT_EQ(sent(*tracker, "identify")[0]["set"]["default_browser"], "com.google.Chrome");
}

TEST_F(UserProperties, TheSignedInUserIdReachesBothBackEnds) {
    const auto store = std::make_shared<SignedInStore>();
    const ScopedService<UserAccountStore> installStore(UserAccountStore::slot(), store);
    const auto tracker = makeTracker();
    tracker->configureAmplitude();
    tracker->configureSentry();
    EXPECT_EQ(tracker->client()->userId(), "42");
    EXPECT_EQ(crashReporter->user(), "42");

    store->id.reset();
    tracker->updateUserProperties();
    EXPECT_EQ(tracker->client()->userId(), std::nullopt);
    EXPECT_EQ(crashReporter->user(), std::nullopt);
}

TEST_F(UserProperties, WithoutAClientOnlyTheCrashReporterHearsOfTheUser) {
    const ScopedService<UserAccountStore> installStore(UserAccountStore::slot(), std::make_shared<SignedInStore>());
    LogCapture log({.category = "Tracker"});
    const auto tracker = makeTracker();
    tracker->updateUserProperties();
    EXPECT_TRUE(log.lines().contains("updateUserProperties() > amplitude is nil"));
    EXPECT_EQ(crashReporter->user(), "42");
}

TEST_F(UserProperties, TheLanguageModelIsAskedOnlyFromVersion26) {
    struct Case {
        bool is26;
        Platform::SystemLanguageModel::Availability availability;
        const char *status;
    };
    using Reason = Platform::SystemLanguageModel::UnavailableReason;
    for (const Case &check :
         {Case{false, {true, {}}, "notEligible"}, Case{true, {true, {}}, "available"},
          Case{true, {false, Reason::deviceNotEligible}, "notEligible"},
          Case{true, {false, Reason::appleIntelligenceNotEnabled}, "notEnabled"},
          Case{true, {false, Reason::modelNotReady}, "notReady"}, Case{true, {false, Reason::other}, "unavailable"}}) {
        AnalyticsTracker::Environment environment = this->environment();
        environment.isMacOS26OrLater = [&] { return check.is26; };
        environment.languageModelAvailability = [&] { return check.availability; };
        EXPECT_EQ(AnalyticsTracker(environment).appleIntelligenceStatus(), check.status);
    }
    EXPECT_FALSE(Platform::SystemLanguageModel::defaultModel().availability().isAvailable);
}

}  // namespace
