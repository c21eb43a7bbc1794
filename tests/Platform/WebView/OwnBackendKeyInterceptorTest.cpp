// A web view reaches the user's own LocalBackend with its secret, on a real engine in a private
// desktop: the program's loads and its pages' requests carry it, another site's do not, and
// nothing goes there while it does not answer.
#include "Platform/LocalBackendAccess/LocalBackendAccess.h"
#include "support/DesktopSession.h"
#include "support/ScriptedServer.h"
#include "support/web/WebPageHarness.h"

#include <gtest/gtest.h>

using namespace Platform;
using namespace TestSupport;

namespace {

TEST(OwnBackendKeyInterceptor, RunsInAPrivateDesktop) {
    EXPECT_EQ(runSuiteInDesktopSession(QStringLiteral("OwnBackendKeyInPage")), 0);
}

TESTSUPPORT_CHILD_CASES("OwnBackendKeyInPage.*");
class OwnBackendKeyInPage : public WebEngineChildSuite {
protected:
    void SetUp() override {
        WebEngineChildSuite::SetUp();
        if (IsSkipped())
            return;
        access->setReady("s3cret");
        installed.emplace(LocalBackendAccess::slot(), access);
    }

    // The keys that the own server's requests for path carried, in order.
    std::vector<std::optional<std::string>> keysSentFor(const std::string &path) const {
        std::vector<std::optional<std::string>> keys;
        for (const auto &request : own.requests())
            if (request.path == path)
                keys.push_back(request.header("Orthova-Backend-Key"));
        return keys;
    }

    ScriptedServer own;
    ScriptedServer elsewhere;
    const std::shared_ptr<LocalBackendAccess> access =
        std::make_shared<LocalBackendAccess>(own.baseURL().adjusted(QUrl::StripTrailingSlash), QString());
    std::optional<ScopedService<LocalBackendAccess>> installed;
};

TEST_F(OwnBackendKeyInPage, OnlyTheProgramsLoadsAndItsOwnPagesRequestsCarryTheSecret) {
    const std::string asksForData = "<!DOCTYPE html><script>fetch('" +
                                    own.baseURL().resolved(QUrl("/data")).toString().toStdString() +
                                    "', {mode: 'no-cors'});</script>";
    own.script("/page", {{200, {{"Content-Type", "text/html"}}, asksForData}});
    own.script("/data", {{200, {{"Content-Type", "application/json"}}, "{}"}});
    elsewhere.script("/page", {{200, {{"Content-Type", "text/html"}}, asksForData}});

    ASSERT_TRUE(harness->load(own.baseURL().resolved(QUrl("/page"))));
    ASSERT_TRUE(waitFor([&] { return own.count("/data") == 1; }, 30000));
    EXPECT_EQ(keysSentFor("/page"), (std::vector<std::optional<std::string>>{"s3cret"}));
    EXPECT_EQ(keysSentFor("/data"), (std::vector<std::optional<std::string>>{"s3cret"}));

    ASSERT_TRUE(harness->load(elsewhere.baseURL().resolved(QUrl("/page"))));
    ASSERT_TRUE(waitFor([&] { return own.count("/data") == 2; }, 30000));
    EXPECT_EQ(keysSentFor("/data").back(), std::nullopt);
    EXPECT_FALSE(elsewhere.requests().front().header("Orthova-Backend-Key"));

    access->setFailed(QStringLiteral("it crashed"));
    EXPECT_FALSE(harness->load(own.baseURL().resolved(QUrl("/page"))));
    EXPECT_EQ(own.count("/page"), 1);
}

}  // namespace
