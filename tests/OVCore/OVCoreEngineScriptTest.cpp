#include "JavascriptRuntime/URLSessionHTTPClient.h"
#include "LocalBackend/LocalBackendTestSupport.h"
#include "OVCoreTestSupport.h"
#include "Platform/ServiceSlots/ServiceSlot.h"
#include "Platform/Tasks/VirtualTaskClock.h"
#include "support/LogCapture.h"
#include "support/ScriptedServer.h"

#include <QDir>
#include <QTemporaryDir>

using namespace std::chrono_literals;
using namespace OVCore;
using namespace JavascriptRuntime;
using ErrorCategory = TextFieldErrorCategory;
using TestSupport::runToCompletion;
using TestSupport::ScriptedServer;

namespace {

// One answer of the check route: the language, the sentences and the matches given.
std::string checkAnswer(const std::string &sentences, const std::string &matches) {
    return R"json({"language":{"code":"en-US","name":"English (US)"},"sentences":)json" + sentences + R"(,"matches":)" +
           matches + R"(,"traceID":"t-ok"})";
}

std::string match(int offset, int length, const std::string &rule, const std::string &extra = {}) {
    return R"({"ruleId":")" + rule + R"(","ruleDescription":"d","issueType":"misspelling","categoryId":"TYPOS",)" +
           R"("categoryName":"Typos","premium":false,"picky":false,"message":"Possible typo","shortMessage":"",)" +
           R"("offset":)" + std::to_string(offset) + R"(,"length":)" + std::to_string(length) +
           R"(,"replacements":["test","set"],"urls":[])" + extra + "}";
}

// The bundled engine script in an environment whose fetch reaches a scripted /v2/ service,
// its timers on virtual time.
class OVCoreEngineScriptTest : public EnvironmentTest {
protected:
    void SetUp() override { makeEnvironment(URLSessionHTTPClient::shared(), OVCoreEnvironment::bundleFolder()); }

    TextFieldConfig config(const QString &id, bool isPremium = false) {
        TextFieldConfig made = testConfig(id);
        made.apiServerUrl = server.baseURL().toString() + "v2/";
        made.isPremium = isPremium;
        made.user = TextFieldConfig::User{"ann@example.com", "token-1"};
        return made;
    }
    void answer(std::vector<ScriptedServer::Reply> replies) { server.script("/v2/check", std::move(replies)); }
    AllErrorsInterface check(const std::shared_ptr<TextField> &field, const QString &text) {
        onField(field, [&](TextField &f) { return (f.setText(text), 0); });
        return runToCompletion(field->check());
    }
    TextFieldError checkError(const std::shared_ptr<TextField> &field, const QString &text) {
        return textFieldErrorOf([&] { check(field, text); });
    }

    std::shared_ptr<Platform::VirtualTaskClock> clock = std::make_shared<Platform::VirtualTaskClock>();
    Platform::ScopedService<Platform::TaskClock> install{Platform::TaskClock::slot(), clock};
    ScriptedServer server;
};

// The service's null, or an object without a value, is a replacement without a value: accept-all
// passes such a match over, and the card lists the others.
TEST_F(OVCoreEngineScriptTest, AReplacementWithoutAValueKeepsItsPlaceWithoutOne) {
    const std::string uncertain = R"(,"replacements":[null,"OK",{},{"value":"Oak"}])";
    answer({{200,
             {},
             checkAnswer(R"([{"start":0,"length":3}])", "[" + match(0, 2, "HUNSPELL_RULE_EN_US", uncertain) + "]")}});
    const AllErrorsInterface result = check(makeField(config("uncertain")), "Ok.");
    ASSERT_EQ(result.errors.size(), 1);
    const QList<CoreReplacementProposal> &fixes = result.errors[0].fixes;
    ASSERT_EQ(fixes.size(), 4);
    EXPECT_FALSE(fixes[0].value);
    EXPECT_EQ(fixes[1].value, "OK");
    EXPECT_FALSE(fixes[2].value);
    EXPECT_EQ(fixes[3].value, "Oak");
}

TEST_F(OVCoreEngineScriptTest, OneMisspellingGivesOneMatchAndItsSentence) {
    answer({{200, {}, checkAnswer(R"([{"start":0,"length":15}])", "[" + match(10, 4, "HUNSPELL_RULE_EN_US") + "]")}});
    const auto field = makeField(config("one"));
    const AllErrorsInterface result = check(field, "This is a tset.");
    ASSERT_EQ(result.errors.size(), 1);
    const TextError &found = result.errors[0];
    EXPECT_EQ(found.range(), (Platform::TextRange{10, 4}));
    EXPECT_EQ(found.end, 14);
    EXPECT_EQ(found.originalPhrase, "tset");
    EXPECT_EQ(found.contextPhrase, "This is a |tset|.");
    EXPECT_TRUE(found.isSpellingError);
    EXPECT_EQ(found.fixes.value(0).value, "test");
    EXPECT_EQ(found.language, (LanguageInfo{"en-US", "English (US)"}));
    EXPECT_TRUE(result.pickyErrors.isEmpty() && result.premiumErrors.isEmpty());
    EXPECT_EQ(onField(field, [](TextField &f) { return f.getErrors(); }), result);
    EXPECT_EQ(onField(field, [](TextField &f) { return f.getSentenceRanges(); }), (QList<TextOffset>{{0, 15, 15}}));
    EXPECT_EQ(onField(field, [](TextField &f) { return f.getLanguage(); }).code, "en-US");

    const ScriptedServer::ReceivedRequest request = server.requests().back();
    EXPECT_EQ(request.header("Authorization"), "Bearer token-1");
    EXPECT_EQ(request.header("Content-Type"), "application/json");
    const auto body = Platform::parseJson(QByteArray::fromStdString(request.body));
    ASSERT_TRUE(body);
    EXPECT_EQ((*body)["text"], "This is a tset.");
    EXPECT_EQ((*body)["language"], "auto");
    for (const char *key : {"preferredLanguages", "forcePreferredLanguages", "languageVariants", "motherTongue",
                            "dictionary", "disabledRules"})
        EXPECT_TRUE(body->contains(key)) << key;
}

// Offsets are UTF-16 units throughout: an emoji counts two.
TEST_F(OVCoreEngineScriptTest, OffsetsAfterAnEmoji) {
    answer({{200, {}, checkAnswer(R"([{"start":0,"length":7}])", "[" + match(3, 4, "HUNSPELL_RULE_EN_US") + "]")}});
    const auto field = makeField(config("emoji"));
    const AllErrorsInterface result = check(field, QStringLiteral("😀 Thsi"));
    ASSERT_EQ(result.errors.size(), 1);
    EXPECT_EQ(result.errors[0].range(), (Platform::TextRange{3, 4}));
    EXPECT_EQ(result.errors[0].originalPhrase, "Thsi");
    EXPECT_EQ(result.errors[0].contextPhrase, QStringLiteral("😀 |Thsi|"));
}

// Premium matches are held back for free plans; picky ones show only when asked for.
TEST_F(OVCoreEngineScriptTest, PlacementByPlanAndCheckLevel) {
    const std::string wordy = match(0, 8, "WORDY_PHRASE", R"(,"issueType":"style","premium":true)");
    const std::string longSentence = match(0, 15, "TOO_LONG_SENTENCE", R"(,"issueType":"style","picky":true)");
    answer({{200, {}, checkAnswer(R"([{"start":0,"length":15}])", "[" + wordy + "," + longSentence + "]")}});
    const auto free = makeField(config("free"));
    AllErrorsInterface result = check(free, "In order to go.");
    EXPECT_EQ(result.premiumErrors.size(), 1);
    EXPECT_TRUE(result.premiumErrors[0].isStyleError);
    EXPECT_TRUE(result.errors.isEmpty() && result.pickyErrors.isEmpty());

    const auto premium = makeField(config("premium", true));
    onField(premium, [](TextField &f) { return (f.setCheckLevel(CheckLevel::hiddenPicky), 0); });
    result = check(premium, "In order to go.");
    EXPECT_EQ(result.errors.size(), 1);
    EXPECT_EQ(result.pickyErrors.size(), 1);
    EXPECT_TRUE(result.premiumErrors.isEmpty());
    EXPECT_EQ(onField(premium, [](TextField &f) { return f.config(); })->checkLevel, "hidden-picky");

    // An ignored rule stays away from later results.
    onField(premium, [](TextField &f) {
        f.ignoreRule({{"id", "WORDY_PHRASE"}, {"language", "*"}, {"phrase", "In order"}});
        return 0;
    });
    EXPECT_TRUE(onField(premium, [](TextField &f) { return f.getErrors(); }).errors.isEmpty());
}

TEST_F(OVCoreEngineScriptTest, AForcedLanguageIsSentAndReported) {
    answer({{200, {}, checkAnswer("[]", "[]")}});
    const auto field = makeField(config("lang"));
    EXPECT_FALSE(onField(field, [](TextField &f) { return f.isLanguageForced(); }));
    onField(field, [](TextField &f) { return (f.setLanguage("de-DE", ""), 0); });
    EXPECT_TRUE(onField(field, [](TextField &f) { return f.isLanguageForced(); }));
    EXPECT_EQ(onField(field, [](TextField &f) { return f.getLanguage(); }).code, "de-DE");
    check(field, "Hallo");
    EXPECT_EQ((*Platform::parseJson(QByteArray::fromStdString(server.requests().back().body)))["language"], "de-DE");
    onField(field, [](TextField &f) { return (f.setLanguage("", ""), 0); });
    EXPECT_FALSE(onField(field, [](TextField &f) { return f.isLanguageForced(); }));
}

// Each failing answer becomes the category the checker expects.
TEST_F(OVCoreEngineScriptTest, FailingAnswersBecomeTheirCategories) {
    struct Case {
        int status;
        ErrorCategory category;
    };
    const Case cases[] = {
        {401, ErrorCategory::invalidCredentials}, {403, ErrorCategory::invalidCredentials},
        {413, ErrorCategory::inputTooLong},       {422, ErrorCategory::languageNotSupported},
        {429, ErrorCategory::tooManyRequests},    {502, ErrorCategory::connectionError},
        {503, ErrorCategory::connectionError},    {500, ErrorCategory::runtimeError},
    };
    const auto field = makeField(config("fail"));
    for (const Case &c : cases) {
        answer(
            {{c.status, {}, R"({"error":{"message":"went wrong"},"traceID":"t-)" + std::to_string(c.status) + "\"}"}});
        const TextFieldError error = checkError(field, QStringLiteral("Text %1").arg(c.status));
        EXPECT_EQ(error.category(), c.category) << c.status;
        EXPECT_EQ(error.code(), c.status);
        if (c.status == 500) {
            EXPECT_EQ(error.traceID(), "t-500");
            EXPECT_EQ(error.message(), "went wrong");
        }
    }
    // A success without the expected members is no result.
    answer({{200, {}, R"({"matches":"none"})"}});
    EXPECT_EQ(checkError(field, "Malformed").category(), ErrorCategory::runtimeError);
}

TEST_F(OVCoreEngineScriptTest, NoServerIsAConnectionError) {
    auto unreachable = config("gone");
    unreachable.apiServerUrl = "http://127.0.0.1:1/v2/";
    const auto field = makeField(unreachable);
    EXPECT_EQ(checkError(field, "Anyone there?").category(), ErrorCategory::connectionError);
}

// An added word goes to the account's dictionary on the service at once, and with each later
// check again until the service takes it; a word the service refuses is not sent again.
TEST_F(OVCoreEngineScriptTest, AnAddedWordIsSentUntilTheServiceTakesIt) {
    answer({{200, {}, checkAnswer("[]", "[]")}});
    server.script("/v2/words/add", {{503, {}, "{}"}, {200, {}, R"({"added":true})"}});
    LogCapture log({.category = QStringLiteral("Console")});
    // Each sending's end, as the program hears of it (on the actor).
    auto outcomes = std::make_shared<QStringList>();
    onActor([&] {
        environment->observeDictionaryWords([outcomes](const QString &word, auto outcome) {
            using Outcome = OVCoreEnvironment::DictionaryWordOutcome;
            outcomes->append(word + (outcome == Outcome::stored      ? QStringLiteral(" stored")
                                     : outcome == Outcome::notStored ? QStringLiteral(" not stored")
                                                                     : QStringLiteral(" refused")));
        });
        return 0;
    });
    const auto heard = [&] { return onActor([&] { return *outcomes; }); };
    const auto field = makeField(config("words"));
    onField(field, [](TextField &f) { return (f.addToDictionary("tset"), 0); });
    ASSERT_TRUE(TestSupport::waitUntil([&] { return !log.lines().isEmpty(); }));
    EXPECT_EQ(log.lines().value(0),
              "🚇 addToDictionary > the checking service did not take the word (503), it is "
              "sent again with the next check");
    const ScriptedServer::ReceivedRequest sent = server.requests().back();
    EXPECT_EQ(sent.header("Authorization"), "Bearer token-1");
    EXPECT_EQ(*Platform::parseJson(QByteArray::fromStdString(sent.body)), (nlohmann::json{{"word", "tset"}}));

    check(field, "One.");
    ASSERT_TRUE(TestSupport::waitUntil([&] { return server.count("/v2/words/add") == 2; }));
    check(field, "Two.");
    check(field, "Three.");
    EXPECT_EQ(server.count("/v2/words/add"), 2);

    server.script("/v2/words/add", {{400, {}, R"({"error":{"reason":"InvalidWord","message":"no"}})"}});
    onField(field, [](TextField &f) { return (f.addToDictionary("two words"), 0); });
    ASSERT_TRUE(TestSupport::waitUntil([&] { return log.lines().size() == 2; }));
    EXPECT_EQ(log.lines().value(1), "🚇 addToDictionary > the checking service refused the word (400)");
    check(field, "Four.");
    EXPECT_EQ(server.count("/v2/words/add"), 3);
    EXPECT_EQ(heard(), QStringList({"tset not stored", "tset stored", "two words refused"}));
}

// Newer text, destroy() and the engine's own time-out end a pending check.
TEST_F(OVCoreEngineScriptTest, PendingChecksEnd) {
    answer({{200, {}, checkAnswer("[]", "[]"), 10s}});
    const auto field = makeField(config("pending"));

    onField(field, [](TextField &f) { return (f.setText("first"), 0); });
    auto superseded = field->check();
    onField(field, [](TextField &f) { return (f.setText("second"), 0); });
    EXPECT_EQ(textFieldErrorOf([&] { runToCompletion(std::move(superseded)); }).category(), ErrorCategory::cancelled);

    auto destroyed = field->check();
    onField(field, [](TextField &f) { return (f.destroy(), 0); });
    EXPECT_EQ(textFieldErrorOf([&] { runToCompletion(std::move(destroyed)); }).category(), ErrorCategory::cancelled);

    const auto slow = makeField(config("slow"));
    onField(slow, [](TextField &f) { return (f.setText("slow text"), 0); });
    const int before = server.count("/v2/check");
    auto timedOut = slow->check();
    ASSERT_TRUE(TestSupport::waitUntil([&] { return server.count("/v2/check") > before; }));
    clock->advance(20s);
    const TextFieldError timeout = textFieldErrorOf([&] { runToCompletion(std::move(timedOut)); });
    EXPECT_EQ(timeout.category(), ErrorCategory::connectionError);
    EXPECT_EQ(timeout.message(), "TimeoutError");
}

// Engine-wide calls go to the server of the latest field with a user.
TEST_F(OVCoreEngineScriptTest, PaidSubscriptionAsks) {
    makeField(config("user"));
    server.script("/v2/subscription", {{200, {}, R"({"premium":true})"}, {401, {}, R"({"traceID":"t"})"}});
    EXPECT_TRUE(runToCompletion(environment->checkForPaidSubscription("ann", "token-1")));
    const auto request = Platform::parseJson(QByteArray::fromStdString(server.requests().back().body));
    EXPECT_EQ((*request)["userName"], "ann");
    try {
        runToCompletion(environment->checkForPaidSubscription("ann", "wrong"));
        ADD_FAILURE() << "no rejection";
    } catch (...) {
        const TextFieldError error(std::current_exception(), ErrorCategory::unspecific, std::nullopt);
        EXPECT_EQ(error.category(), ErrorCategory::invalidCredentials);
        EXPECT_EQ(error.message(), "InvalidCredentials");
    }
}

// The same script against LocalBackend in this process: what the user gets offline.
class OVCoreEngineScriptOnLocalBackend : public EnvironmentTest {
protected:
    void SetUp() override {
        const auto started = backend.start();
        ASSERT_TRUE(started) << started.error().description().toStdString();
        makeEnvironment(URLSessionHTTPClient::shared(), OVCoreEnvironment::bundleFolder());
    }

    TextFieldConfig config(const QString &id, bool isPremium = false) {
        TextFieldConfig made = testConfig(id);
        made.apiServerUrl = backend.baseURL().toString() + "v2/";
        made.isPremium = isPremium;
        made.user = TextFieldConfig::User{"ann@example.com", "token-1"};
        return made;
    }
    AllErrorsInterface check(const std::shared_ptr<TextField> &field, const QString &text) {
        onField(field, [&](TextField &f) { return (f.setText(text), 0); });
        return runToCompletion(field->check());
    }

    QTemporaryDir dataFolder;
    LocalBackend::LocalBackendServer backend{
        {0, dataFolder.filePath(QStringLiteral("data")), withGrammarOffUnlessAsked()}};
};

TEST_F(OVCoreEngineScriptOnLocalBackend, AMisspellingAtItsUtf16Offset) {
    struct Case {
        QString text;
        Platform::TextRange range;
        QString phrase;
    };
    const Case cases[] = {
        {QStringLiteral("This is a tset."), {10, 4}, QStringLiteral("tset")},
        {QStringLiteral("😀 Thsi is it."), {3, 4}, QStringLiteral("Thsi")},
    };
    const auto field = makeField(config("spelling"));
    for (const Case &c : cases) {
        const AllErrorsInterface result = check(field, c.text);
        ASSERT_EQ(result.errors.size(), 1) << c.text.toStdString();
        EXPECT_EQ(result.errors[0].range(), c.range);
        EXPECT_EQ(result.errors[0].originalPhrase, c.phrase);
        EXPECT_TRUE(result.errors[0].isSpellingError);
    }
    const AllErrorsInterface first = check(field, cases[0].text);
    QStringList fixes;
    for (const auto &fix : first.errors[0].fixes)
        fixes.append(fix.value.value_or(QString()));
    EXPECT_TRUE(fixes.contains("test")) << fixes.join(',').toStdString();
    EXPECT_EQ(onField(field, [](TextField &f) { return f.getSentenceRanges(); }), (QList<TextOffset>{{0, 15, 15}}));
    EXPECT_EQ(onField(field, [](TextField &f) { return f.getLanguage(); }).code, "en-US");
}

// "Ok" may be meant as typed: its first fix has no value, which accept-all passes over, and the
// same word in capitals comes next; a plain slip's fix comes first.
TEST_F(OVCoreEngineScriptOnLocalBackend, AWordThatMayBeMeantHasAFirstFixWithoutAValue) {
    const AllErrorsInterface result = check(makeField(config("ok")), QStringLiteral("Ok, this is a tset."));
    ASSERT_EQ(result.errors.size(), 2);
    ASSERT_GE(result.errors[0].fixes.size(), 2);
    EXPECT_FALSE(result.errors[0].fixes[0].value);
    EXPECT_EQ(result.errors[0].fixes[1].value, "OK");
    EXPECT_EQ(result.errors[1].fixes.value(0).value, "test");
}

// A wordy phrase is a hint, not an error: picky, and paywalled unless premium.
TEST_F(OVCoreEngineScriptOnLocalBackend, AWordyPhraseIsAPickyHintPaywalledUnlessPremium) {
    const QString text = QStringLiteral("We met in order to talk.");
    EXPECT_EQ(check(makeField(config("normal")), text), AllErrorsInterface{});

    TextFieldConfig picky = config("free");
    picky.checkLevel = QStringLiteral("picky");
    const AllErrorsInterface free = check(makeField(picky), text);
    ASSERT_EQ(free.premiumPickyErrors.size(), 1);
    EXPECT_TRUE(free.premiumPickyErrors[0].isStyleError);
    EXPECT_TRUE(free.errors.isEmpty() && free.pickyErrors.isEmpty() && free.premiumErrors.isEmpty());

    TextFieldConfig premiumPicky = config("premium", true);
    premiumPicky.checkLevel = QStringLiteral("picky");
    const AllErrorsInterface premium = check(makeField(premiumPicky), text);
    ASSERT_EQ(premium.pickyErrors.size(), 1);
    EXPECT_EQ(premium.pickyErrors[0].originalPhrase, "in order to");
    EXPECT_TRUE(premium.premiumPickyErrors.isEmpty());
}

// Rewrites come back with integer scores and fresh ids; the AI route is not offered here.
TEST_F(OVCoreEngineScriptOnLocalBackend, RephrasingAndTheAIRoute) {
    const auto field = makeField(config("ai"));
    check(field, "This is a tset.");
    const ParaphrasingProposalResult rewrites =
        runToCompletion(field->getRephrasings(QStringLiteral("This is a tset."), false));
    ASSERT_EQ(rewrites.rephrases.size(), 1);
    EXPECT_EQ(rewrites.rephrases[0].text, "This is a test.");
    EXPECT_EQ(rewrites.rephrases[0].label, "general-0");
    EXPECT_EQ(rewrites.rephrases[0].origin, "local");
    EXPECT_GT(rewrites.rephrases[0].score.value("similarity"), 0);
    EXPECT_FALSE(rewrites.rephrases[0].uuid.isNull());

    const TextFieldError unsupported = textFieldErrorOf([&] {
        runToCompletion(field->getRephrasing(QStringLiteral("This is a test."), ParaphrasingLanguage::en,
                                             MultiSentenceParaphrasingMode::standard, 1, std::nullopt));
    });
    EXPECT_EQ(unsupported.category(), ErrorCategory::invalidResponse);
    EXPECT_EQ(unsupported.code(), 501);
    EXPECT_EQ(unsupported.message(), "not supported");
}

// A word added in one run of the program is spelled right in the next, also after the service
// itself started again; the dictionary is the account's, so a signed-out field still sees the word
// as a misspelling.
TEST_F(OVCoreEngineScriptOnLocalBackend, AnAddedWordOutlivesARestartOfTheEngineAndOfTheService) {
    const QString text = QStringLiteral("This is a tset.");
    const auto field = makeField(config("dictionary"));
    ASSERT_EQ(check(field, text).errors.size(), 1);
    onField(field, [](TextField &f) { return (f.addToDictionary("tset"), 0); });
    EXPECT_TRUE(onField(field, [](TextField &f) { return f.getErrors(); }).errors.isEmpty());
    const QDir dictionaries(dataFolder.filePath(QStringLiteral("data/dictionaries")));
    ASSERT_TRUE(TestSupport::waitUntil([&] { return !dictionaries.entryList(QDir::Files).isEmpty(); }));

    onActor([&] {
        fields.clear();
        environment.reset();
    });
    backend.stop();
    LocalBackend::LocalBackendServer again{
        {0, dataFolder.filePath(QStringLiteral("data")), withGrammarOffUnlessAsked()}};
    ASSERT_TRUE(again.start());
    makeEnvironment(URLSessionHTTPClient::shared(), OVCoreEnvironment::bundleFolder());

    TextFieldConfig restarted = config("dictionary");
    restarted.apiServerUrl = again.baseURL().toString() + "v2/";
    EXPECT_TRUE(check(makeField(restarted), text).errors.isEmpty());
    TextFieldConfig signedOut = testConfig("signed-out");
    signedOut.apiServerUrl = restarted.apiServerUrl;
    EXPECT_EQ(check(makeField(signedOut), text).errors.size(), 1);
}

// A sign-in asks for the plan before any field has named the server: the address the program set
// up the engine with serves, here LocalBackend on a port of its own.
class OVCoreEngineScriptPaidPlanOnLocalBackend : public EnvironmentTest {
protected:
    void SetUp() override {
        const auto started = backend.start();
        ASSERT_TRUE(started) << started.error().description().toStdString();
        makeEnvironment(URLSessionHTTPClient::shared(), OVCoreEnvironment::bundleFolder());
        onActor([&] { environment->setEngineServerAddress(backend.baseURL().toString() + "v2/"); });
    }
    bool paid(const QString &token) {
        return runToCompletion(environment->checkForPaidSubscription("ann@example.com", token));
    }
    TextFieldError refusal(const QString &token) {
        try {
            paid(token);
        } catch (...) {
            return TextFieldError(std::current_exception(), ErrorCategory::unspecific, std::nullopt);
        }
        ADD_FAILURE() << "no rejection";
        return TextFieldError(ErrorCategory::unspecific);
    }

    QTemporaryDir dataFolder;
    LocalBackend::LocalBackendServer backend{
        {0, dataFolder.filePath(QStringLiteral("data")),
         withGrammarOffUnlessAsked(
             {{"accounts", {{{"userName", "ann@example.com"}, {"token", "token-1"}, {"premium", true}}}}})}};
};

TEST_F(OVCoreEngineScriptPaidPlanOnLocalBackend, TheSetUpAddressServesUntilAFieldWithAUserNamesOne) {
    EXPECT_TRUE(paid("token-1"));
    EXPECT_EQ(refusal("wrong").category(), ErrorCategory::invalidCredentials);

    // A field without a user names a server the token must not reach.
    TextFieldConfig anonymous = testConfig("anonymous");
    anonymous.apiServerUrl = QStringLiteral("http://127.0.0.1:1/v2/");
    makeField(anonymous);
    EXPECT_TRUE(paid("token-1"));

    TextFieldConfig signedIn = testConfig("signed-in");
    signedIn.apiServerUrl = QStringLiteral("http://127.0.0.1:1/v2/");
    signedIn.user = TextFieldConfig::User{"ann@example.com", "token-1"};
    makeField(signedIn);
    EXPECT_EQ(refusal("token-1").category(), ErrorCategory::connectionError);
}

}  // namespace
