#include "HTTPNetworkingTestSupport.h"

#include "Platform/Json/DecodingError.h"
#include "Platform/Network/URLError.h"
#include "TNNetworking/FileSystemAPICacheStorage.h"
#include "TNNetworking/HTTPNetworking.h"
#include "TNNetworking/impl/RetryAfter.h"
#include "support/LogCapture.h"
#include "support/RunTask.h"
#include "support/ScriptedServer.h"
#include "support/TemporaryXdgHome.h"

#include <QDir>
#include <QTemporaryDir>

#include <gmock/gmock.h>
#include <gtest/gtest.h>

using namespace TNNetworking;
using namespace Platform;

using TestSupport::runToCompletion;
using TestSupport::ScriptedServer;
using Category = NetworkingError::Category;

namespace {

const std::string endpointPath = "/api/test";
const std::string spamCheckPath = "/api/auth/spam-check";

ScriptedServer::Reply reply(int status, std::string body = {}, ScriptedServer::Fields headers = {}) {
    return {status, std::move(headers), std::move(body)};
}

template <typename E>
NetworkingError failureOf(HTTPNetworking &client, E endpoint, CancellationToken token = {}) {
    try {
        runToCompletion(client.perform(std::move(endpoint), false, std::move(token)));
    } catch (const NetworkingError &error) {
        return error;
    }
    ADD_FAILURE() << "the call succeeded";
    return NetworkingError(Category::unknownError);
}

}  // namespace

class HTTPNetworkingTest : public testing::Test {
protected:
    HTTPNetworkingTest() {
        client.setSpamCheckClient(&client);
        client.setSleeper([this](double seconds, CancellationToken token) -> QCoro::Task<void> {
            waits.push_back(seconds);
            if (onWait)
                onWait();
            token.throwIfCancelled();
            co_return;
        });
    }

    TemporaryXdgHome home{"XDG_CACHE_HOME"};
    ScriptedServer server;
    HTTPNetworking client{server.baseURL(), std::make_shared<FileSystemAPICacheStorage>(QStringLiteral("TNAPICache")),
                          CacheTimeToLive::zero};
    std::vector<double> waits;
    std::function<void()> onWait;

    QStringList cacheFiles() const {
        return QDir(home.path() + QStringLiteral("/Orthova/TNAPICache")).entryList(QDir::Files);
    }
};

TEST_F(HTTPNetworkingTest, SuccessDecodesTheAnswerWithItsHeaders) {
    server.script(endpointPath, {reply(200, R"({"answer":42})", {{"X-Trace", "a"}, {"x-trace", "b"}})});
    ScriptedEndpoint endpoint;
    endpoint.headers = {{QStringLiteral("platform-type"), QStringLiteral("desktop-active")}};

    const auto [answer, headers] = runToCompletion(client.perform(endpoint));

    EXPECT_EQ(answer, nlohmann::json({{"answer", 42}}));
    // Either order: cpp-httplib 0.18 (Debian 13) keeps the test server's reply fields unordered.
    EXPECT_THAT(headerValue(headers, QStringLiteral("X-Trace")),
                testing::AnyOf(QStringLiteral("a, b"), QStringLiteral("b, a")));
    const auto received = server.requests().at(0);
    EXPECT_EQ(received.method, "GET");
    EXPECT_EQ(received.header("platform-type"), "desktop-active");
    EXPECT_EQ(received.header("Content-Type"), std::nullopt);
}

TEST_F(HTTPNetworkingTest, FailureStatusesBecomeInvalidStatusCodeErrors) {
    const std::pair<int, std::optional<QString>> cases[] = {
        {401, QStringLiteral("Auth failed")},       {403, QStringLiteral("Auth failed")},
        {720, QStringLiteral("Auth failed")},       {404, QStringLiteral("Resource not found")},
        {712, QStringLiteral("Custom error code")}, {302, QStringLiteral("Unexpected code")},
        {500, QStringLiteral("Unexpected code")},   {400, QStringLiteral("Unexpected code")},
        {408, QStringLiteral("Request timeout")},   {429, std::nullopt},
    };
    server.script(spamCheckPath, {reply(403)});
    for (const auto &[status, message] : cases) {
        const std::string body = R"({"status":)" + std::to_string(status) + "}";
        server.script(endpointPath, {reply(status, body)});
        const NetworkingError error = failureOf(client, ScriptedEndpoint{});
        EXPECT_EQ(error.category(), Category::invalidStatusCode) << status;
        EXPECT_EQ(error.code(), status);
        EXPECT_EQ(error.message(), message) << status;
        EXPECT_EQ(error.receivedData(), QByteArray::fromStdString(body));
        const auto *response = dynamic_cast<const HTTPURLResponse *>(error.response().get());
        ASSERT_NE(response, nullptr);
        EXPECT_EQ(response->statusCode(), status);
        EXPECT_FALSE(error.underlyingError());
    }
    EXPECT_TRUE(cacheFiles().isEmpty());
}

TEST_F(HTTPNetworkingTest, RateLimitWaitsAsToldThenRetries) {
    server.script(endpointPath, {reply(429, {}, {{"retry-after", "2.5"}}), reply(200, "{}")});
    runToCompletion(client.perform(ScriptedEndpoint{}));
    EXPECT_EQ(waits, std::vector<double>{2.5});
    EXPECT_EQ(server.count(endpointPath), 2);
}

TEST_F(HTTPNetworkingTest, RateLimitGivesUpAfterThreeRetries) {
    server.script(endpointPath, {reply(429, {}, {{"Retry-After", "Wed, 21 Oct 2015 07:28:00 GMT"}})});
    const NetworkingError error = failureOf(client, ScriptedEndpoint{});
    EXPECT_EQ(error.code(), 429);
    EXPECT_EQ(error.message(), std::nullopt);
    EXPECT_EQ(server.count(endpointPath), 4);
    EXPECT_EQ(waits, (std::vector<double>{1, 1, 1}));
}

TEST_F(HTTPNetworkingTest, CancelledDuringTheWaitFailsBeforeReachingTheServer) {
    CancellationSource source;
    onWait = [&source] { source.cancel(); };
    server.script(endpointPath, {reply(429), reply(200, "{}")});

    const NetworkingError error = failureOf(client, ScriptedEndpoint{}, source.token());

    EXPECT_EQ(error.category(), Category::requestFailed);
    EXPECT_EQ(server.count(endpointPath), 1);
    try {
        std::rethrow_exception(error.underlyingError());
    } catch (const URLError &urlError) {
        EXPECT_EQ(urlError.code(), URLError::cancelled);
    } catch (...) {
        ADD_FAILURE() << "the underlying error is not a URLError";
    }
}

TEST_F(HTTPNetworkingTest, TimeoutRunsTheSpamCheckThenRetries) {
    server.script(endpointPath, {reply(408), reply(200, R"({"ok":true})")});
    server.script(spamCheckPath, {reply(200, "{}")});

    const auto [answer, headers] = runToCompletion(client.perform(ScriptedEndpoint{}));

    EXPECT_EQ(answer, nlohmann::json({{"ok", true}}));
    EXPECT_EQ(server.count(endpointPath), 2);
    EXPECT_EQ(server.count(spamCheckPath), 1);
    const auto requests = server.requests();
    const auto spamCheck = std::find_if(requests.begin(), requests.end(),
                                        [](const auto &request) { return request.path == spamCheckPath; });
    ASSERT_NE(spamCheck, requests.end());
    EXPECT_EQ(spamCheck->method, "GET");
    EXPECT_EQ(spamCheck->header("Content-Type"), "application/json, text/plain, */*");
    EXPECT_EQ(spamCheck->header("platform-type"), "desktop-active");
    EXPECT_EQ(spamCheck->header("tn-product"), "PARAPHRASER");
    EXPECT_TRUE(spamCheck->body.empty());
}

TEST_F(HTTPNetworkingTest, TimeoutFailsWhenTheSpamCheckAnswersNoJSON) {
    server.script(endpointPath, {reply(408), reply(200, "{}")});
    server.script(spamCheckPath, {reply(204)});
    const NetworkingError error = failureOf(client, ScriptedEndpoint{});
    EXPECT_EQ(error.code(), 408);
    EXPECT_EQ(error.message(), QStringLiteral("Request timeout"));
    EXPECT_EQ(server.count(endpointPath), 1);
}

TEST_F(HTTPNetworkingTest, TimeoutsGiveUpAfterThreeRetries) {
    server.script(endpointPath, {reply(408)});
    server.script(spamCheckPath, {reply(200, "{}")});
    const NetworkingError error = failureOf(client, ScriptedEndpoint{});
    EXPECT_EQ(error.code(), 408);
    EXPECT_EQ(error.message(), QStringLiteral("Request timeout"));
    EXPECT_EQ(server.count(endpointPath), 4);
    EXPECT_EQ(server.count(spamCheckPath), 3);
}

TEST_F(HTTPNetworkingTest, SpamChecksThatTimeOutCountAgainstTheSameBound) {
    server.script(endpointPath, {reply(408)});
    server.script(spamCheckPath, {reply(408)});
    const NetworkingError error = failureOf(client, ScriptedEndpoint{});
    EXPECT_EQ(error.code(), 408);
    EXPECT_EQ(server.count(endpointPath), 1);
    EXPECT_EQ(server.count(spamCheckPath), 3);
}

TEST_F(HTTPNetworkingTest, CacheableAnswerIsServedFromTheCacheWithItsHeaders) {
    server.script(endpointPath, {reply(200, R"({"n":1})", {{"X-Answer", "first"}}),
                                 reply(200, R"({"n":2})", {{"X-Answer", "second"}})});
    CachedScriptedEndpoint endpoint;
    endpoint.lifetime = CacheTimeToLive{259200};

    runToCompletion(client.perform(endpoint));
    const auto [answer, headers] = runToCompletion(client.perform(endpoint));

    EXPECT_EQ(server.count(endpointPath), 1);
    EXPECT_EQ(answer, nlohmann::json({{"n", 1}}));
    EXPECT_EQ(headerValue(headers, QStringLiteral("X-Answer")), QStringLiteral("first"));
}

TEST_F(HTTPNetworkingTest, UndecodableAnswerFailsAndIsNotCached) {
    server.script(endpointPath, {reply(200, "not json"), reply(200, "{}")});
    CachedScriptedEndpoint endpoint;
    endpoint.lifetime = CacheTimeToLive{259200};

    const NetworkingError error = failureOf(client, endpoint);
    EXPECT_EQ(error.category(), Category::decodingFailed);
    EXPECT_EQ(error.receivedData(), std::nullopt);
    EXPECT_TRUE(cacheFiles().isEmpty());

    runToCompletion(client.perform(endpoint));
    EXPECT_EQ(server.count(endpointPath), 2);
}

TEST_F(HTTPNetworkingTest, LifetimesOfZeroAreNeverCached) {
    server.script(endpointPath, {reply(200, "{}")});
    CachedScriptedEndpoint zero;
    zero.lifetime = CacheTimeToLive::zero;
    CachedScriptedEndpoint clientDefault;  // the client's default lifetime is 0

    for (int call = 0; call < 2; ++call) {
        runToCompletion(client.perform(zero));
        runToCompletion(client.perform(clientDefault));
    }
    EXPECT_EQ(server.count(endpointPath), 4);
    EXPECT_TRUE(cacheFiles().isEmpty());
}

TEST_F(HTTPNetworkingTest, ClientDefaultLifetimeServesEndpointsWithoutTheirOwn) {
    server.script(endpointPath, {reply(200, "{}")});
    client.enableCache(std::make_shared<FileSystemAPICacheStorage>(QStringLiteral("TNAPICache")), CacheTimeToLive{60});
    runToCompletion(client.perform(CachedScriptedEndpoint{}));
    runToCompletion(client.perform(CachedScriptedEndpoint{}));
    runToCompletion(client.perform(ScriptedEndpoint{}));
    EXPECT_EQ(server.count(endpointPath), 2);

    client.clearCache();
    runToCompletion(client.perform(CachedScriptedEndpoint{}));
    EXPECT_EQ(server.count(endpointPath), 3);
}

TEST_F(HTTPNetworkingTest, ErrorExchangeIsLoggedWithThePrettyBodyAndSecretsRedacted) {
    LogCapture log{{.subsystem = QStringLiteral("TNNetworking"), .category = QStringLiteral("HTTP")}};
    server.script(endpointPath, {reply(404, R"({"error":"missing"})")});
    ScriptedEndpoint endpoint;
    endpoint.method = HTTPMethod::post;
    endpoint.body = nlohmann::json{{"text", "private words"}};
    endpoint.headers = {{QStringLiteral("useridtoken"), QStringLiteral("t0ken")},
                        {QStringLiteral("Cookie"), QStringLiteral("c00kie")},
                        {QStringLiteral("authorization"), QStringLiteral("Bearer s3cret")},
                        {QStringLiteral("Accept"), QStringLiteral("application/json")}};

    failureOf(client, endpoint);

    ASSERT_EQ(log.records().size(), 1);
    const LogRecord record = log.records()[0];
    EXPECT_EQ(record.level, LogLevel::Error);
    const QString url = server.baseURL().toString() + QStringLiteral("api/test");
    EXPECT_EQ(record.message, QStringLiteral("\nHTTP 404: POST /api/test"
                                             "\n\nRequest\n- URL: %1"
                                             "\n- Headers:"
                                             "\n  Accept: application/json"
                                             "\n  Content-Type: application/json"
                                             "\n  Cookie: <redacted>"
                                             "\n  authorization: <redacted>"
                                             "\n  useridtoken: <redacted>"
                                             "\n- Body:<redacted>"
                                             "\n\nResponse\n- Status: HTTP/1.1 404 Not Found"
                                             "\n- Headers: <omitted>"
                                             "\n- Body:\n{\n  \"error\": \"missing\"\n}")
                                  .arg(url));
}

TEST_F(HTTPNetworkingTest, SuccessfulExchangeIsLoggedPrivatelyAtDebugLevel) {
    LogCapture log{{.subsystem = QStringLiteral("TNNetworking"), .category = QStringLiteral("HTTP")}};
    server.script(endpointPath, {reply(200, R"({"secret":"answer"})")});
    runToCompletion(client.perform(ScriptedEndpoint{}));
    ASSERT_EQ(log.records().size(), 1);
    EXPECT_EQ(log.records()[0].level, LogLevel::Debug);
    EXPECT_EQ(log.records()[0].message, QStringLiteral("<private>"));
    EXPECT_TRUE(log.records()[0].revealedMessage.endsWith(QStringLiteral("- Body:<redacted>")));
}

TEST_F(HTTPNetworkingTest, TransportFailureIsRequestFailed) {
    QUrl closed = server.baseURL();
    {
        ScriptedServer gone;
        closed = gone.baseURL();
    }
    HTTPNetworking unreachable(closed);
    const NetworkingError error = failureOf(unreachable, ScriptedEndpoint{});
    EXPECT_EQ(error.category(), Category::requestFailed);
    EXPECT_EQ(error.code(), std::nullopt);
    EXPECT_EQ(error.response(), nullptr);
}

TEST_F(HTTPNetworkingTest, AnswerThatIsNotHTTPIsInvalidResponse) {
    QTemporaryDir folder;
    ASSERT_TRUE(QDir(folder.path()).mkpath(QStringLiteral("api")));
    QFile file(folder.path() + QStringLiteral("/api/test"));
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write("{}");
    file.close();
    HTTPNetworking local(QUrl::fromLocalFile(folder.path() + u'/'));

    const NetworkingError error = failureOf(local, ScriptedEndpoint{});

    EXPECT_EQ(error.category(), Category::invalidResponse);
    EXPECT_EQ(error.receivedData(), QByteArray("{}"));
    ASSERT_NE(error.response(), nullptr);
    EXPECT_EQ(dynamic_cast<const HTTPURLResponse *>(error.response().get()), nullptr);
}

TEST_F(HTTPNetworkingTest, EndpointFailuresAreConverted) {
    struct Failing : ScriptedEndpoint {
        std::function<void()> fail;
        QCoro::Task<URLRequest> urlRequest(Networking &) const {
            fail();
            co_return URLRequest();
        }
    };
    Failing invalid;
    invalid.fail = [] { throw NetworkingError(Category::invalidInput, {}, std::nullopt, QStringLiteral("bad")); };
    EXPECT_EQ(failureOf(client, invalid).message(), QStringLiteral("bad"));
    Failing other;
    other.fail = [] { throw std::runtime_error("broken"); };
    EXPECT_EQ(failureOf(client, other).category(), Category::unknownError);
    EXPECT_TRUE(server.requests().empty());
}

TEST(RetryAfter, OnlyAWholeNumberOfSecondsIsUsed) {
    const std::pair<std::optional<QString>, double> cases[] = {
        {QStringLiteral("2.5"), 2.5},
        {QStringLiteral("0"), 0},
        {QStringLiteral("120"), 120},
        {std::nullopt, 1},
        {QStringLiteral(""), 1},
        {QStringLiteral("-1"), 1},
        {QStringLiteral("inf"), 1},
        {QStringLiteral("nan"), 1},
        {QStringLiteral("1e300"), 1},
        {QStringLiteral(" 2"), 1},
        {QStringLiteral("2 "), 1},
        {QStringLiteral("2s"), 1},
        {QStringLiteral("Wed, 21 Oct 2015 07:28:00 GMT"), 1},
    };
    for (const auto &[text, seconds] : cases)
        EXPECT_EQ(retryAfterSeconds(text), seconds) << text.value_or(QStringLiteral("(none)")).toStdString();
}
