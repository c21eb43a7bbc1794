#include "JavascriptRuntime/JSRuntime.h"
#include "JavascriptRuntime/URLSessionHTTPClient.h"
#include "JavascriptRuntime/impl/AbortSignal.h"
#include "JavascriptRuntime/impl/CurlCommand.h"
#include "JavascriptRuntime/impl/MockClient.h"
#include "JsTestSupport.h"
#include "Platform/Tasks/VirtualTaskClock.h"
#include "support/LogCapture.h"
#include "support/ScriptedServer.h"

#include <QTcpServer>

using namespace std::chrono_literals;
using namespace JavascriptRuntime;
using namespace Platform;
using TestSupport::ScriptedServer;

// Fetches over loopback through the runtimes' own client.
class JsFetch : public RuntimeTest {
protected:
    void SetUp() override { useClient(URLSessionHTTPClient::shared()); }

    // Fetches path with init and waits for the outcome: "ok status" or the rejection as JSON.
    QString fetch(const QString &path, const QString &init = "undefined") {
        evaluate(QStringLiteral("var outcome = undefined; fetch('%1', %2).then(r => outcome = r.ok + ' ' + r.status, "
                                "e => outcome = JSON.stringify(e))")
                     .arg(url(path), init));
        EXPECT_TRUE(waitFor("outcome !== undefined")) << path.toStdString();
        return evaluate("outcome");
    }
    QString url(const QString &path) const { return server.baseURL().resolved(QUrl(path)).toString(); }

    ScriptedServer server;
};

TEST_F(JsFetch, AnyStatusFulfilsAndOkFollowsIt) {
    for (const int status : {200, 399, 400, 404}) {
        const std::string path = "/status/" + std::to_string(status);
        server.script(path, {{status, {}, "{}"}});
        EXPECT_EQ(fetch(QString::fromStdString(path)),
                  QStringLiteral("%1 %2").arg(status < 400 ? "true" : "false").arg(status));
    }
}

TEST_F(JsFetch, ResponsesReadAsJsonOrText) {
    server.script("/array", {{200, {}, "[1, {\"a\": \"b\"}]"}});
    server.script("/number", {{200, {}, "42"}});
    server.script("/text", {{200, {}, "plain é"}});
    server.script("/binary", {{200, {}, "\xff\xfe"}});
    server.script("/string", {{200, {}, "\"x\""}});
    server.script("/cut", {{200, {}, "{\"a\": [1,"}});
    evaluate(
        "var read = {}; for (const name of ['array', 'number', 'text', 'binary', 'string', 'cut']) "
        "fetch('" +
        url("/") +
        "' + name).then(r => r.text().then(t => read[name] = "
        "[JSON.stringify(r.json()), JSON.stringify(r.json()), t]))");
    ASSERT_TRUE(waitFor("Object.keys(read).length == 6"));
    EXPECT_EQ(evaluate("JSON.stringify(read, Object.keys(read).sort())"),
              R"({"array":["[1,{\"a\":\"b\"}]","[1,{\"a\":\"b\"}]","[1, {\"a\": \"b\"}]"],)"
              R"("binary":[null,null,""],"cut":[null,null,"{\"a\": [1,"],"number":[null,null,"42"],)"
              R"("string":[null,null,"\"x\""],"text":[null,null,"plain é"]})");
}

TEST_F(JsFetch, TheRequestGoesOutAsTheScriptMadeIt) {
    server.script("/post", {{200, {}, ""}});
    EXPECT_EQ(fetch("/post",
                    "{method: 'POST', body: new URLSearchParams('q=a b'), "
                    "headers: {'Content-Type': 'application/x-www-form-urlencoded', 'X-A': '1'}}"),
              "true 200");
    const ScriptedServer::ReceivedRequest received = server.requests().back();
    EXPECT_EQ(received.method, "POST");
    EXPECT_EQ(received.body, "q=a+b");
    EXPECT_EQ(received.header("X-A"), "1");
}

// The program waits for these before it quits: a word just added is one.
TEST_F(JsFetch, ASendingFetchCountsAsInFlightUntilItSettles) {
    server.script("/words", {{200, {}, "{}", 300ms}});
    server.script("/read", {{200, {}, "{}", 300ms}});
    ASSERT_EQ(JSRuntime::sendsInFlight(), 0);
    evaluate("var sent, read; fetch('" + url("/words") +
             "', {method: 'POST', body: 'tset'}).then(r => sent = r.status);"
             "fetch('" +
             url("/read") + "').then(r => read = r.status)");
    EXPECT_EQ(JSRuntime::sendsInFlight(), 1) << "a read is not waited for";
    ASSERT_TRUE(waitFor("sent === 200 && read === 200"));
    EXPECT_EQ(JSRuntime::sendsInFlight(), 0);
}

TEST_F(JsFetch, AbortingInFlightRejectsWithAbortError) {
    server.script("/slow", {{200, {}, "late", 10s}});
    evaluate(
        "var controller = new AbortController(); var outcome; "
        "fetch('" +
        url("/slow") +
        "', {signal: controller.signal}).then(r => outcome = 'fulfilled', "
        "e => outcome = JSON.stringify(e))");
    ASSERT_TRUE(TestSupport::waitUntil([&] { return server.count("/slow") == 1; }));
    evaluate("controller.abort()");
    ASSERT_TRUE(waitFor("outcome !== undefined"));
    EXPECT_EQ(evaluate("outcome"), R"({"name":"AbortError"})");
    // The fetch has ended: its handler is gone.
    EXPECT_FALSE(onActor([&] {
        return bool(AbortSignal::fromJSValue(runtime->context().evaluateScript("controller.signal"))->onAbort);
    }));
}

TEST_F(JsFetch, ATransportFailureRejectsWithTheNativeError) {
    QTcpServer closed;
    ASSERT_TRUE(closed.listen(QHostAddress::LocalHost));
    const quint16 port = closed.serverPort();
    closed.close();
    evaluate(QStringLiteral("var outcome; fetch('http://127.0.0.1:%1/').catch(e => outcome = e)").arg(port));
    ASSERT_TRUE(waitFor("outcome !== undefined"));
    EXPECT_EQ(evaluate("[outcome.name, typeof outcome.response, Object.keys(outcome).sort()].join('|')"),
              "FetchError|string|error,name,response");
    const auto code = onActor([&] {
        const std::optional<ErrorUserInfo> info = runtime->context().objectForKeyedSubscript("outcome").toDictionary();
        try {
            std::rethrow_exception(std::get<std::exception_ptr>(info->at("error")));
        } catch (const URLError &error) {
            return error.code();
        }
    });
    EXPECT_EQ(code, URLError::cannotConnectToHost);
}

TEST_F(JsFetch, InputsThatAreNoHTTPURLAreRefused) {
    EXPECT_EQ(evaluate("var refused = []; fetch('no url').catch(e => refused.push(e.name)); "
                       "fetch('data:text/plain,hi').catch(e => refused.push(e))"),
              "[object Promise]");
    ASSERT_TRUE(waitFor("refused.length == 2"));
    EXPECT_EQ(evaluate("refused.sort().join()"), "FetchError,URL is empty");
}

TEST_F(JsFetch, AFailedStatusLogsTheRequestWithCredentialsMasked) {
    const LogCapture capture({QStringLiteral("JSRuntime"), QStringLiteral("FetchAPI")});
    server.script("/missing", {{404, {}, R"({"error": "nope"})"}});
    EXPECT_EQ(fetch("/missing",
                    "{method: 'POST', body: 'secret', headers: {'X-UserIdToken': 't', "
                    "authorization: 'Bearer t', Cookie: 'c', 'Content-Type': 'text/plain'}}"),
              "false 404");
    const QList<LogRecord> records = capture.records();
    ASSERT_EQ(records.size(), 2);
    EXPECT_EQ(records[0].level, LogLevel::Info);
    EXPECT_EQ(records[0].message, "🚇 fetch > curl --request POST \\\n--url '" + url("/missing") +
                                      "' \\\n"
                                      "--header 'Content-Type: text/plain' \\\n--header 'Cookie: ***' \\\n"
                                      "--header 'X-UserIdToken: ***' \\\n--header 'authorization: ***' \\\n"
                                      "--data '<redacted>'");
    EXPECT_EQ(records[1].level, LogLevel::Error);
    EXPECT_EQ(records[1].message, "🚇 fetch response > {\n  \"error\": \"nope\"\n}");
}

TEST(JsFetchDump, ShortFormAndMaskedNames) {
    URLRequest request(QUrl("https://h/p"));
    request.allHTTPHeaderFields = {{"MyUserIdTokenX", "a"}, {"user-id-token", "b"}, {"set-cookie", "c"}};
    EXPECT_EQ(JavascriptRuntime::detail::curlCommand(request, {.continuationLines = false}),
              "curl -X GET 'https://h/p' -H 'MyUserIdTokenX: ***' -H 'set-cookie: ***' -H 'user-id-token: b' ");
    request.httpBody = QByteArray("x");
    request.httpMethod = "PUT";
    EXPECT_EQ(JavascriptRuntime::detail::curlCommand(
                  request, {.continuationLines = false, .showBody = true, .showSensitiveValues = true}),
              "curl -X PUT 'https://h/p' -H 'MyUserIdTokenX: a' -H 'set-cookie: c' -H 'user-id-token: b' --data 'x'");
    request.httpBody = QByteArray("\xff");
    EXPECT_FALSE(JavascriptRuntime::detail::curlCommand(request, {}).contains("--data"));
}

// The mock client and the shared signal, on virtual time.
class JsFetchMock : public RuntimeTest {
protected:
    void SetUp() override { useClient(std::make_shared<MockClient>(QUrl("https://h/"), "mocked", 201)); }

    std::shared_ptr<VirtualTaskClock> clock = std::make_shared<VirtualTaskClock>();
    ScopedService<TaskClock> install{TaskClock::slot(), clock};
};

TEST_F(JsFetchMock, AnswersAfterOneHundredToFiveHundredMilliseconds) {
    evaluate("var outcome; fetch('https://h/').then(r => r.text().then(t => outcome = r.status + ' ' + t))");
    clock->advance(99ms);
    EXPECT_EQ(evaluate("String(outcome)"), "undefined");
    clock->advance(401ms);
    EXPECT_EQ(evaluate("outcome"), "201 mocked");
}

// An interim status over HTTP never reaches a script; the rule still holds for one.
TEST_F(JsFetchMock, AStatusBelowTwoHundredIsNotOk) {
    useClient(std::make_shared<MockClient>(QUrl("https://h/"), "", 199));
    evaluate("var outcome; fetch('https://h/').then(r => outcome = r.ok + ' ' + r.status)");
    clock->advance(500ms);
    EXPECT_EQ(evaluate("outcome"), "false 199");
}

TEST_F(JsFetchMock, ASharedSignalAbortsOnlyTheLatestFetch) {
    evaluate(
        "var controller = new AbortController(); var outcomes = []; for (const name of ['first', 'second']) "
        "fetch('https://h/', {signal: controller.signal}).then(r => outcomes.push(name + ' ' + r.status), "
        "e => outcomes.push(name + ' ' + e.name)); controller.abort()");
    EXPECT_EQ(evaluate("outcomes.join()"), "second AbortError");
    clock->advance(500ms);
    EXPECT_EQ(evaluate("outcomes.join()"), "second AbortError,first 201");
}
