#include "Orthova_for_Desktop/WebWindows/impl/WebSiteData.h"

#include "Platform/Tasks/SignalWait.h"
#include "Platform/WebView/WebPage.h"
#include "Platform/WebView/WebProfile.h"

#include <memory>

using namespace Platform;

namespace Orthova {

namespace {
// One awaited step after another, then posts to the handler "siteDataCleared" what failed.
const QString webSiteDataScript = QStringLiteral(R"JS((async function () {
var failures = [];
async function step(name, run) { try { await run(); } catch (e) { failures.push(name + ": " + e); } }
await step("localStorage", function () { localStorage.clear(); });
await step("sessionStorage", function () { sessionStorage.clear(); });
await step("indexedDB", async function () {
    if (!window.indexedDB || !indexedDB.databases) return;
    for (const database of await indexedDB.databases()) {
        await new Promise(function (done) {
            var request = indexedDB.deleteDatabase(database.name);
            request.onsuccess = request.onerror = request.onblocked = function () { done(); };
        });
    }
});
await step("caches", async function () {
    if (!window.caches) return;
    for (const key of await caches.keys()) await caches.delete(key);
});
await step("serviceWorkers", async function () {
    if (!navigator.serviceWorker) return;
    for (const registration of await navigator.serviceWorker.getRegistrations()) await registration.unregister();
});
window.webkit.messageHandlers.siteDataCleared.postMessage(failures.join("; "));
})();)JS");
}  // namespace

QCoro::Task<Result<QString>> clearWebSiteData(WebProfile *profile, QUrl originPage) {
    const auto hidden = std::make_unique<WebPage>(profile);
    WebPage *page = hidden.get();
    page->addMessageHandler(QStringLiteral("siteDataCleared"));

    auto loaded = nextSignal(page, &QWebEnginePage::loadFinished);
    page->load(originPage);
    if (!co_await loaded)
        co_return Failure(QStringLiteral("the page did not load"));
    auto cleared = nextSignal(page, &WebPage::scriptMessageReceived);
    page->evaluate(webSiteDataScript);
    const auto [handlerName, failures, frameUrl] = co_await cleared;
    Q_UNUSED(handlerName);
    Q_UNUSED(frameUrl);
    co_return failures;
}

}  // namespace Orthova
