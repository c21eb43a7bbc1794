#pragma once

#include "LocalBackend/Grammar/GrammarEngine.h"
#include "LocalBackend/LocalBackendServer.h"
#include "Platform/Network/URLSession.h"
#include "support/RunTask.h"
#include "support/TimeBudget.h"

#include <QTemporaryDir>

#include <set>
#include <string>

#include <gtest/gtest.h>

// English grammar costs seconds of loading and hundreds of megabytes, and its loading keeps the
// JavaScript thread busy: tests leave it off unless their configuration has a "grammar" member.
inline nlohmann::json withGrammarOffUnlessAsked(nlohmann::json configuration = nlohmann::json::object()) {
    if (!configuration.contains("grammar"))
        configuration["grammar"] = {{"enabled", false}};
    return configuration;
}

// Whether the process's one Harper has loaded, waiting for it (only the first test waits).
inline bool harperLoaded() {
    using namespace LocalBackend;
    return GrammarEngine::shared(GrammarEngine::assetsIn(GrammarEngine::defaultHarperFolder()))
               ->waitWhileLoading(std::chrono::minutes(3)) == GrammarState::ready;
}

// The check route and a request body for it.
inline const QString checkRoute = QStringLiteral("v2/check");
inline nlohmann::json checkBody(const std::string &text, const std::string &language = "en-US") {
    return {{"text", text}, {"language", language}};
}

// The rule ids of a check's matches.
inline std::set<std::string> ruleIds(const nlohmann::json &answer) {
    std::set<std::string> ids;
    for (const nlohmann::json &match : answer.at("matches"))
        ids.insert(match.at("ruleId").get<std::string>());
    return ids;
}

// LocalBackend in this process on a free port, with a data folder of the test's own.
class LocalBackendTest : public testing::Test {
protected:
    explicit LocalBackendTest(nlohmann::json configuration = nlohmann::json::object())
        : server(
              {0, dataFolder.filePath(QStringLiteral("data")), withGrammarOffUnlessAsked(std::move(configuration))}) {}

    void SetUp() override {
        const auto started = server.start();
        ASSERT_TRUE(started) << started.error().description().toStdString();
    }

    struct Answer {
        int status = 0;
        nlohmann::json body;
        QString contentType;
    };

    // Sends a request to path ("api/x") and parses the answer, which is always JSON.
    Answer send(const QString &path, const QByteArray &method = "GET", const QByteArray &body = {},
                const Platform::HTTPHeaderFields &headers = {}) {
        return sendTo(server, path, method, body, headers);
    }
    // The same to another server.
    Answer sendTo(const LocalBackend::LocalBackendServer &to, const QString &path, const QByteArray &method = "GET",
                  const QByteArray &body = {}, const Platform::HTTPHeaderFields &headers = {}) {
        Platform::URLRequest request(to.baseURL().resolved(QUrl(path)));
        // A check that loads a language's rules takes far longer in a slower build.
        request.timeoutInterval =
            std::chrono::milliseconds(TestSupport::timeBudget(int(request.timeoutInterval.count())));
        request.httpMethod = QString::fromLatin1(method);
        for (const auto &[name, value] : headers)
            request.setValue(value, name);
        if (method == "POST")
            request.httpBody = body;
        const auto result = TestSupport::runToCompletion(session.data(request));
        const auto response = std::dynamic_pointer_cast<const Platform::HTTPURLResponse>(result.response);
        Answer answer{response->statusCode(), nlohmann::json::parse(result.data.toStdString()),
                      response->value(QStringLiteral("Content-Type")).value_or(QString())};
        return answer;
    }
    Answer post(const QString &path, const QByteArray &body) {
        return send(path, "POST", body, {{QStringLiteral("Content-Type"), QStringLiteral("application/json")}});
    }
    Answer post(const QString &path, const nlohmann::json &body) {
        return post(path, QByteArray::fromStdString(body.dump()));
    }

    QTemporaryDir dataFolder;
    LocalBackend::LocalBackendServer server;
    Platform::URLSession session;
};
