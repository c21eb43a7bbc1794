#include "Platform/Network/URLError.h"
#include "Platform/Network/URLSession.h"
#include "Platform/Tasks/MainActor.h"
#include "support/RunTask.h"
#include "support/ScriptedServer.h"

#include <QTemporaryDir>

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <chrono>
#include <memory>

using namespace Platform;

using TestSupport::runToCompletion;
using TestSupport::ScriptedServer;

class HTTPNetworkingURLSession : public testing::Test {
protected:
    ScriptedServer server;
    URLSession session;

    URLRequest request(const char *path) const {
        return URLRequest(server.baseURL().resolved(QUrl(QLatin1String(path))));
    }
    std::shared_ptr<const HTTPURLResponse> http(const URLSession::Result &result) const {
        return std::dynamic_pointer_cast<const HTTPURLResponse>(result.response);
    }
};

TEST_F(HTTPNetworkingURLSession, HeaderNamesAreCanonicalAndRepeatedFieldsJoined) {
    server.script(
        "/h", {{200,
                {{"set-cookie", "a=1"}, {"Set-Cookie", "b=2"}, {"x-request-id", "7"}, {"X-Many", "1"}, {"x-many", "2"}},
                "body"}});
    const auto result = runToCompletion(session.data(request("/h")));
    const auto response = http(result);
    ASSERT_TRUE(response);
    EXPECT_EQ(result.data, QByteArray("body"));
    const HTTPHeaderFields &fields = response->allHeaderFields();
    // The test server sends repeated fields in either order: cpp-httplib 0.18 (Debian 13) keeps a
    // reply's fields in an unordered map.
    EXPECT_THAT(fields.at(QStringLiteral("Set-Cookie")),
                testing::AnyOf(QStringLiteral("a=1, b=2"), QStringLiteral("b=2, a=1")));
    EXPECT_EQ(fields.at(QStringLiteral("X-Request-Id")), QStringLiteral("7"));
    EXPECT_THAT(fields.at(QStringLiteral("X-Many")), testing::AnyOf(QStringLiteral("1, 2"), QStringLiteral("2, 1")));
    EXPECT_EQ(response->value(QStringLiteral("x-request-id")), QStringLiteral("7"));
}

TEST_F(HTTPNetworkingURLSession, RequestCarriesMethodHeadersAndBody) {
    URLRequest sent = request("/echo?q=a%20b&r=1");
    sent.httpMethod = QStringLiteral("PATCH");
    sent.setValue(QStringLiteral("application/json"), QStringLiteral("Content-Type"));
    sent.setValue(QStringLiteral("x"), QStringLiteral("useridtoken"));
    sent.httpBody = QByteArray("{\"a\":1}");
    runToCompletion(session.data(sent));

    const auto received = server.requests().at(0);
    EXPECT_EQ(received.method, "PATCH");
    EXPECT_EQ(received.path, "/echo");
    EXPECT_EQ(received.query, "q=a%20b&r=1");
    EXPECT_EQ(received.header("useridtoken"), "x");
    EXPECT_EQ(received.body, "{\"a\":1}");
}

TEST_F(HTTPNetworkingURLSession, RedirectsAreFollowed) {
    server.script("/moved", {{307, {{"Location", "/target"}}, {}}});
    server.script("/other", {{303, {{"Location", "/target"}}, {}}});
    server.script("/target", {{200, {}, "arrived"}});

    URLRequest post = request("/moved");
    post.httpMethod = QStringLiteral("POST");
    post.httpBody = QByteArray("payload");
    post.setValue(QStringLiteral("text/plain"), QStringLiteral("Content-Type"));
    const auto kept = runToCompletion(session.data(post));
    EXPECT_EQ(kept.data, QByteArray("arrived"));
    EXPECT_EQ(kept.response->url().path(), QStringLiteral("/target"));

    post.url = request("/other").url;
    runToCompletion(session.data(post));

    const auto received = server.requests();
    ASSERT_EQ(received.size(), 4u);
    EXPECT_EQ(received[1].method, "POST");
    EXPECT_EQ(received[1].body, "payload");
    EXPECT_EQ(received[3].method, "GET");
    EXPECT_TRUE(received[3].body.empty());
    EXPECT_EQ(received[3].header("Content-Type"), std::nullopt);
}

TEST_F(HTTPNetworkingURLSession, RedirectWithoutLocationIsTheAnswer) {
    server.script("/r", {{302, {}, "kept body"}});
    const auto result = runToCompletion(session.data(request("/r")));
    EXPECT_EQ(http(result)->statusCode(), 302);
    EXPECT_EQ(result.data, QByteArray("kept body"));
}

TEST_F(HTTPNetworkingURLSession, EndlessRedirectsFail) {
    server.script("/loop", {{302, {{"Location", "/loop"}}, {}}});
    try {
        runToCompletion(session.data(request("/loop")));
        ADD_FAILURE() << "no failure";
    } catch (const URLError &error) {
        EXPECT_EQ(error.code(), URLError::httpTooManyRedirects);
    }
    EXPECT_EQ(server.count("/loop"), QNetworkRequest().maximumRedirectsAllowed() + 1);
}

TEST_F(HTTPNetworkingURLSession, CancelledTokenSendsNothing) {
    CancellationSource source;
    source.cancel();
    try {
        runToCompletion(session.data(request("/h"), source.token()));
        ADD_FAILURE() << "no failure";
    } catch (const URLError &error) {
        EXPECT_EQ(error.code(), URLError::cancelled);
    }
    EXPECT_TRUE(server.requests().empty());
}

TEST_F(HTTPNetworkingURLSession, CancellingAbortsARunningRequest) {
    CancellationSource source;
    auto task = session.data(request("/h"), source.token());
    source.cancel();
    try {
        runToCompletion(std::move(task));
        ADD_FAILURE() << "no failure";
    } catch (const URLError &error) {
        EXPECT_EQ(error.code(), URLError::cancelled);
    }
}

// A request still unanswered when the program's tasks end stops its task there, which lets go of
// what it holds instead of keeping it until an answer that may never come.
TEST_F(HTTPNetworkingURLSession, ARequestUnansweredAtTheEndLetsGoOfItsTask) {
    server.script("/slow", {{200, {}, "late", std::chrono::minutes(1)}});
    const QTemporaryDir folder;
    for (const bool download : {false, true}) {
        SCOPED_TRACE(download ? "download" : "data");
        auto held = std::make_shared<int>();
        const std::weak_ptr<int> watched = held;
        bool wentOn = false;
        startNowOnMainActor([&, held = std::move(held)]() -> QCoro::Task<void> {
            if (download)
                co_await session.download(request("/slow"), folder.filePath(QStringLiteral("slow")), 1024);
            else
                co_await session.data(request("/slow"));
            wentOn = true;
        });
        endDetachedTasks();
        EXPECT_TRUE(watched.expired());
        EXPECT_FALSE(wentOn);
    }
}

TEST(HTTPNetworkingURLError, TransportErrorsMapToPlatformCodes) {
    const std::pair<QNetworkReply::NetworkError, URLError::Code> cases[] = {
        {QNetworkReply::OperationCanceledError, URLError::cancelled},
        {QNetworkReply::TimeoutError, URLError::timedOut},
        {QNetworkReply::HostNotFoundError, URLError::cannotFindHost},
        {QNetworkReply::ConnectionRefusedError, URLError::cannotConnectToHost},
        {QNetworkReply::RemoteHostClosedError, URLError::networkConnectionLost},
        {QNetworkReply::TemporaryNetworkFailureError, URLError::notConnectedToInternet},
        {QNetworkReply::SslHandshakeFailedError, URLError::secureConnectionFailed},
        {QNetworkReply::UnknownNetworkError, URLError::unknown},
    };
    for (const auto &[error, code] : cases)
        EXPECT_EQ(URLError::codeFor(error), code) << int(error);
}
