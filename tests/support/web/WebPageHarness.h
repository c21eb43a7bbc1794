#pragma once

// A web page of its own profile for the tests of the web layer, in a child of a private desktop
// (runSuiteInDesktopSession). Header only: only the programs that link the web engine use it.

#include "Platform/WebView/WebPage.h"
#include "Platform/WebView/WebProfile.h"
#include "support/ChildSuite.h"
#include "support/TemporaryXdgHome.h"
#include "support/WaitFor.h"

#include <QUrl>
#include <QVariant>
#include <QWebEngineScript>

#include <unistd.h>

#include <memory>
#include <optional>
#include <vector>

namespace TestSupport {

// Sets what the engine needs in a test child, before the first profile starts it: the build
// machine runs the tests as root, where the engine's sandbox refuses to start.
inline void prepareWebEngineChild() {
    if (geteuid() == 0)
        qputenv("QTWEBENGINE_DISABLE_SANDBOX", "1");
}

// The page of a web fixture under tests/fixtures/web/.
inline QUrl webFixture(const QString &name) {
    return QUrl::fromLocalFile(QStringLiteral(ORTHOVA_TEST_FIXTURES "/web/") + name);
}

// A data home of the test process's own, kept until it ends: the engine writes a profile's
// storage for a while after the profile is gone.
inline TemporaryXdgHome &webDataHome() {
    static TemporaryXdgHome home("XDG_DATA_HOME");
    return home;
}

// What script evaluates to in the page's main world, once the page answered.
inline QVariant evaluatedInPage(QWebEnginePage &page, const QString &script) {
    std::optional<QVariant> result;
    page.runJavaScript(script, QWebEngineScript::MainWorld, [&](const QVariant &value) { result = value; });
    waitFor([&] { return result.has_value(); }, 30000);
    return result.value_or(QVariant(QStringLiteral("<no answer>")));
}

struct PostedMessage {
    QString handlerName;
    QString body;
    QUrl frameUrl;
};

class WebPageHarness {
public:
    explicit WebPageHarness(const QString &profileName = QStringLiteral("Tests"))
        : dataHome(webDataHome()),
          profile(std::make_unique<Platform::WebProfile>(profileName, QStringLiteral("OrthovaTests/1.0"))),
          page(std::make_unique<Platform::WebPage>(profile.get())) {
        QObject::connect(page.get(), &Platform::WebPage::scriptMessageReceived, page.get(),
                         [this](const QString &handlerName, const QString &body, const QUrl &frameUrl) {
                             messages.push_back({handlerName, body, frameUrl});
                         });
        QObject::connect(page.get(), &QWebEnginePage::loadFinished, page.get(), [this](bool ok) { loaded = ok; });
    }
    ~WebPageHarness() { page.reset(); }

    // Loads url and waits until it has loaded; whether it did.
    bool load(const QUrl &url) {
        loaded.reset();
        page->load(url);
        return waitFor([&] { return loaded.has_value(); }, 60000) && *loaded;
    }

    // What script evaluates to in the main world, once the page answered.
    QVariant evaluated(const QString &script) { return evaluatedInPage(*page, script); }

    // Waits until a message has arrived at least count messages in all.
    bool waitForMessages(std::size_t count) {
        return waitFor([&] { return messages.size() >= count; }, 30000);
    }

    // Before the profile, which keeps its storage there.
    TemporaryXdgHome &dataHome;
    std::unique_ptr<Platform::WebProfile> profile;
    std::unique_ptr<Platform::WebPage> page;
    std::vector<PostedMessage> messages;
    std::optional<bool> loaded;
};

// A suite of page cases for runSuiteInDesktopSession: in the child, the engine prepared and a
// fresh page in harness; in the parent run, skipped.
class WebEngineChildSuite : public ChildSuite {
protected:
    void SetUp() override {
        prepareWebEngineChild();
        harness.emplace();
    }

    std::optional<WebPageHarness> harness;
};

}  // namespace TestSupport
