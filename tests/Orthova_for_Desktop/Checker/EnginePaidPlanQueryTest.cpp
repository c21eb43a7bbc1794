#include "OVCore/OVCoreTestSupport.h"
#include "Orthova_for_Desktop/Checker/EnginePaidPlanQuery.h"
#include "Orthova_for_Desktop/Checker/EngineTextFieldRegistry.h"
#include "Platform/Errors/PlatformError.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

using namespace Orthova;

namespace {

// The query asks the engine of the installed registry; an engine that rejects the token must
// reach the account controller as rejected credentials, anything else as it was.
class EnginePaidPlanQueryTest : public EnvironmentTest {
protected:
    void SetUp() override {
        folder.write("orthova.core-10.2.0-master5121",
                     "var Checker = {checkForPaidSubscription(user, empty, token) {"
                     "  if (token === 'bad') return Promise.reject({reason: 'InvalidCredentials', status: 401});"
                     "  if (token === 'down') return Promise.reject({reason: 'ServiceUnavailable', status: 503});"
                     "  return Promise.resolve(user === 'ann' && token === 'paid'); }};");
        makeEnvironment(std::make_shared<NoNetworkHTTPClient>(), folder.path());
        onActor([&] { registry = std::make_shared<EngineTextFieldRegistry>(environment); });
        installed.emplace(OVCoreTextFields::slot(), registry);
    }
    void TearDown() override {
        installed.reset();
        onActor([&] { registry.reset(); });
        EnvironmentTest::TearDown();
    }
    bool ask(const QString &token) {
        return TestSupport::runToCompletion(EnginePaidPlanQuery().checkForPaidSubscription("ann", token));
    }

    ScriptFolder folder;
    std::shared_ptr<EngineTextFieldRegistry> registry;
    std::optional<Platform::ScopedService<OVCoreTextFields>> installed;
};

TEST_F(EnginePaidPlanQueryTest, AnswersWhatTheEngineSettles) {
    EXPECT_TRUE(ask("paid"));
    EXPECT_FALSE(ask("free"));
}

TEST_F(EnginePaidPlanQueryTest, ARejectedTokenIsReportedAsInvalidCredentials) {
    try {
        ask("bad");
        ADD_FAILURE() << "no rejection";
    } catch (const Platform::PlatformError &error) {
        const auto reason = error.userInfo().find(QStringLiteral("reason"));
        ASSERT_NE(reason, error.userInfo().end());
        EXPECT_EQ(std::get<nlohmann::json>(reason->second), "InvalidCredentials");
        EXPECT_EQ(error.code(), 401);
    }
}

TEST_F(EnginePaidPlanQueryTest, OtherFailuresAreNotMistakenForRejectedCredentials) {
    try {
        ask("down");
        ADD_FAILURE() << "no rejection";
    } catch (const std::exception &error) {
        const OVCore::TextFieldError bridged(std::current_exception(), OVCore::TextFieldErrorCategory::unspecific,
                                             std::nullopt);
        EXPECT_NE(bridged.category(), OVCore::TextFieldErrorCategory::invalidCredentials) << error.what();
    }
}

}  // namespace
