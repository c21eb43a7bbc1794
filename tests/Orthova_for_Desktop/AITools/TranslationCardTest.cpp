#include "Orthova_for_Desktop/AITools/CoreToolsTranslationCardView.h"
#include "Orthova_for_Desktop/AITools/ToolCardContentView.h"
#include "Orthova_for_Desktop/AITools/TranslationCardState.h"
#include "Orthova_for_Desktop/AppGroup/AppGroupDefaults.h"
#include "Orthova_for_Desktop/Assets/Appearance.h"
#include "Orthova_for_Desktop/CheckerOutcomeSetup.h"
#include "Orthova_for_Desktop/Seams/AXMonitor.h"
#include "Orthova_for_Desktop/Seams/AccountController.h"
#include "Orthova_for_Desktop/Seams/Checker.h"
#include "Orthova_for_Desktop/Seams/LanguageDetector.h"
#include "Orthova_for_Desktop/Seams/ProposalCardState.h"
#include "Platform/ServiceSlots/ServiceSlot.h"
#include "Platform/Tasks/VirtualTaskClock.h"
#include "Platform/UserDefaults/UserDefaults.h"

#include "../SilentTracker.h"
#include "../TextAreaTree.h"
#include "LocalBackend/LocalBackendTestSupport.h"
#include "support/LogCapture.h"
#include "support/QStringPrinting.h"
#include "support/ScriptedServer.h"
#include "support/ViewRender.h"
#include "support/WaitFor.h"

#include <QCoreApplication>
#include <QMenu>

#include <gtest/gtest.h>

#include <memory>
#include <vector>

using namespace Orthova;
using Platform::ScopedService;
using Kind = CoreToolStatus::Kind;
using L = TranslationLanguage;

namespace {

const std::string translationCardPath = "/api/utils/translate";

std::string translationCardAnswer(const std::string &text, const std::string &translation) {
    return R"({"data":{"translatedSentences":[{"text":")" + text + R"(","translation":")" + translation +
           R"("}],"sourceLang":"x","targetLang":"y"}})";
}

class RecordingTltrTracker final : public SilentTracker {
public:
    QList<QVariantMap> changes;
    void trackAmplitudeEvent(TrackerEvent event, std::optional<TrackerContext>, bool, EventType, std::optional<QString>,
                             QVariant, QVariantMap properties) override {
        if (event == TrackerEvent::tltr_interaction &&
            properties.value(QStringLiteral("action")) == QStringLiteral("changed-destination-language"))
            changes.append(std::move(properties));
    }
};

// A request a test's card leaves in flight can finish during a later test, when its client must
// still be there: each test's client lives to the end of the run.
std::vector<std::shared_ptr<TNNetworking::HTTPNetworking>> translationCardClients;

QStringList translationCardNames(const QList<TranslationLanguage> &languages, int count) {
    QStringList names;
    for (const TranslationLanguage language : languages.mid(0, count))
        names.append(language.rawValue());
    return names;
}

}  // namespace

class TranslationCard : public testing::Test {
protected:
    void SetUp() override {
        Platform::UserDefaults &defaults = AppGroupDefaults::shared()->defaults();
        defaults.removeObject(QString::fromLatin1(TranslationCardState::targetLanguageKey));
        defaults.removeObject(QString::fromLatin1(TranslationCardState::languagesKey));
        TranslationCardState::translationCache().clear();
        monitor->focus.set(AXMonitor::Focus{
            .app = {AppInfo{QStringLiteral("org.example.Writer")}, Platform::RunningApplication::empty()},
            .id = {},
            .textFieldIdentifier = {},
            .element = {},
            .role = {},
            .documentTitle = {},
            .documentElement = {}});
        detector->sourceLanguage.set(LanguageDetector::DetectionResult::detected(SupportedLanguageVariant::de_de));
        select(QStringLiteral("Hallo"));
    }
    void TearDown() override {
        TranslationCardState::translationCache().clear();
        translationCardClients.push_back(client);
    }

    void select(const QString &text, qsizetype length = -1) {
        setParsedTree(*checker, textAreaTreeOf(text, QStringLiteral("org.example.Writer")));
        SentenceRangeList sentences;
        sentences.append(std::make_shared<SentenceRange>(Platform::TextRange{0, length < 0 ? text.size() : length}));
        card->activeProposal.set(ActiveProposal::coreToolsMenu(sentences, std::nullopt));
    }
    static void settle() {
        for (int round = 0; round < 10; ++round) {
            QCoreApplication::sendPostedEvents();
            QCoreApplication::processEvents();
        }
    }
    std::unique_ptr<TranslationCardState> makeState() {
        auto state = std::make_unique<TranslationCardState>(*client);
        statuses.clear();
        state->status.subscribe(state.get(), [this](const CoreToolStatus &status) { statuses.append(status.kind); });
        return state;
    }
    static bool settledOn(TranslationCardState &state, Kind kind) {
        return TestSupport::waitFor([&] { return state.status.value().kind == kind; });
    }
    static void storeArray(const char *key, const QVariantList &values) {
        AppGroupDefaults::shared()->defaults().setObject(QString::fromLatin1(key), values);
    }

    TestSupport::ScriptedServer server;
    std::shared_ptr<TNNetworking::HTTPNetworking> client =
        std::make_shared<TNNetworking::HTTPNetworking>(server.baseURL());
    QList<Kind> statuses;

    std::shared_ptr<Platform::VirtualTaskClock> clock = std::make_shared<Platform::VirtualTaskClock>();
    ScopedService<Platform::TaskClock> installClock{Platform::TaskClock::slot(), clock};
    std::shared_ptr<Checker> checker = Checker::makeStandIn();
    ScopedService<Checker> installChecker{Checker::slot(), checker};
    std::shared_ptr<LanguageDetector> detector = LanguageDetector::makeStandIn();
    ScopedService<LanguageDetector> installDetector{LanguageDetector::slot(), detector};
    std::shared_ptr<ProposalCardState> card = ProposalCardState::makeStandIn();
    ScopedService<ProposalCardState> installCard{ProposalCardState::slot(), card};
    std::shared_ptr<AXMonitor> monitor = AXMonitor::makeStandIn();
    ScopedService<AXMonitor> installMonitor{AXMonitor::slot(), monitor};
    std::shared_ptr<AccountController> account = AccountController::makeStandIn();
    ScopedService<AccountController> installAccount{AccountController::slot(), account};
    std::shared_ptr<RecordingTltrTracker> tracker = std::make_shared<RecordingTltrTracker>();
    ScopedService<Tracker> installTracker{Tracker::slot(), tracker};
};

TEST_F(TranslationCard, NothingStoredShowsEnglishFirstAndWritesBothKeys) {
    server.script(translationCardPath, {{200, {}, translationCardAnswer("Hallo", "Hello")}});
    const auto state = makeState();

    EXPECT_EQ(state->targetLanguage.value(), L::en);
    EXPECT_EQ(translationCardNames(state->supportedLanguages.value(), 4),
              (QStringList{"English", "German", "French", "Spanish"}));
    Platform::UserDefaults &defaults = AppGroupDefaults::shared()->defaults();
    EXPECT_EQ(defaults.stringForKey(QString::fromLatin1(TranslationCardState::targetLanguageKey)), "English");
    const auto order = defaults.arrayForKey(QString::fromLatin1(TranslationCardState::languagesKey));
    ASSERT_TRUE(order);
    EXPECT_EQ(order->size(), qsizetype(TranslationLanguage::caseCount));
    EXPECT_EQ(order->first().toString(), "English");

    ASSERT_TRUE(settledOn(*state, Kind::proposal));
    EXPECT_EQ(state->status.value(), CoreToolStatus::proposal("Hallo", "Hello"));
    EXPECT_FALSE(statuses.contains(Kind::error)) << "no error before the first result";
    const auto body = nlohmann::json::parse(server.requests().front().body);
    EXPECT_EQ(body, nlohmann::json::parse(R"({"sourceLang":"German","targetLang":"English","leftContext":"",
        "rightContext":"","sentences":["Hallo"]})"));
}

TEST_F(TranslationCard, ADropdownChoiceMovesToTheFrontAnInlineOneStays) {
    server.script(translationCardPath, {{200, {}, translationCardAnswer("Hallo", "x")}});
    const auto state = makeState();
    state->targetLanguage.set(L::fr);  // inline: the order stays
    EXPECT_EQ(translationCardNames(state->supportedLanguages.value(), 3), (QStringList{"English", "German", "French"}));
    EXPECT_EQ(AppGroupDefaults::shared()->defaults().stringForKey(
                  QString::fromLatin1(TranslationCardState::targetLanguageKey)),
              "French");
    state->targetLanguage.set(L::it);
    EXPECT_EQ(translationCardNames(state->supportedLanguages.value(), 4),
              (QStringList{"Italian", "English", "German", "French"}));
    const auto order =
        AppGroupDefaults::shared()->defaults().arrayForKey(QString::fromLatin1(TranslationCardState::languagesKey));
    ASSERT_TRUE(order);
    EXPECT_EQ(order->first().toString(), "Italian");
    settle();
}

TEST_F(TranslationCard, StoredSettingsAreReadAndGarbageIgnored) {
    const struct {
        QVariant languages;
        QVariant target;
        QStringList firstThree;
        TranslationLanguage expectedTarget;
    } cases[] = {
        {QVariantList{"Thai", 3, "Klingon", "Urdu", "Thai"}, "Urdu", {"Urdu", "Thai", "German"}, L::ur},
        {QStringLiteral("not an array"), "Klingon", {"English", "German", "French"}, L::en},
        {QVariantList{"Dutch", "Polish", "Czech"}, "Polish", {"Dutch", "Polish", "Czech"}, L::pl},
    };
    server.script(translationCardPath, {{200, {}, translationCardAnswer("Hallo", "x")}});
    for (const auto &testCase : cases) {
        SCOPED_TRACE(testCase.firstThree.join(u',').toStdString());
        Platform::UserDefaults &defaults = AppGroupDefaults::shared()->defaults();
        defaults.setObject(QString::fromLatin1(TranslationCardState::languagesKey), testCase.languages);
        defaults.setObject(QString::fromLatin1(TranslationCardState::targetLanguageKey), testCase.target);
        const auto state = makeState();
        EXPECT_EQ(state->targetLanguage.value(), testCase.expectedTarget);
        EXPECT_EQ(translationCardNames(state->supportedLanguages.value(), 3), testCase.firstThree);
        settle();
    }
}

TEST_F(TranslationCard, ReturningToALanguageUsesTheCacheAndOtherSentencesEmptyIt) {
    server.script(translationCardPath, {{200, {}, translationCardAnswer("Hallo", "one")}});
    AppGroupDefaults::shared()->defaults().setObject(QString::fromLatin1(TranslationCardState::targetLanguageKey),
                                                     "German");
    const auto state = makeState();
    ASSERT_TRUE(settledOn(*state, Kind::proposal));
    state->targetLanguage.set(L::fr);
    ASSERT_TRUE(TestSupport::waitFor([&] { return server.count(translationCardPath) == 2; }));
    ASSERT_TRUE(settledOn(*state, Kind::proposal));
    statuses.clear();
    state->targetLanguage.set(L::de);
    settle();
    ASSERT_TRUE(settledOn(*state, Kind::proposal));
    EXPECT_EQ(server.count(translationCardPath), 2);
    EXPECT_FALSE(statuses.contains(Kind::loading));

    select(QStringLiteral("Hallo"), 4);  // other sentences
    settle();
    ASSERT_TRUE(TestSupport::waitFor([&] { return server.count(translationCardPath) == 3; }));
}

TEST_F(TranslationCard, AnOlderTargetsOutcomeIsDropped) {
    for (const int failing : {0, 1}) {
        SCOPED_TRACE(failing);
        LogCapture cardLog({.category = QStringLiteral("TranslationCardState")});
        LogCapture httpLog({.category = QStringLiteral("HTTP"), .lowest = Platform::LogLevel::Error});
        TranslationCardState::translationCache().clear();
        AppGroupDefaults::shared()->defaults().setObject(QString::fromLatin1(TranslationCardState::targetLanguageKey),
                                                         "French");
        // Both streams deliver on opening: two French loads, held, then Italian.
        const TestSupport::ScriptedServer::Reply french{
            failing ? 500 : 200, {}, translationCardAnswer("Hallo", "french"), std::chrono::seconds(30)};
        // A server of its own: released answers stay released.
        TestSupport::ScriptedServer held;
        held.script(translationCardPath, {french, french, {200, {}, translationCardAnswer("Hallo", "italian")}});
        TNNetworking::HTTPNetworking heldClient(held.baseURL());
        const auto state = std::make_unique<TranslationCardState>(heldClient);
        ASSERT_TRUE(TestSupport::waitFor([&] { return held.count(translationCardPath) == 2; }));
        state->targetLanguage.set(L::it);
        ASSERT_TRUE(settledOn(*state, Kind::proposal));
        held.releaseHeldReplies();
        // Until both held loads have ended: each logs the French answer once (the card its
        // translation, the client a failed exchange).
        const QString marker = failing ? QStringLiteral("french") : QStringLiteral("\nfrench");
        EXPECT_TRUE(
            TestSupport::waitFor([&] { return (failing ? httpLog : cardLog).lines().filter(marker).size() >= 2; }));
        settle();
        EXPECT_EQ(state->status.value(), CoreToolStatus::proposal("Hallo", "italian"));
    }
}

TEST_F(TranslationCard, TheLimitsByLengthAndPlan) {
    const struct {
        qsizetype length;
        bool premium;
        Kind expected;
    } cases[] = {
        {500, false, Kind::proposal},
        {501, false, Kind::freeUserCharactersLimitReached},
        {3000, true, Kind::proposal},
        {3001, true, Kind::premiumCharactersLimitReached},
        {3001, false, Kind::premiumCharactersLimitReached},
    };
    server.script(translationCardPath, {{200, {}, translationCardAnswer("x", "y")}});
    const QString text(3001, u'a');
    for (const auto &testCase : cases) {
        SCOPED_TRACE(testCase.length);
        account->isPremium.set(testCase.premium);
        select(text, testCase.length);
        const auto state = makeState();
        EXPECT_TRUE(settledOn(*state, testCase.expected));
        settle();
    }
}

TEST_F(TranslationCard, LoadFailuresShowTheirStatus) {
    server.script(translationCardPath,
                  {{200, {}, R"({"data":{"translatedSentences":[],"sourceLang":"x","targetLang":"y"}})"}});
    {
        detector->sourceLanguage.set(LanguageDetector::DetectionResult::detected(SupportedLanguageVariant::ca_es));
        const auto state = makeState();
        ASSERT_TRUE(settledOn(*state, Kind::unsupportedLanguage));
        EXPECT_FALSE(state->status.value().language().isEmpty());
    }
    detector->sourceLanguage.set(LanguageDetector::DetectionResult::detected(SupportedLanguageVariant::de_de));
    {
        const auto state = makeState();  // the empty answer
        ASSERT_TRUE(settledOn(*state, Kind::error));
        // A new card loads twice (both its sources deliver a first value): wait for the second
        // request, so that it is not counted against the next card.
        ASSERT_TRUE(TestSupport::waitFor([&] { return server.count(translationCardPath) == 2; }));
        ASSERT_TRUE(settledOn(*state, Kind::error));
        settle();
    }
    {
        monitor->focus.set(std::nullopt);
        const int before = server.count(translationCardPath);
        const auto state = makeState();
        ASSERT_TRUE(settledOn(*state, Kind::error));
        settle();
        EXPECT_EQ(server.count(translationCardPath), before) << "no request without focus";
    }
    {
        card->activeProposal.set(ActiveProposal::none());
        const auto state = makeState();
        ASSERT_TRUE(settledOn(*state, Kind::error));
    }
    settle();
}

TEST_F(TranslationCard, TheChangeEventNamesBothLanguagesAndSkipsTheOpeningOne) {
    server.script(translationCardPath, {{200, {}, translationCardAnswer("Hallo", "x")}});
    const auto state = makeState();
    ASSERT_TRUE(settledOn(*state, Kind::proposal));
    state->targetLanguage.set(L::fr);
    state->targetLanguage.set(L::en);
    ASSERT_EQ(tracker->changes.size(), 1);
    EXPECT_EQ(tracker->changes[0].value("destinationLanguage"), "fr");
    EXPECT_EQ(tracker->changes[0].value("previousDestinationLanguage"), "en");
    EXPECT_EQ(tracker->changes[0].value("sourceLanguage"), "de");
    settle();
}

// LocalBackend on this computer answers each sentence unchanged; the card marks it local.
TEST_F(TranslationCard, LocalBackendsAnswerIsMarkedLocal) {
    QTemporaryDir dataFolder;
    LocalBackend::LocalBackendServer backend{
        {0, dataFolder.filePath(QStringLiteral("data")), withGrammarOffUnlessAsked()}};
    const auto started = backend.start();
    ASSERT_TRUE(started) << started.error().description().toStdString();
    TNNetworking::HTTPNetworking local(backend.baseURL());
    TranslationCardState state(local);
    ASSERT_TRUE(settledOn(state, Kind::proposal));
    EXPECT_EQ(state.status.value(), CoreToolStatus::proposal("Hallo", "Hallo"));
    EXPECT_TRUE(state.isLocalResult.value());
}

TEST_F(TranslationCard, RendersWithItsLanguageDropdown) {
    server.script(translationCardPath, {{200, {}, translationCardAnswer("Hallo", "Hello")}});
    for (const Appearance appearance : {Appearance::light, Appearance::dark}) {
        const ScopedAppearance scoped(appearance);
        const auto state = makeState();
        CoreToolsTranslationCardView view(*state, [] {});
        view.resize(440, 320);
        view.show();
        ASSERT_TRUE(settledOn(*state, Kind::proposal));
        settle();
        clock->advance(std::chrono::milliseconds(1100));
        settle();
        EXPECT_EQ(view.header().inlineButtons().size(), 3);
        const QString suffix = appearance == Appearance::dark ? QStringLiteral("dark") : QStringLiteral("light");
        TestSupport::saveRender(view, QStringLiteral("ai-tools/translation-card-%1.png").arg(suffix));
        QMenu *menu = view.header().dropdownMenu();
        ASSERT_NE(menu, nullptr);
        menu->adjustSize();
        TestSupport::saveRender(*menu, QStringLiteral("ai-tools/translation-card-dropdown-%1.png").arg(suffix));
    }
}
