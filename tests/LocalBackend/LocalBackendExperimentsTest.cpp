#include "LocalBackendTestSupport.h"

#include "Platform/UserDefaults/UserDefaults.h"
#include "TNExperimentation/ExperimentationController.h"
#include "TNNetworking/HTTPNetworking.h"
#include "support/TemporaryXdgHome.h"

#include <QRegularExpression>

using namespace LocalBackend;
using namespace Platform;
using TestSupport::runToCompletion;

namespace {

struct ExperimentsAnswer {
    nlohmann::json body;
    std::optional<QString> setCookie;
};

// The answer to one request carrying cookie (none when absent), through a session of its own
// so that no cookie jar adds to it.
ExperimentsAnswer askForExperiments(const LocalBackendServer &server, const std::optional<QString> &cookie) {
    URLRequest request(server.baseURL().resolved(QUrl(QStringLiteral("worker/abtest-experiments-info"))));
    if (cookie)
        request.setValue(*cookie, QStringLiteral("Cookie"));
    URLSession session;
    const auto result = runToCompletion(session.data(request));
    const auto response = std::dynamic_pointer_cast<const HTTPURLResponse>(result.response);
    EXPECT_EQ(response->statusCode(), 200);
    return {nlohmann::json::parse(result.data.toStdString()), response->value(QStringLiteral("Set-Cookie"))};
}

}  // namespace

// The experiments the default configuration serves.
using LocalBackendExperiments = LocalBackendTest;

TEST_F(LocalBackendExperiments, ExperimentsComeWithASessionCookieUnlessTheRequestHasOne) {
    const std::pair<std::optional<QString>, bool> cases[] = {
        {std::nullopt, true},
        {QStringLiteral("abIDV2=5"), false},
        {QStringLiteral("a=1; abIDV2=5"), false},
        {QStringLiteral("xabIDV2=5"), true},
        {QStringLiteral("a=abIDV2"), true},
    };
    const QRegularExpression sessionCookie(QStringLiteral("^abIDV2=[1-9][0-9]*; Path=/$"));
    for (const auto &[cookie, expectsOne] : cases) {
        SCOPED_TRACE(cookie.value_or(QStringLiteral("(no cookie)")).toStdString());
        const ExperimentsAnswer answer = askForExperiments(server, cookie);
        EXPECT_EQ(answer.body, nlohmann::json::parse(R"({"abExperimentsInfo": {"example_experiment":
            {"fallBack": "off", "variant": "on", "live": true, "meta": {"minimum_version": "1.0"}}}})"));
        EXPECT_EQ(answer.setCookie.has_value(), expectsOne);
        if (answer.setCookie) {
            EXPECT_TRUE(sessionCookie.match(*answer.setCookie).hasMatch()) << answer.setCookie->toStdString();
        }
    }
    EXPECT_NE(askForExperiments(server, std::nullopt).setCookie, askForExperiments(server, std::nullopt).setCookie);
}

TEST(LocalBackendExperimentsConfiguration, ServesTheConfiguredExperimentsAndRefusesOthers) {
    const auto configured = nlohmann::json::parse(R"({"experiments": {"colour": {"variant": "red"}}})");
    LocalBackendServer server({0, {}, withGrammarOffUnlessAsked(configured)});
    ASSERT_TRUE(server.start());
    EXPECT_EQ(askForExperiments(server, std::nullopt).body,
              nlohmann::json({{"abExperimentsInfo", configured.at("experiments")}}));

    for (const char *malformed : {R"({"experiments": []})", R"({"experiments": {"colour": "red"}})"}) {
        LocalBackendServer refused({0, {}, withGrammarOffUnlessAsked(nlohmann::json::parse(malformed))});
        EXPECT_FALSE(refused.start()) << malformed;
    }
}

// The application's controller against the route: the example experiment and a session id.
TEST_F(LocalBackendExperiments, TheControllerLoadsTheExampleExperimentAndKeepsTheSessionID) {
    TemporaryXdgHome configHome("XDG_CONFIG_HOME");
    auto suite = UserDefaults::open(QStringLiteral("LocalBackendExperiments"));
    ASSERT_TRUE(suite);
    TNExperimentation::ExperimentationController controller(
        std::make_shared<TNNetworking::HTTPNetworking>(server.baseURL()), **suite);

    runToCompletion(controller.fetch(std::nullopt, TNBase::PlatformType::macOS, false));
    const auto &experiments = controller.state().experiments();
    ASSERT_EQ(experiments.size(), 1u);
    EXPECT_EQ(experiments.at(QStringLiteral("example_experiment")).assignedValue(), QStringLiteral("on"));
    const QVariant sessionID = (*suite)->object(QStringLiteral("abIDV2"));
    EXPECT_GT(sessionID.toLongLong(), 0);

    // A forced load sends that id back, so it stays as it is.
    runToCompletion(controller.fetch(std::nullopt, TNBase::PlatformType::macOS, true));
    EXPECT_EQ((*suite)->object(QStringLiteral("abIDV2")), sessionID);
    EXPECT_EQ(server.requestCount("/worker/abtest-experiments-info"), 2);
}
