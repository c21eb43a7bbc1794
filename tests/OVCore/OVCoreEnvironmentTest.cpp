#include "OVCoreTestSupport.h"
#include "support/LogCapture.h"

using namespace OVCore;
using namespace JavascriptRuntime;

namespace {

class OVCoreEnvironmentTest : public EnvironmentTest {
protected:
    void SetUp() override {
        for (const QString name :
             {"umd-gc-core-2.30.3_ios", "streamGate", "TNOVAdapter", "client", "orthova.core-10.2.0-master5121"})
            folder.write(name, noting(name));
    }
    ScriptFolder folder;
};

TEST_F(OVCoreEnvironmentTest, FlagClearLoadsOnlyTheEngine) {
    LogCapture log({QStringLiteral("OVCore"), QStringLiteral("OVCoreEnvironment")});
    makeEnvironment(std::make_shared<NoNetworkHTTPClient>(), folder.path());
    EXPECT_EQ(evaluate("self.loaded.join()"), "orthova.core-10.2.0-master5121");
    EXPECT_EQ(evaluate("self === this && typeof fetch"), "function");
    EXPECT_TRUE(log.lines().isEmpty());
}

TEST_F(OVCoreEnvironmentTest, FlagSetLoadsCoreAndClientFirst) {
    LogCapture log({QStringLiteral("OVCore"), QStringLiteral("OVCoreEnvironment")});
    makeEnvironment(std::make_shared<NoNetworkHTTPClient>(), folder.path(), true);
    EXPECT_EQ(evaluate("self.loaded.join()"), "umd-gc-core-2.30.3_ios,client,orthova.core-10.2.0-master5121");
    EXPECT_EQ(log.lines(), QStringList{"🚇🖍️ setupContext(context:loadTNGCCore:) > loading TN libraries"});
}

// A throwing or missing script is logged once and loading goes on with the next file.
TEST_F(OVCoreEnvironmentTest, AFailingScriptIsLoggedAndTheNextLoads) {
    folder.write("umd-gc-core-2.30.3_ios", "throw new TypeError('broken core')");
    QFile::remove(folder.path() + "/client.js");
    LogCapture log({QStringLiteral("OVCore"), QStringLiteral("OVCoreEnvironment"), Platform::LogLevel::Error});
    makeEnvironment(std::make_shared<NoNetworkHTTPClient>(), folder.path(), true);
    EXPECT_EQ(evaluate("self.loaded.join()"), "orthova.core-10.2.0-master5121");
    const QStringList lines = log.lines();
    ASSERT_EQ(lines.size(), 2);
    EXPECT_EQ(lines[0], "🚇🖍️ context exception: TypeError: broken core");
    EXPECT_TRUE(lines[1].startsWith("🚇🖍️ could not read script ") && lines[1].contains("client.js"))
        << lines[1].toStdString();
}

TEST_F(OVCoreEnvironmentTest, PaidSubscriptionAsTheEngineSettlesIt) {
    folder.write("orthova.core-10.2.0-master5121",
                 "var calls = []; var Checker = {checkForPaidSubscription(user, empty, token) {"
                 "  calls.push([user, empty, token].join('|'));"
                 "  if (token === 'bad') return Promise.reject({reason: 'InvalidCredentials', status: 401});"
                 "  return Promise.resolve(token === 'paid'); }};");
    makeEnvironment(std::make_shared<NoNetworkHTTPClient>(), folder.path());
    EXPECT_TRUE(TestSupport::runToCompletion(environment->checkForPaidSubscription("ann", "paid")));
    EXPECT_FALSE(TestSupport::runToCompletion(environment->checkForPaidSubscription("ann", "free")));
    const TextFieldError error = textFieldErrorOf([&] {
        try {
            TestSupport::runToCompletion(environment->checkForPaidSubscription("ann", "bad"));
        } catch (...) {
            throw TextFieldError(std::current_exception(), TextFieldErrorCategory::unspecific, std::nullopt);
        }
    });
    EXPECT_EQ(error.category(), TextFieldErrorCategory::invalidCredentials);
    EXPECT_EQ(error.code(), 401);
    EXPECT_EQ(evaluate("calls.join()"), "ann||paid,ann||free,ann||bad");
}

TEST_F(OVCoreEnvironmentTest, AddingAWordAwaitsTheEngine) {
    folder.write("orthova.core-10.2.0-master5121",
                 "var words = []; var grammarCheckerCore = {addAWordToDictionary(word) {"
                 "  words.push(word); return Promise.resolve({ignored: true}); }};");
    makeEnvironment(std::make_shared<NoNetworkHTTPClient>(), folder.path());
    TestSupport::runToCompletion(environment->addAWordToDictionary("Orthova"));
    EXPECT_EQ(evaluate("words.join()"), "Orthova");
}

// A context still held elsewhere sees "self" cleared once the environment is gone.
TEST_F(OVCoreEnvironmentTest, ReleaseClearsSelf) {
    makeEnvironment(std::make_shared<NoNetworkHTTPClient>(), folder.path());
    std::optional<JSContext> context = onActor([&] { return std::optional(environment->context()); });
    onActor([&] { environment.reset(); });
    EXPECT_TRUE(onActor([&] { return context->objectForKeyedSubscript("self").isUndefined(); }));
    onActor([&] { context.reset(); });
}

TEST_F(OVCoreEnvironmentTest, TheBundledEngineDefinesItsGlobals) {
    makeEnvironment(std::make_shared<NoNetworkHTTPClient>(), OVCoreEnvironment::bundleFolder());
    EXPECT_EQ(evaluate("[typeof TextField, typeof Checker.checkForPaidSubscription, "
                       "typeof grammarCheckerCore.addAWordToDictionary, "
                       "typeof grammarCheckerCore.getAICommandSuggestions].join()"),
              "function,function,function,function");
}

}  // namespace
