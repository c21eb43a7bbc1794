#include "Orthova_for_Desktop/API/TNBackendService.h"

#include "TNServices/ServiceTestSupport.h"

#include <QCoreApplication>
#include <QMetaObject>

using namespace Orthova;
using TestSupport::runToCompletion;
using Category = TNNetworking::NetworkingError::Category;

namespace {

const std::string tnBackendTranslatePath = "/api/utils/translate";

}  // namespace

class TNBackendServiceTest : public ServiceTest {
protected:
    std::vector<TNServices::TranslatedText> translate(QStringList texts) {
        return runToCompletion(
            TNBackendService::translate(std::move(texts), TranslationLanguage::de, TranslationLanguage::en, client));
    }
    std::optional<Category> failure() {
        try {
            translate({QStringLiteral("Hallo")});
        } catch (const TNNetworking::NetworkingError &error) {
            return error.category();
        }
        ADD_FAILURE() << "the call succeeded";
        return std::nullopt;
    }
};

TEST_F(TNBackendServiceTest, SendsTheLanguageNamesAndTheTextsWithTheProductHeaders) {
    server.script(tnBackendTranslatePath,
                  {{200, {}, R"({"data":{"translatedSentences":[],"sourceLang":"German","targetLang":"English"}})"}});

    EXPECT_TRUE(translate({QStringLiteral("Hallo"), QStringLiteral("Welt")}).empty());

    const auto request = onlyRequest();
    expectProductRequest(request, tnBackendTranslatePath);
    EXPECT_EQ(bodyOf(request), nlohmann::json::parse(R"({"sourceLang":"German","targetLang":"English",
        "leftContext":"","rightContext":"","sentences":["Hallo","Welt"]})"));
}

TEST_F(TNBackendServiceTest, FollowsTheAnswerWithOneSubmissionIdPerCall) {
    // Three sentences back for two sent, and languages the call never asked for.
    server.script(tnBackendTranslatePath, {{200, {}, R"({"data":{"translatedSentences":[
        {"text":"b","translation":"B"},{"text":"a","translation":"A"},{"text":"c","translation":"C"}],
        "sourceLang":"Thai","targetLang":"Urdu"}})"}});

    const auto first = translate({QStringLiteral("a"), QStringLiteral("b")});
    const auto second = translate({QStringLiteral("a"), QStringLiteral("b")});

    EXPECT_EQ(server.count(tnBackendTranslatePath), 1) << "the second call is answered from the cache";
    ASSERT_EQ(first.size(), 3u);
    ASSERT_EQ(second.size(), 3u);
    const std::vector<std::pair<QString, QString>> expected = {{"b", "B"}, {"a", "A"}, {"c", "C"}};
    for (std::size_t index = 0; index < expected.size(); ++index) {
        EXPECT_EQ(first[index].text, expected[index].first);
        EXPECT_EQ(first[index].translation, expected[index].second);
        EXPECT_EQ(first[index].submissionId, first[0].submissionId);
        EXPECT_EQ(second[index].submissionId, second[0].submissionId);
    }
    EXPECT_FALSE(first[0].submissionId.isNull());
    EXPECT_NE(first[0].submissionId, second[0].submissionId);
}

TEST_F(TNBackendServiceTest, FailuresPassAsTheClientsError) {
    const std::vector<std::pair<TestSupport::ScriptedServer::Reply, Category>> cases = {
        {{500, {}, "{}"}, Category::invalidStatusCode},
        {{200, {}, R"({"data":{"translatedSentences":[{"text":"x"}],"sourceLang":"a","targetLang":"b"}})"},
         Category::decodingFailed},
    };
    for (const auto &[reply, category] : cases) {
        SCOPED_TRACE(reply.body);
        server.script(tnBackendTranslatePath, {reply});
        client.clearCache();
        EXPECT_EQ(failure(), category);
    }
}

TEST_F(TNBackendServiceTest, TheEventLoopRunsWhileTheCallIsAwaited) {
    server.script(tnBackendTranslatePath, {{200,
                                            {},
                                            R"({"data":{"translatedSentences":[{"text":"Hallo","translation":"Hello"}],
                    "sourceLang":"German","targetLang":"English"}})",
                                            std::chrono::seconds(30)}});
    bool fired = false;
    // Only a running event loop delivers this; it also lets the held answer go.
    QMetaObject::invokeMethod(
        QCoreApplication::instance(),
        [&] {
            fired = true;
            server.releaseHeldReplies();
        },
        Qt::QueuedConnection);

    const auto result = translate({QStringLiteral("Hallo")});

    EXPECT_TRUE(fired);
    ASSERT_EQ(result.size(), 1u);
    EXPECT_EQ(result[0].translation, QStringLiteral("Hello"));
}
