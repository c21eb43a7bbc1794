#include "OVCoreTestSupport.h"
#include "Platform/Tasks/Cancellation.h"
#include "support/LogCapture.h"

using namespace OVCore;
using namespace JavascriptRuntime;
using ErrorCategory = TextFieldErrorCategory;
using TestSupport::runToCompletion;

namespace {

// One engine match with the keys the program decodes; text is its original phrase.
QString matchJson(const QString &text) {
    const QString json =
        R"json({"id":"R_0_4","isParagraphLevelCheck":false,"rule":{"id":"R","description":"d","issueType":"misspelling"},)json"
        R"json("isCustomError":false,"isSpellingError":true,"isStyleError":false,"isPunctuationError":false,)json"
        R"json("isPicky":false,"contextForSureMatch":0,"language":{"code":"en-US","name":"English (US)"},)json"
        R"json("description":"","shortDescription":"","start":0,"end":4,"length":4,"originalPhrase":%1,)json"
        R"json("contextPhrase":"","longContextPhrase":"","fixes":[]})json";
    return json.arg(text);
}

// Engine text fields made by a stub script evaluated in an environment without the engine.
class OVCoreTextFieldTest : public EnvironmentTest {
protected:
    void SetUp() override { makeEnvironment(std::make_shared<NoNetworkHTTPClient>(), folder.path()); }
    // Defines the global TextField with the given prototype members; every made object
    // records its calls in `calls`.
    void defineEngine(const QString &members) {
        evaluate(
            "var calls = []; var made = 0;"
            "var TextField = function (config) { this.config = config; made++; };"
            "TextField.prototype = {" +
            members + "};");
    }
    QString calls() { return evaluate("JSON.stringify(calls)"); }

    ScriptFolder folder;  // empty: no engine script
};

TEST_F(OVCoreTextFieldTest, WithoutAnEngineNothingIsBound) {
    const auto field = makeField(testConfig("a b"));
    EXPECT_EQ(field->instanceKey(), "textField_a b");
    EXPECT_EQ(field->id(), "a b");
    EXPECT_TRUE(onField(field, [](TextField &f) { return f.jsObject().isUndefined(); }));
}

TEST_F(OVCoreTextFieldTest, ASecondFieldWithTheSameIdRebindsAndDestroyUnbinds) {
    defineEngine("destroy() { calls.push('destroy'); }");
    const auto first = makeField(testConfig("x"));
    evaluate("textField_x.mark = 'first'");
    const auto second = makeField(testConfig("x"));
    EXPECT_EQ(evaluate("made + ' ' + textField_x.mark"), "2 undefined");
    onField(second, [](TextField &f) { f.destroy(); });
    EXPECT_EQ(calls(), R"(["destroy"])");
    EXPECT_FALSE(onField(first, [](TextField &f) { return f.jsObject().isObject(); }));
}

// Each setter sends its argument as the engine expects it.
TEST_F(OVCoreTextFieldTest, SettersPassTheirArguments) {
    QString members;
    for (const char *name : {"setPreferredLanguages", "setForcePreferredLanguages", "setForceLangCheck", "setLanguage",
                             "setText", "setCheckLevel", "ignoreWord", "ignoreRule", "addToDictionary", "resetErrors"})
        members += QStringLiteral("%1: function () { calls.push(['%1'].concat(Array.from(arguments))); },").arg(name);
    defineEngine(members);
    const auto field = makeField(testConfig("f"));
    onField(field, [](TextField &f) {
        f.setPreferredLanguages({"de-DE", "fr"});
        f.setForcePreferredLanguages(true);
        f.setForceLangCheck(false);
        f.setLanguage("de-DE", "");
        f.setText("Hallo");
        f.setCheckLevel(CheckLevel::hiddenPicky);
        f.setCheckLevel(CheckLevel::picky);
        f.ignoreWord("Orthova");
        f.ignoreRule({{"id", "R"}, {"language", "*"}, {"phrase", "teh"}});
        f.addToDictionary("Qt");
        f.resetErrors();
        return 0;
    });
    EXPECT_EQ(calls(), R"([["setPreferredLanguages",["de-DE","fr"]],["setForcePreferredLanguages",true],)"
                       R"(["setForceLangCheck",false],["setLanguage","de-DE",""],["setText","Hallo"],)"
                       R"(["setCheckLevel","hidden-picky"],["setCheckLevel","picky"],["ignoreWord","Orthova"],)"
                       R"(["ignoreRule",{"id":"R","language":"*","phrase":"teh"}],["addToDictionary","Qt"],)"
                       R"(["resetErrors"]])");
}

// Engine answers that are null or undefined, per operation.
TEST_F(OVCoreTextFieldTest, NullAndUndefinedResults) {
    defineEngine(
        "check() { return Promise.resolve(undefined); }, getErrors() { return null; },"
        "getSentenceRanges() { return undefined; }, getLanguage() { return null; },"
        "isLanguageForced() { return 1; }");
    const auto field = makeField(testConfig("n"));
    LogCapture log({QStringLiteral("JSRuntime"), QStringLiteral("TextField")});
    EXPECT_EQ(runToCompletion(field->check()), AllErrorsInterface{});
    EXPECT_TRUE(log.lines().isEmpty());
    EXPECT_EQ(onField(field, [](TextField &f) { return f.getErrors(); }), AllErrorsInterface{});
    EXPECT_EQ(log.lines(), QStringList{"🚇 getErrors > could not get errors"});

    const TextFieldError ranges =
        textFieldErrorOf([&] { onField(field, [](TextField &f) { return f.getSentenceRanges(); }); });
    EXPECT_EQ(ranges, TextFieldError(ErrorCategory::invalidResponse, {}, std::nullopt,
                                     QStringLiteral("getSentenceRanges returned null or undefined: undefined")));
    const TextFieldError language =
        textFieldErrorOf([&] { onField(field, [](TextField &f) { return f.getLanguage(); }); });
    EXPECT_EQ(language, TextFieldError(ErrorCategory::invalidResponse, {}, std::nullopt,
                                       QStringLiteral("JSValue result conversion to JSON failed")));
    EXPECT_TRUE(onField(field, [](TextField &f) { return f.isLanguageForced(); }));
}

TEST_F(OVCoreTextFieldTest, ResultsDecodeAndAConfigThatDoesNotDecodeIsAbsent) {
    defineEngine(QStringLiteral("check() { return Promise.resolve({errors: [%1], pickyErrors: [], premiumErrors: [],"
                                " premiumPickyErrors: []}); },"
                                "getSentenceRanges() { return [{start: 0, end: 5, length: 5}]; },"
                                "getLanguage() { return {code: 'de-DE', name: 'German', extra: 1}; }")
                     .arg(matchJson("\"Thsi\"")));
    const auto field = makeField(testConfig("r"));
    const AllErrorsInterface result = runToCompletion(field->check());
    ASSERT_EQ(result.errors.size(), 1);
    EXPECT_EQ(result.errors[0].originalPhrase, "Thsi");
    EXPECT_EQ(onField(field, [](TextField &f) { return f.getSentenceRanges(); }), (QList<TextOffset>{{0, 5, 5}}));
    EXPECT_EQ(onField(field, [](TextField &f) { return f.getLanguage(); }), (LanguageInfo{"de-DE", "German"}));
    EXPECT_EQ(onField(field, [](TextField &f) { return f.config(); })->instanceId, "r");
    evaluate("textField_r.config = {instanceId: 5}");
    EXPECT_FALSE(onField(field, [](TextField &f) { return f.config(); }).has_value());
}

TEST_F(OVCoreTextFieldTest, RejectionsAndCancellationBecomeTheirCategories) {
    defineEngine(
        "check() { return this.answer(); },"
        "answer() { return Promise.reject({reason: 'TextTooLong', status: 413}); }");
    const auto field = makeField(testConfig("c"));
    const TextFieldError tooLong = textFieldErrorOf([&] { runToCompletion(field->check()); });
    EXPECT_EQ(tooLong.category(), ErrorCategory::inputTooLong);
    EXPECT_EQ(tooLong.code(), 413);

    evaluate("textField_c.answer = function () { return new Promise(function () {}); }");
    Platform::CancellationSource source;
    auto pending = field->check(source.token());
    source.cancel();
    const TextFieldError cancelled = textFieldErrorOf([&] { runToCompletion(std::move(pending)); });
    EXPECT_EQ(cancelled.category(), ErrorCategory::cancelled);
}

// A bad match fails the decoding as invalidResponse, and the JSON lands privately in the log.
TEST_F(OVCoreTextFieldTest, UndecodableMatchesAreLoggedPrivately) {
    defineEngine(
        "getErrors() { return {errors: [{id: 'secret text'}], pickyErrors: [], premiumErrors: [],"
        " premiumPickyErrors: []}; }");
    const auto field = makeField(testConfig("d"));
    LogCapture log({QStringLiteral("JSRuntime"), QStringLiteral("TextField")});
    const TextFieldError error = textFieldErrorOf([&] { onField(field, [](TextField &f) { return f.getErrors(); }); });
    EXPECT_EQ(error.category(), ErrorCategory::invalidResponse);
    EXPECT_EQ(error.message(), "Decode JSON failed");
    ASSERT_EQ(log.records().size(), 1);
    EXPECT_TRUE(log.lines()[0].contains("secret text"));
    EXPECT_FALSE(log.records()[0].message.contains("secret text"));
}

// Only escapes of unpaired surrogates go; pairs and escaped backslashes stay.
TEST(OVCoreSurrogateCleaning, RemovesOnlyUnpairedEscapes) {
    struct Case {
        QString json;
        QString cleaned;
    };
    const Case cases[] = {
        {R"(["a\ud83d"])", R"(["a"])"},           {R"(["\uD83D\uDE00 ok"])", R"(["\uD83D\uDE00 ok"])"},
        {R"(["\uDE00\ud83d"])", R"([""])"},       {R"(["\ud83d\ud83d\ude00"])", R"(["\ud83d\ude00"])"},
        {R"(["\\ud83d"])", R"(["\\ud83d"])"},     {R"(["\\\ud83d"])", R"(["\\"])"},
        {R"(["\u00e9 \n"])", R"(["\u00e9 \n"])"}, {R"(["\ud8"])", R"(["\ud8"])"},
    };
    for (const Case &c : cases) {
        EXPECT_EQ(TextField::removeUnicodeSurrogates(c.json), c.cleaned) << c.json.toStdString();
        EXPECT_EQ(TextField::removeUnicodeSurrogates(c.json.toUtf8()), c.cleaned.toUtf8());
    }
}

TEST(OVCoreSurrogateCleaning, LogsWhatItRemovedAndLeavesBadBytes) {
    LogCapture log({QStringLiteral("JSRuntime"), QStringLiteral("TextField")});
    EXPECT_EQ(TextField::removeUnicodeSurrogates(QByteArray(R"(["x"])")), R"(["x"])");
    EXPECT_TRUE(log.lines().isEmpty());
    TextField::removeUnicodeSurrogates(QByteArray(R"(["\udc00\udc01"])"));
    const QByteArray invalid("[\"\xff\\ud800\"]");
    EXPECT_EQ(TextField::removeUnicodeSurrogates(invalid), invalid);
    EXPECT_EQ(log.lines(), (QStringList{"🚇 removeUnicodeSurrogates(from:) > removed 12 Unicode surrogate strings",
                                        "🚇 removeUnicodeSurrogates(from:) > could not decode JSON data to string"}));
}

// An emoji written back by the engine survives the whole path, and so does text that only
// looks like an escape.
TEST_F(OVCoreTextFieldTest, ChecksKeepEmojiPairsAndEscapedText) {
    defineEngine(
        QStringLiteral("getErrors() { var e = %1; var l = %2;"
                       " return {errors: [e, l], pickyErrors: [], premiumErrors: [], premiumPickyErrors: []}; }")
            .arg(matchJson(R"("😀 x")"), matchJson(R"("\\ud83d y")")));
    const auto field = makeField(testConfig("e"));
    const AllErrorsInterface result = onField(field, [](TextField &f) { return f.getErrors(); });
    ASSERT_EQ(result.errors.size(), 2);
    EXPECT_EQ(result.errors[0].originalPhrase, QStringLiteral("😀 x"));
    EXPECT_EQ(result.errors[1].originalPhrase, "\\ud83d y");
}

// The AI operations: the plan gate comes before the engine, statuses decide errors.
TEST_F(OVCoreTextFieldTest, RephrasingGatesByPlanAndChecksStatus) {
    evaluate(
        "var sent = []; var status = 299; var grammarCheckerCore = {getAICommandSuggestions(request, options) {"
        " sent.push([request.command, request.variantsCount, options.headers['tn-dialect']]);"
        " return Promise.resolve({suggestions: [], statusCode: status, errorMessage: 'm'}); }};");
    defineEngine("");
    auto config = testConfig("p");
    const auto field = makeField(config);
    const auto language = ParaphrasingLanguage(ParaphrasingLanguage::en);
    QList<MultiSentenceParaphrasingMode> premiumOnly;
    for (const auto mode : MultiSentenceParaphrasingMode::supportedModes(language, true))
        if (!MultiSentenceParaphrasingMode::supportedModes(language, false).contains(mode))
            premiumOnly << mode;
    ASSERT_FALSE(premiumOnly.isEmpty());
    const auto rephrase = [&](MultiSentenceParaphrasingMode mode, std::int64_t count = 2) {
        return runToCompletion(field->getRephrasing(QString("Text"), language, mode, count, std::nullopt));
    };
    EXPECT_EQ(textFieldErrorOf([&] { rephrase(premiumOnly[0]); }), TextFieldError(ErrorCategory::premiumNeeded));
    EXPECT_EQ(evaluate("sent.length"), "0");

    const auto freeMode = MultiSentenceParaphrasingMode::supportedModes(language, false).first();
    EXPECT_EQ(rephrase(freeMode).statusCode, 299);
    runToCompletion(field->getRephrasing(QString("x"), ParaphrasingLanguage::jp,
                                         MultiSentenceParaphrasingMode::standard, 1, std::nullopt));
    EXPECT_EQ(evaluate("sent.map(s => s[2]).join()"), "en,jp");
    evaluate("status = 300");
    EXPECT_EQ(textFieldErrorOf([&] { rephrase(freeMode); }),
              TextFieldError(ErrorCategory::invalidRequest, {}, 300, QStringLiteral("m")));
    evaluate("status = 500");
    EXPECT_EQ(textFieldErrorOf([&] { rephrase(freeMode); }),
              TextFieldError(ErrorCategory::invalidResponse, {}, 500, QStringLiteral("m")));
    EXPECT_EQ(textFieldErrorOf([&] { rephrase(freeMode, std::int64_t(1) << 33); }).category(),
              ErrorCategory::invalidInput);

    evaluate("textField_p.config.isPremium = true");
    evaluate("status = 200");
    EXPECT_EQ(rephrase(premiumOnly[0]).statusCode, 200);
    const auto none = ParaphrasingLanguage(ParaphrasingLanguage::none);
    EXPECT_EQ(textFieldErrorOf([&] {
                  runToCompletion(field->getRephrasing(QString("x"), none, freeMode, 1, std::nullopt));
              }).message(),
              "Paraphrasing is not supported for none");
}

TEST_F(OVCoreTextFieldTest, WriteAheadRequests) {
    evaluate(
        "var sent = []; var grammarCheckerCore = {getAICommandSuggestions(request) {"
        " sent.push(request); return Promise.resolve({suggestions: [], statusCode: 200, usageLeft: 3}); }};");
    defineEngine("");
    const auto field = makeField(testConfig("w"));
    const auto language = ParaphrasingLanguage(ParaphrasingLanguage::en);
    EXPECT_EQ(runToCompletion(field->getWriteAhead("Dear", language, 1, " \n ")).usageLeft, 3);
    runToCompletion(field->getWriteAhead("Dear", language, 2, "shorter"));
    EXPECT_EQ(
        evaluate("JSON.stringify(sent)"),
        R"([{"attemptCount":1,"command":"GEN_SECTION","customCommandInput":" \n ","texts":[{"post":"","pre":"Dear","text":""}]},)"
        R"({"attemptCount":2,"command":"CUSTOM","customCommandInput":"shorter","texts":[{"post":"","pre":"Dear","text":""}]}])");
    EXPECT_EQ(textFieldErrorOf([&] { runToCompletion(field->getWriteAhead("Dear", language, 0, "")); }),
              TextFieldError(ErrorCategory::invalidInput, {}, std::nullopt,
                             QStringLiteral("attemptCount must be greater than 0")));
}

TEST_F(OVCoreTextFieldTest, SingleSentenceRephrasings) {
    defineEngine(
        "getRephrasings() { return Promise.resolve(null); },"
        "getSplitSentenceSuggestion(s, inhouse) { return Promise.resolve(inhouse ? null :"
        " {text: s, score: {a: 1}, label: 'l', origin: 'o', uuid: '6E8BC430-9C3A-11D9-9669-0800200C9A66'}); },"
        "getChangedParagraphs() { return [{text: 'p', offset: 3}]; }");
    const auto field = makeField(testConfig("s"));
    EXPECT_EQ(runToCompletion(field->getSplitSentenceSuggestion("One.", false))->text, "One.");
    EXPECT_EQ(textFieldErrorOf([&] { runToCompletion(field->getSplitSentenceSuggestion("One.", true)); }).message(),
              "JSValue result conversion to JSON failed");
    EXPECT_EQ(textFieldErrorOf([&] { runToCompletion(field->getRephrasings("One.", true)); }).category(),
              ErrorCategory::invalidResponse);
    const auto paragraphs = onField(field, [](TextField &f) { return f.getChangedParagraphs("a", "b"); });
    ASSERT_EQ(paragraphs.size(), 1);
    EXPECT_EQ(paragraphs[0].offset, 3);
}

}  // namespace
