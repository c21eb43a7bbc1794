// The web layer on a real engine, in a private desktop: message handlers, scripts and profiles.
#include "support/DesktopSession.h"
#include "support/web/WebPageHarness.h"

#include <QFileInfo>

#include <gtest/gtest.h>

using namespace Platform;
using namespace TestSupport;

namespace {

TEST(WebBridge, RunsInAPrivateDesktop) { EXPECT_EQ(runSuiteInDesktopSession(QStringLiteral("WebBridgeInPage")), 0); }

class WebBridgeInPage : public WebEngineChildSuite {
protected:
    void SetUp() override {
        WebEngineChildSuite::SetUp();
        if (HasFatalFailure())
            return;
        harness->page->addMessageHandler(QStringLiteral("test"));
        ASSERT_TRUE(harness->load(webFixture(QStringLiteral("bridge.html"))));
    }

    // Posts body from the page and waits for what arrives.
    std::optional<PostedMessage> posted(const QString &bodyExpression) {
        const std::size_t before = harness->messages.size();
        harness->page->evaluate(
            QStringLiteral("window.webkit.messageHandlers.test.postMessage(%1);").arg(bodyExpression));
        if (!harness->waitForMessages(before + 1))
            return std::nullopt;
        return harness->messages.back();
    }
};
TESTSUPPORT_CHILD_CASES("WebBridgeInPage.*");

TEST_F(WebBridgeInPage, APostMadeBeforeTheBridgeConnectedArrivesWithTheHandlerAndTheFrame) {
    ASSERT_TRUE(harness->waitForMessages(1));
    const PostedMessage &early = harness->messages.front();
    EXPECT_EQ(early.handlerName, "test");
    EXPECT_EQ(early.body, "posted early");
    EXPECT_EQ(early.frameUrl, webFixture(QStringLiteral("bridge.html")));
}

TEST_F(WebBridgeInPage, AStringBodyArrivesAsItIsAndAnyOtherAsItsText) {
    ASSERT_TRUE(harness->waitForMessages(1));
    const struct {
        QString expression;
        QString arrives;
    } cases[] = {
        {QStringLiteral("'{\"command\":\"READY\"}'"), QStringLiteral("{\"command\":\"READY\"}")},
        {QStringLiteral("{command: 'READY'}"), QStringLiteral("[object Object]")},
        {QStringLiteral("42"), QStringLiteral("42")},
        {QStringLiteral("null"), QStringLiteral("null")},
    };
    for (const auto &each : cases) {
        const std::optional<PostedMessage> message = posted(each.expression);
        ASSERT_TRUE(message) << each.expression.toStdString();
        EXPECT_EQ(message->body, each.arrives) << each.expression.toStdString();
    }
}

TEST_F(WebBridgeInPage, AFrameInsideThePageHasNoHandler) {
    ASSERT_TRUE(waitFor([&] { return harness->evaluated(QStringLiteral("typeof frameHasHandler")) == "boolean"; }));
    EXPECT_EQ(harness->evaluated(QStringLiteral("frameHasHandler")), false);
    EXPECT_EQ(harness->evaluated(QStringLiteral("typeof window.webkit.messageHandlers.test.postMessage")), "function");
}

TEST_F(WebBridgeInPage, AnExceptionComesBackAsTextAndAScriptThatRunsThroughReportsNone) {
    const struct {
        QString script;
        std::optional<QString> error;
    } cases[] = {
        {QStringLiteral("throw new TypeError('no such page');"), QStringLiteral("TypeError: no such page")},
        {QStringLiteral("undefinedFunction();"), QStringLiteral("ReferenceError: undefinedFunction is not defined")},
        {QStringLiteral("window.ranThrough = true; // a comment at the end"), std::nullopt},
    };
    for (const auto &each : cases) {
        std::optional<std::optional<QString>> reported;
        harness->page->evaluateReportingErrors(each.script, [&](std::optional<QString> error) { reported = error; });
        ASSERT_TRUE(waitFor([&] { return reported.has_value(); })) << each.script.toStdString();
        EXPECT_EQ(*reported, each.error) << each.script.toStdString();
    }
    EXPECT_EQ(harness->evaluated(QStringLiteral("window.ranThrough")), true);
}

TEST_F(WebBridgeInPage, HooksAnswerTheEngineInPlaceOfItsDefaults) {
    struct Navigation {
        QUrl url;
        bool isMainFrame;
    };
    std::vector<Navigation> navigations;
    harness->page->setNavigationDecision([&](const QUrl &url, QWebEnginePage::NavigationType, bool isMainFrame) {
        navigations.push_back({url, isMainFrame});
        return !url.path().endsWith(QStringLiteral("refused.html"));
    });
    QStringList alerts;
    harness->page->setAlertHandler([&](const QUrl &, const QString &message) { alerts << message; });
    harness->page->setConfirmHandler([&](const QUrl &, const QString &message) { return message == "yes?"; });

    EXPECT_EQ(harness->evaluated(QStringLiteral("alert('hello'); [confirm('yes?'), confirm('no?')].join()")),
              "true,false");
    EXPECT_EQ(alerts, QStringList{"hello"});

    harness->page->evaluate(QStringLiteral("location.href = 'refused.html';"));
    ASSERT_TRUE(waitFor([&] { return !navigations.empty(); }));
    EXPECT_TRUE(navigations.back().url.path().endsWith("refused.html"));
    EXPECT_TRUE(navigations.back().isMainFrame);
    EXPECT_EQ(harness->page->url(), webFixture(QStringLiteral("bridge.html")));
    // The recorders end with this case; the page lives on until the fixture ends.
    harness->page->setNavigationDecision(nullptr);
    harness->page->setAlertHandler(nullptr);
    harness->page->setConfirmHandler(nullptr);
}

TEST_F(WebBridgeInPage, TheProfileKeepsItsStorageInAPrivateFolderAndSendsItsUserAgent) {
    const QFileInfo folder(WebProfile::storageFolder(QStringLiteral("Tests")));
    EXPECT_TRUE(folder.isDir());
    EXPECT_TRUE(folder.path().startsWith(harness->dataHome.path()));
    EXPECT_EQ(folder.permissions() & (QFileDevice::ReadGroup | QFileDevice::ReadOther | QFileDevice::WriteGroup |
                                      QFileDevice::WriteOther | QFileDevice::ExeGroup | QFileDevice::ExeOther),
              0);
    EXPECT_EQ(harness->evaluated(QStringLiteral("navigator.userAgent")), "OrthovaTests/1.0");
}

}  // namespace
