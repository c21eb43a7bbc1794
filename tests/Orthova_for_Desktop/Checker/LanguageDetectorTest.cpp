#include "Orthova_for_Desktop/Checker/BackendLanguageDetector.h"
#include "Platform/Json/Json.h"
#include "TNNetworking/FileSystemAPICacheStorage.h"
#include "TNNetworking/HTTPNetworking.h"
#include "support/LogCapture.h"
#include "support/RunTask.h"
#include "support/ScriptedServer.h"
#include "support/TemporaryXdgHome.h"

#include <QCoreApplication>

#include <gtest/gtest.h>

using namespace Orthova;
using TestSupport::runToCompletion;
using Detection = LanguageDetector::DetectionResult;
using Reply = TestSupport::ScriptedServer::Reply;

namespace {

const std::string detectPath = "/api/utils/detect-language";

Reply answer(const std::string &language) {
    return {200, {}, R"({"status":200,"data":{"language":")" + language + R"("}})"};
}

// A detector on a scripted back end, through a client with the response cache in a folder of
// the test's own.
class LanguageDetectorTest : public testing::Test {
protected:
    Detection detect(const QString &text) { return runToCompletion(detector.detect(text)); }
    nlohmann::json lastBody() const { return nlohmann::json::parse(server.requests().back().body); }

    TemporaryXdgHome cacheHome{"XDG_CACHE_HOME"};
    TestSupport::ScriptedServer server;
    TNNetworking::HTTPNetworking client{
        server.baseURL(), std::make_shared<TNNetworking::FileSystemAPICacheStorage>(QStringLiteral("TNAPICache")),
        TNNetworking::CacheTimeToLive::zero};
    BackendLanguageDetector detector{client};
};

TEST_F(LanguageDetectorTest, SendsTheSentenceAndMapsTheCodeToTheFirstVariant) {
    const std::pair<std::string, Detection> cases[] = {
        {"en", Detection::detected(SupportedLanguageVariant::en_us)},
        {"de", Detection::detected(SupportedLanguageVariant::de_de)},
        {"fr", Detection::detected(SupportedLanguageVariant::fr)},
        {"hi", Detection::unsupported(QStringLiteral("hi"))},
        // What the back end answers for a text too short to tell, as every keystroke of a
        // first word is: no language, and no warning either.
        {"un", Detection::unsupported(QStringLiteral("un"))},
    };
    LogCapture warnings({.lowest = Platform::LogLevel::Notice});
    int sentence = 0;
    for (const auto &[code, expected] : cases) {
        server.script(detectPath, {answer(code)});
        const QString text = QStringLiteral("Sentence %1.").arg(++sentence);
        EXPECT_EQ(detect(text), expected) << code;
        EXPECT_EQ(lastBody(), nlohmann::json({{"text", text.toStdString()}}));
        EXPECT_EQ(server.requests().back().header("platform-type"), "desktop-active");
    }
    EXPECT_TRUE(warnings.lines().isEmpty()) << warnings.lines().join(u'\n').toStdString();
}

TEST_F(LanguageDetectorTest, FailedCallsAndAnswersWithoutACodeAreFailures) {
    const std::pair<const char *, Reply> cases[] = {
        {"server error", {500, {}, R"({"error":{"message":"down"}})"}},
        {"not JSON", {200, {}, "<html>"}},
        {"no data", {200, {}, R"({"status":200})"}},
        {"empty code", answer("")},
    };
    int sentence = 0;
    for (const auto &[what, reply] : cases) {
        server.script(detectPath, {reply});
        const Detection result = detect(QStringLiteral("Failing %1").arg(++sentence));
        EXPECT_EQ(result.value, Detection::Case::failure) << what << ": " << result.description().toStdString();
    }
    EXPECT_EQ(detect(QStringLiteral("Failing 4")).error, LanguageDetector::noLanguageInAnswer());
}

TEST_F(LanguageDetectorTest, OddTextsGoOutAsValidJson) {
    server.script(detectPath, {answer("en")});
    const QString loneSurrogate = QString(QChar(0xD83D)) + QStringLiteral("x");
    for (const QString &text : {QString(), QStringLiteral("12345"), loneSurrogate}) {
        detect(text);
        EXPECT_NO_THROW(lastBody()) << "sent: " << server.requests().back().body;
        EXPECT_TRUE(lastBody().at("text").is_string());
    }
}

TEST_F(LanguageDetectorTest, UpdatesPublishChangesOnlyAndRepeatsComeFromTheCache) {
    QList<Detection> published;
    QObject subscriber;
    detector.sourceLanguage.subscribe(&subscriber, [&](const Detection &result) { published << result; });
    ASSERT_EQ(published.size(), 1);
    EXPECT_EQ(published.front().error, LanguageDetector::nothingDetectedYet());

    server.script(detectPath, {answer("de")});
    runToCompletion(detector.update(QStringLiteral("Guten Morgen.")));
    runToCompletion(detector.update(QStringLiteral("Guten Morgen.")));
    EXPECT_EQ(server.count(detectPath), 1);
    runToCompletion(detector.update(QStringLiteral("Guten Abend.")));
    EXPECT_EQ(server.count(detectPath), 2);
    EXPECT_EQ(published, (QList<Detection>{published.front(), Detection::detected(SupportedLanguageVariant::de_de)}));
}

TEST_F(LanguageDetectorTest, ALaterUpdateSupersedesOneStillRunning) {
    server.script(detectPath, {{200, {}, R"({"status":200,"data":{"language":"fr"}})", std::chrono::milliseconds(300)},
                               answer("de")});
    QCoro::Task<void> slow = detector.update(QStringLiteral("Bonjour."));
    ASSERT_TRUE(TestSupport::waitUntil([&] { return server.count(detectPath) == 1; }));
    runToCompletion(detector.update(QStringLiteral("Hallo.")));
    runToCompletion(std::move(slow));
    EXPECT_EQ(detector.sourceLanguage.value(), Detection::detected(SupportedLanguageVariant::de_de));
}

}  // namespace
