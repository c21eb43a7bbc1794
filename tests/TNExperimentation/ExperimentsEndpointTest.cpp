#include "TNExperimentation/ExperimentsEndpoint.h"

#include "TNNetworking/HTTPNetworking.h"
#include "TNNetworking/NetworkingError.h"
#include "support/RunTask.h"
#include "support/ScriptedServer.h"

#include <gtest/gtest.h>

using namespace TNExperimentation;
using namespace TNNetworking;
using namespace Platform;
using TestSupport::runToCompletion;
using TestSupport::ScriptedServer;
using Authorization = ExperimentsEndpoint::Authorization;

namespace {

const std::string route = "/worker/abtest-experiments-info";
const std::string emptyAnswer = R"({"abExperimentsInfo": {}})";

// Sends the endpoint to a scripted service and answers what it received.
class ExperimentsEndpointWire : public testing::Test {
protected:
    void SetUp() override { server.script(route, {{200, {}, emptyAnswer}}); }

    ScriptedServer::ReceivedRequest send(std::optional<Authorization> authorization, std::optional<qint64> sessionId) {
        const std::size_t before = server.requests().size();
        runToCompletion(client.perform(ExperimentsEndpoint(TNBase::PlatformType::macOS, authorization, sessionId)));
        const auto requests = server.requests();
        EXPECT_EQ(requests.size(), before + 1);
        return requests.back();
    }

    static std::size_t cookieFields(const ScriptedServer::ReceivedRequest &request) {
        return std::ranges::count_if(request.headers, [](const auto &field) {
            return QString::fromStdString(field.first).compare(QStringLiteral("Cookie"), Qt::CaseInsensitive) == 0;
        });
    }

    ScriptedServer server;
    HTTPNetworking client{server.baseURL()};
};

TEST_F(ExperimentsEndpointWire, WithoutSessionOrIdentityOnlyThePlatformTravels) {
    const auto request = send(std::nullopt, std::nullopt);
    EXPECT_EQ(request.method, "GET");
    EXPECT_EQ(request.path, route);
    EXPECT_EQ(request.query, "platform=macos-app");
    EXPECT_EQ(request.header("platform-type"), "macos-app");
    EXPECT_EQ(request.header("tn-product"), "PARAPHRASER");
    EXPECT_EQ(request.header("Cookie"), std::nullopt);
    EXPECT_EQ(request.header("useridtoken"), std::nullopt);
}

TEST_F(ExperimentsEndpointWire, TheSessionTravelsAsCookieWithItsSign) {
    EXPECT_EQ(send(std::nullopt, 42).header("Cookie"), "abIDV2=42; tn_expt=eyJzZXNzaW9uSWQiOjQyfQ==");
    // {"sessionId":-7}
    EXPECT_EQ(send(std::nullopt, -7).header("Cookie"), "abIDV2=-7; tn_expt=eyJzZXNzaW9uSWQiOi03fQ==");
}

TEST_F(ExperimentsEndpointWire, EachIdentityHasItsOnePlace) {
    const auto token = send(Authorization::idToken("tok.en+/="), std::nullopt);
    EXPECT_EQ(token.query, "platform=macos-app");
    EXPECT_EQ(token.header("useridtoken"), "tok.en+/=");

    EXPECT_EQ(send(Authorization::userId("u 1"), std::nullopt).query, "platform=macos-app&user_id=u%201");
    EXPECT_EQ(send(Authorization::deviceId("d-1"), std::nullopt).query, "platform=macos-app&device_id=d-1");
    const auto email = send(Authorization::email("a+b@example.org"), std::nullopt);
    EXPECT_EQ(email.query, "platform=macos-app&email=a%2Bb%40example.org");
    EXPECT_EQ(email.header("useridtoken"), std::nullopt);
}

TEST_F(ExperimentsEndpointWire, TheCookieJarNeitherAddsToNorDoublesTheSessionCookie) {
    server.script(route, {{200, {{"Set-Cookie", "abIDV2=5; Path=/"}, {"Set-Cookie", "other=1; Path=/"}}, emptyAnswer},
                          {200, {}, emptyAnswer}});
    send(std::nullopt, std::nullopt);

    const auto request = send(std::nullopt, 42);
    EXPECT_EQ(request.header("Cookie"), "abIDV2=42; tn_expt=eyJzZXNzaW9uSWQiOjQyfQ==");
    EXPECT_EQ(cookieFields(request), 1u);
}

// A client whose requests have the URL a test chooses.
class FixedURLClient final : public Networking {
public:
    explicit FixedURLClient(QUrl url) : m_url(std::move(url)) {}
    URLRequest makeRequest(const QString &, HTTPMethod, const std::optional<HTTPHeaderFields> &,
                           const std::optional<nlohmann::json> &) override {
        return URLRequest(m_url);
    }
    QCoro::Task<HTTPHeaderFields> send(EndpointCall, bool, CancellationToken) override { co_return {}; }

private:
    QUrl m_url;
};

TEST(ExperimentsEndpoint, ARequestWithoutAUsableURLFails) {
    const struct {
        QUrl url;
        const char *message;
    } cases[] = {
        {QUrl(), "Failed to get URL from base request"},
        {QUrl(QStringLiteral("http://[::1/x")), "Failed to parse the request URL"},
    };
    for (const auto &testCase : cases) {
        FixedURLClient client(testCase.url);
        try {
            runToCompletion(ExperimentsEndpoint(TNBase::PlatformType::macOS, std::nullopt, 1).urlRequest(client));
            ADD_FAILURE() << testCase.message;
        } catch (const NetworkingError &error) {
            EXPECT_EQ(error.category(), NetworkingError::Category::invalidInput);
            EXPECT_EQ(error.message(), QString::fromLatin1(testCase.message));
        }
    }
}

TEST(ExperimentsEndpoint, ServiceURLsReadBackFromTheirRawValues) {
    using ServiceURL = ExperimentsEndpoint::ServiceURL;
    EXPECT_EQ(serviceURLFromRawValue(rawValue(ServiceURL::production)), ServiceURL::production);
    EXPECT_EQ(serviceURLFromRawValue("https://elsewhere.example/"), std::nullopt);
}

}  // namespace
