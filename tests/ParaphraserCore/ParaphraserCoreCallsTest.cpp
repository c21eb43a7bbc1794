#include "JavascriptRuntime/JsTestSupport.h"
#include "ParaphraserCore/TavrinParaphraserCore.h"
#include "Platform/Errors/RejectionFields.h"
#include "Platform/Json/DecodingError.h"
#include "support/LogCapture.h"

#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

using namespace ParaphraserCore;
using namespace JavascriptRuntime;
using Category = ParaphraserCoreErrorCategory;
using TestSupport::runToCompletion;

namespace {
// The scripts' layout with a core that records every call. setConfig settles on a later
// timer turn, so overlapping requests would interleave; getParaphrasedText settles with
// self.nextResult, or with the configuration and token it saw.
const char *recordingCore = R"(
self.calls = [];
var config = {}, token;
self.Recorder = {
  setConfig: function (key, value) {
    calls.push(['setConfig', key, value]);
    return new Promise(function (resolve) { setTimeout(function () { config[key] = value; resolve(); }, 0); });
  },
  getParaphrasedText: function (request) {
    calls.push(['getParaphrasedText', Object.keys(request).join(','), request]);
    if (self.neverSettle) return new Promise(function () {});
    if (self.rejection) return Promise.reject(self.rejection);
    var seen = config.INPUT_LANGUAGE + '/' + config.IS_PREMIUM_USER + '/' + token;
    return new Promise(function (resolve) {
      setTimeout(function () { resolve('nextResult' in self ? self.nextResult : { beam: seen }); }, 0);
    });
  }
};
self.recordUserToken = function (value, premium) { calls.push(['setUserToken', value, premium]); token = value; };
)";
const char *recordingClient = R"(
self.Paraphraser = self.Recorder;
self.setUserToken = self.recordUserToken;
self.setApiUrl = function (url) { calls.push(['setApiUrl', url]); };
self.setPlatformType = function (type) { calls.push(['setPlatformType', type]); };
)";

class ParaphraserCoreCalls : public testing::Test {
protected:
    void makeCore(bool withScripts = true) {
        if (withScripts) {
            write(QStringLiteral("paraphraser_core_0_57_0"), recordingCore);
            write(QStringLiteral("client"), recordingClient);
        }
        onActor([&] {
            core = std::make_unique<TavrinParaphraserCore>(
                std::make_shared<NoNetworkHTTPClient>(), QUrl(QStringLiteral("http://api.test")),
                TNBase::PlatformType(TNBase::PlatformType::desktop), folder.path());
        });
    }
    void TearDown() override {
        onActor([this] { core.reset(); });
    }

    void write(const QString &name, const char *script) {
        QFile file(folder.filePath(name + QStringLiteral(".js")));
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(script);
    }
    QString evaluate(const QString &script) {
        return onActor([&] { return core->context().evaluateScript(script).toString(); });
    }
    QCoro::Task<ParaphraseResult> paraphrase(QString language = QStringLiteral("en"), bool premium = false,
                                             std::optional<QString> token = std::nullopt,
                                             Platform::CancellationToken cancel = {}) {
        return Platform::JSActor::shared()->run([=, this]() -> QCoro::Task<ParaphraseResult> {
            co_return co_await core->paraphrase(QStringLiteral("It's a tset."),
                                                OVCore::MultiSentenceParaphrasingMode::formal, language, std::nullopt,
                                                3, premium, token, cancel);
        });
    }
    ParaphraserCoreError errorOf(QCoro::Task<ParaphraseResult> task) {
        try {
            runToCompletion(std::move(task));
        } catch (const ParaphraserCoreError &error) {
            return error;
        }
        ADD_FAILURE() << "no ParaphraserCoreError";
        return ParaphraserCoreError(Category::unspecific);
    }

    QTemporaryDir folder;
    std::unique_ptr<TavrinParaphraserCore> core;
};
}  // namespace

TEST_F(ParaphraserCoreCalls, ARequestConfiguresInOrderThenAsksWithFiveProperties) {
    makeCore();
    const ParaphraseResult result = runToCompletion(paraphrase(QStringLiteral("en"), true));
    EXPECT_EQ(result.beam, QStringLiteral("en/true/null"));
    EXPECT_EQ(result.flippedBeam, std::nullopt);
    EXPECT_EQ(evaluate("JSON.stringify(calls)"),
              R"([["setApiUrl","http://api.test"],["setPlatformType","desktop-active"],)"
              R"(["setConfig","INPUT_LANGUAGE","en"],["setConfig","REGIONAL_LANGUAGE",""],)"
              R"(["setConfig","IS_PREMIUM_USER",true],["setConfig","SENTENCE_SPLIT_LEVEL","paragraph"],)"
              R"(["setUserToken",null,true],["getParaphrasedText","flip,frozenWords,mode,rephrase,text",)"
              R"({"flip":"level0","frozenWords":[],"mode":"formal","rephrase":3,"text":"It's a tset."}]])");
    runToCompletion(paraphrase(QStringLiteral("de"), false, QStringLiteral("t0ken")));
    EXPECT_EQ(evaluate("JSON.stringify(calls[calls.length - 2])"), R"(["setUserToken","t0ken",false])");
}

TEST_F(ParaphraserCoreCalls, ResultsDecodeStrictly) {
    makeCore();
    struct Case {
        const char *result;
        std::optional<QString> beam;
        std::optional<QString> flippedBeam;
    };
    for (const Case &c : {Case{R"({"beam":"b"})", QStringLiteral("b"), std::nullopt}, Case{"{}", {}, {}},
                          Case{R"({"beam":null,"flippedBeam":"f","extra":1})", std::nullopt, QStringLiteral("f")}}) {
        SCOPED_TRACE(c.result);
        evaluate(QStringLiteral("self.nextResult = %1").arg(QLatin1StringView(c.result)));
        const ParaphraseResult result = runToCompletion(paraphrase());
        EXPECT_EQ(result.beam, c.beam);
        EXPECT_EQ(result.flippedBeam, c.flippedBeam);
    }

    evaluate("self.nextResult = null");
    const ParaphraserCoreError empty = errorOf(paraphrase());
    EXPECT_EQ(empty.category(), Category::invalidResponse);
    EXPECT_EQ(empty.message(), QStringLiteral("Paraphraser returned a value with no contents"));

    evaluate(R"(self.nextResult = {beam: 5})");
    const ParaphraserCoreError number = errorOf(paraphrase());
    EXPECT_EQ(number.category(), Category::invalidResponse);
    EXPECT_TRUE(Platform::thrownAs<Platform::DecodingError>(number.underlyingError()));

    evaluate(R"(self.rejection = {reason: 'TextTooLong', status: 413})");
    const ParaphraserCoreError tooLong = errorOf(paraphrase());
    EXPECT_EQ(tooLong.category(), Category::inputTooLong);
    EXPECT_EQ(tooLong.message(), QStringLiteral("TextTooLong"));
    EXPECT_EQ(tooLong.code(), 413);
}

TEST_F(ParaphraserCoreCalls, WithoutItsScriptsEveryRequestFailsAsAnInvalidContext) {
    LogCapture log;
    makeCore(false);
    for (int request = 0; request < 2; ++request) {
        const ParaphraserCoreError error = errorOf(paraphrase());
        EXPECT_EQ(error.category(), Category::invalidJSContext);
        EXPECT_EQ(error.message(), QStringLiteral("Paraphraser object missing in JSContext"));
    }
    const QStringList lines = log.lines();
    EXPECT_EQ(lines.filter(QStringLiteral("could not read script")).size(), 2) << lines.join('\n').toStdString();
}

TEST_F(ParaphraserCoreCalls, OverlappingRequestsEachSeeTheirOwnConfiguration) {
    makeCore();
    QCoro::Task<ParaphraseResult> english = paraphrase(QStringLiteral("en"), true, QStringLiteral("a"));
    QCoro::Task<ParaphraseResult> german = paraphrase(QStringLiteral("de"), false, QStringLiteral("b"));
    EXPECT_EQ(runToCompletion(std::move(german)).beam, QStringLiteral("de/false/b"));
    EXPECT_EQ(runToCompletion(std::move(english)).beam, QStringLiteral("en/true/a"));
}

TEST_F(ParaphraserCoreCalls, ANeverSettlingRequestEndsCancelledWhileTheActorKeepsWorking) {
    makeCore();
    evaluate("self.neverSettle = true");
    Platform::CancellationSource cancel;
    QCoro::Task<ParaphraseResult> stuck = paraphrase(QStringLiteral("en"), false, std::nullopt, cancel.token());
    ASSERT_TRUE(TestSupport::waitUntil([&] { return evaluate("calls.length") == "8"; }));
    EXPECT_EQ(onActor([] { return 42; }), 42);
    cancel.cancel();
    EXPECT_EQ(errorOf(std::move(stuck)).category(), Category::cancelled);
    // The lock was let go: the next request runs.
    evaluate("self.neverSettle = false");
    EXPECT_EQ(runToCompletion(paraphrase()).beam, QStringLiteral("en/false/null"));
}
