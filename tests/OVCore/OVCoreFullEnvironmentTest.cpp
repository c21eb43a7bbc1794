#include "JavascriptRuntime/WebSocketClient.h"
#include "OVCore/AuthHandlersDelegate.h"
#include "OVCore/WebSocketStorageClient.h"
#include "OVCoreTestSupport.h"
#include "Platform/Tasks/MainActor.h"
#include "support/LogCapture.h"
#include "support/TemporaryXdgHome.h"

#include <mutex>
#include <stdexcept>

using namespace OVCore;
using namespace JavascriptRuntime;
using namespace Platform;

namespace {

// Answers with token, or fails with "no session" when it is empty; notes each request and
// whether it came on the main thread.
class FakeAuthDelegate final : public AuthHandlersDelegate {
public:
    void logout(const QString &reason) override {
        const std::lock_guard lock(mutex);
        requests << "logout " + reason;
        onMainActorEveryTime = onMainActorEveryTime && isOnMainActor();
    }
    QCoro::Task<QString> getIdToken(bool forceRefresh) override {
        {
            const std::lock_guard lock(mutex);
            requests << QStringLiteral("token %1").arg(forceRefresh);
            onMainActorEveryTime = onMainActorEveryTime && isOnMainActor();
        }
        if (token.isEmpty())
            throw std::runtime_error("no session");
        co_return token;
    }
    QStringList seen() {
        const std::lock_guard lock(mutex);
        return requests;
    }

    QString token = QStringLiteral("id-token");
    bool onMainActorEveryTime = true;

private:
    std::mutex mutex;
    QStringList requests;
};

class OVCoreFullEnvironment : public EnvironmentTest {
protected:
    void SetUp() override {
        for (const QString name :
             {"umd-gc-core-2.30.3_ios", "streamGate", "TNOVAdapter", "client", "orthova.core-10.2.0-master5121"})
            folder.write(name, noting(name));
    }
    void makeFullEnvironment(bool loadTNGCCore = true) {
        onActor([&] {
            environment = std::make_shared<OVCoreEnvironment>(std::make_shared<NoNetworkHTTPClient>(),
                                                              std::make_shared<WebSocketClient>(), loadTNGCCore,
                                                              delegate, storage, folder.path());
        });
    }
    // The text of what the promise expression settles with: "resolved:<value>" or
    // "rejected:<reason>".
    QString settled(const QString &promise) {
        evaluate(QStringLiteral("var outcome = undefined; (%1).then((v) => { outcome = 'resolved:' + v; },"
                                " (e) => { outcome = 'rejected:' + (e && e.message !== undefined ? e.message : e); })")
                     .arg(promise));
        EXPECT_TRUE(TestSupport::waitUntil([&] { return evaluate("outcome !== undefined") == "true"; }));
        return evaluate("outcome");
    }

    ScriptFolder folder;
    TemporaryXdgHome cache{"XDG_CACHE_HOME"};
    std::shared_ptr<FakeAuthDelegate> delegate = std::make_shared<FakeAuthDelegate>();
    std::shared_ptr<WebSocketStorageClient> storage = std::make_shared<WebSocketStorageClient>();
};

const QString fullSetUp = QStringLiteral("setupContext(context:loadTNGCCore:authDelegate:storageClient:)");

TEST_F(OVCoreFullEnvironment, LoadsTheFiveScriptsInOrderAndInstallsTheBridges) {
    const LogCapture log({QStringLiteral("OVCore"), QStringLiteral("OVCoreEnvironment")});
    makeFullEnvironment();
    EXPECT_EQ(evaluate("self.loaded.join()"),
              "umd-gc-core-2.30.3_ios,streamGate,TNOVAdapter,client,orthova.core-10.2.0-master5121");
    EXPECT_EQ(log.lines(), (QStringList{"🚇🖍️ " + fullSetUp + " > loading TN libraries",
                                        "🚇🖍️ " + fullSetUp + " > loaded GrammarCheckerCore.js",
                                        "🚇🖍️ " + fullSetUp + " > loaded streamGate.js",
                                        "🚇🖍️ " + fullSetUp + " > loaded TNOVAdapter.js",
                                        "🚇🖍️ " + fullSetUp + " > loaded client.js"}));
    // Constants, not properties of the global object; the socket bridge's too.
    EXPECT_EQ(evaluate("[typeof tn_auth_handlers, typeof tn_storage_client, typeof tn_socket_client,"
                       " 'tn_auth_handlers' in self, typeof tn_storage_clear, typeof setTimeout].join()"),
              "object,object,object,false,function,function");
}

TEST_F(OVCoreFullEnvironment, WithTheFlagClearOnlyTheEngineLoadsAndNoAuthOrStorageBridge) {
    makeFullEnvironment(false);
    EXPECT_EQ(evaluate("self.loaded.join()"), "orthova.core-10.2.0-master5121");
    EXPECT_EQ(evaluate("[typeof tn_auth_handlers, typeof tn_storage_client, typeof tn_socket_client].join()"),
              "undefined,undefined,object");
}

TEST_F(OVCoreFullEnvironment, GetIdTokenAsksTheDelegateOnTheMainThread) {
    makeFullEnvironment();
    EXPECT_EQ(settled("tn_auth_handlers.getIdToken(true)"), "resolved:id-token");
    delegate->token.clear();
    EXPECT_EQ(settled("tn_auth_handlers.getIdToken(false)"), "rejected:no session");
    // Without a success callback the delegate is still asked; nothing answers.
    evaluate("tn_auth_getIdToken({arguments: {forceRefresh: true}})");
    EXPECT_TRUE(TestSupport::waitUntil([&] { return delegate->seen().size() == 3; }));
    EXPECT_EQ(delegate->seen(), (QStringList{"token 1", "token 0", "token 1"}));
    EXPECT_TRUE(delegate->onMainActorEveryTime);
}

TEST_F(OVCoreFullEnvironment, LogoutNeedsAReasonText) {
    makeFullEnvironment();
    evaluate(
        "tn_auth_logout({arguments: {}}); tn_auth_logout({arguments: {reason: 401}}); tn_auth_logout({});"
        "tn_auth_logout('expired'); tn_auth_handlers.logout(undefined); tn_auth_handlers.logout('expired')");
    EXPECT_TRUE(TestSupport::waitUntil([&] { return !delegate->seen().isEmpty(); }));
    QCoreApplication::processEvents();
    EXPECT_EQ(delegate->seen(), QStringList{"logout expired"});
    EXPECT_TRUE(delegate->onMainActorEveryTime);
}

TEST_F(OVCoreFullEnvironment, StorageClientSettlesOverTheStorage) {
    makeFullEnvironment();
    EXPECT_EQ(settled("tn_storage_client.set('prefs', {level: 'picky', list: [1, 2]})"), "resolved:undefined");
    EXPECT_EQ(settled("tn_storage_client.get('prefs').then((v) => JSON.stringify(v))"),
              R"(resolved:{"level":"picky","list":[1,2]})");
    EXPECT_EQ(storage->get("prefs"), (nlohmann::json{{"level", "picky"}, {"list", {1, 2}}}));
    EXPECT_EQ(settled("tn_storage_client.get('missing')"), "resolved:undefined");

    const LogCapture log({QStringLiteral("OVCore"), QStringLiteral("OVCoreEnvironment"), LogLevel::Error});
    EXPECT_EQ(settled("tn_storage_client.set('prefs', 'bare')"), "rejected:Storage set failed");
    EXPECT_EQ(log.lines(), QStringList{"🚇🖍️ Websocket storage client: Failed to set value for key: prefs. "
                                       "Error: Encoding failed: Invalid top-level type in JSON write"});
    EXPECT_EQ(settled("tn_storage_client.delete('prefs').then(() => tn_storage_client.get('prefs'))"),
              "resolved:undefined");
    EXPECT_EQ(settled("tn_storage_client.set('a', [1]).then(() => tn_storage_client.clear())"
                      ".then(() => tn_storage_client.set('b', [2])).then(() => tn_storage_client.get('b'))"),
              "resolved:2");
    EXPECT_EQ(storage->get("a"), std::nullopt);
}

TEST_F(OVCoreFullEnvironment, ASecondSetUpOnlyLogsTheRedeclarations) {
    makeFullEnvironment();
    const LogCapture log({QStringLiteral("OVCore"), QStringLiteral("OVCoreEnvironment"), LogLevel::Error});
    onActor([&] { OVCoreEnvironment::setupContext(environment->context(), true, delegate, storage, folder.path()); });
    const QStringList lines = log.lines();
    ASSERT_EQ(lines.size(), 2);
    for (const QString &line : lines)
        EXPECT_TRUE(line.startsWith("🚇🖍️ context exception: SyntaxError") && line.contains("tn_"))
            << line.toStdString();
    EXPECT_EQ(settled("tn_auth_handlers.getIdToken(true)"), "resolved:id-token");
}

}  // namespace
