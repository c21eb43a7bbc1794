#include "OVCore/OVCoreTestSupport.h"
#include "Orthova_for_Desktop/Checker/EngineTextFieldRegistry.h"
#include "Orthova_for_Desktop/Checker/EngineWarmUp.h"
#include "support/LogCapture.h"

#include <gtest/gtest.h>

#include <atomic>

using namespace Orthova;

namespace {

// A client that counts what the engine asks of a server, and answers nothing.
class CountingHTTPClient final : public JavascriptRuntime::HTTPClient {
public:
    QCoro::Task<Result> data(Platform::URLRequest request, Platform::CancellationToken) override {
        ++requests;
        throw Platform::URLError(Platform::URLError::notConnectedToInternet, request.url);
    }
    std::atomic<int> requests = 0;
};

}  // namespace

TEST(EngineWarmUp, MakesAFieldInTheEngineAndDropsItWithoutAskingAServer) {
    LogCapture log({.category = QStringLiteral("CheckerTasks")});
    const auto client = std::make_shared<CountingHTTPClient>();
    std::shared_ptr<OVCore::OVCoreEnvironment> environment;
    std::shared_ptr<EngineTextFieldRegistry> registry;
    onActor([&] {
        environment =
            std::make_shared<OVCore::OVCoreEnvironment>(client, false, OVCore::OVCoreEnvironment::bundleFolder());
        registry = std::make_shared<EngineTextFieldRegistry>(environment);
    });

    TestSupport::runToCompletion(warmUpCheckingEngine(registry, QUrl(QStringLiteral("http://127.0.0.1:9/"))));

    const QStringList lines = log.lines();
    ASSERT_EQ(lines.size(), 1) << lines.join(u'\n').toStdString();
    EXPECT_TRUE(lines.front().contains(QStringLiteral("the engine is ready"))) << lines.front().toStdString();
    // Its field is gone from the engine and was never one of the inputs' fields.
    EXPECT_EQ(
        onActor([&] {
            return environment->context().evaluateScript(QStringLiteral("typeof textField_engine_warm_up")).toString();
        }),
        QStringLiteral("undefined"));
    EXPECT_TRUE(onActor([&] { return registry->textFields().items().isEmpty(); }));
    EXPECT_EQ(client->requests, 0);
    onActor([&] {
        registry.reset();
        environment.reset();
    });
}
