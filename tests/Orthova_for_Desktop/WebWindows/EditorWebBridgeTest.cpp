// Editor messages through a real page, in a private desktop: requests arrive unchanged and the
// page's posts decode only as text.
#include "Orthova_for_Desktop/SilentTracker.h"
#include "Orthova_for_Desktop/WebWindows/EditorMessages.h"
#include "Platform/ServiceSlots/ServiceSlot.h"
#include "support/DesktopSession.h"
#include "support/web/WebPageHarness.h"

#include <QJsonDocument>
#include <QJsonObject>

#include <gtest/gtest.h>

using namespace Orthova;
using namespace Platform;
using namespace TestSupport;

namespace {

TEST(EditorWebBridge, RunsInAPrivateDesktop) {
    EXPECT_EQ(runSuiteInDesktopSession(QStringLiteral("EditorWebBridgeInPage")), 0);
}

class EditorWebBridgeInPage : public WebEngineChildSuite {
protected:
    void SetUp() override {
        WebEngineChildSuite::SetUp();
        if (HasFatalFailure())
            return;
        harness->page->addMessageHandler(QStringLiteral("macApp"));
        ASSERT_TRUE(harness->load(webFixture(QStringLiteral("editor.html"))));
    }

    ScopedService<Tracker> installTracker{Tracker::slot(), std::make_shared<SilentTracker>()};
    std::shared_ptr<InMemoryCrashReporter> reporter = std::make_shared<InMemoryCrashReporter>();
    ScopedService<CrashReporter> installReporter{CrashReporter::slot(), reporter};
};
TESTSUPPORT_CHILD_CASES("EditorWebBridgeInPage.*");

TEST_F(EditorWebBridgeInPage, TextWithQuotesBackslashesLineSeparatorsAndEmojiArrivesUnchanged) {
    // U+2028 and U+2029 ended JavaScript string literals before ES2019; JSON text never did.
    const QString text = QStringLiteral("She said \"hi\" \\ 'there'\nline\u2028separator\u2029paragraph </script> ") +
                         QString::fromUtf8("\xF0\x9F\x98\x80 caf\xC3\xA9");
    sendEditorScriptRequest(harness->page.get(), {EditorScriptRequestCommand::CHECK_TEXT, text, true});
    sendEditorScriptRequest(harness->page.get(), {EditorScriptRequestCommand::SEARCH});
    ASSERT_TRUE(waitFor([&] { return harness->evaluated(QStringLiteral("window.received.length")).toInt() == 2; }));

    const QJsonObject checkText =
        QJsonDocument::fromJson(
            harness->evaluated(QStringLiteral("JSON.stringify(window.received[0])")).toString().toUtf8())
            .object();
    EXPECT_EQ(checkText.keys(), QStringList({"command", "isHTML", "text"}));
    EXPECT_EQ(checkText.value("command").toString(), "CHECK_TEXT");
    EXPECT_EQ(checkText.value("text").toString(), text);
    EXPECT_EQ(checkText.value("isHTML").toBool(), true);
    EXPECT_EQ(harness->evaluated(QStringLiteral("JSON.stringify(window.received[1])")),
              QStringLiteral(R"({"command":"SEARCH"})"));
}

TEST_F(EditorWebBridgeInPage, APostedStringDecodesAndTheSameObjectPostedAsAnObjectDoesNot) {
    harness->page->evaluate(
        QStringLiteral("window.webkit.messageHandlers.macApp.postMessage('{\"command\":\"READY\"}');"
                       "window.webkit.messageHandlers.macApp.postMessage({command: 'READY'});"));
    ASSERT_TRUE(harness->waitForMessages(2));
    EXPECT_EQ(harness->messages[0].handlerName, "macApp");
    EXPECT_EQ(receiveEditorPageMessage(harness->messages[0].body).kind, EditorPageMessage::Kind::ready);
    EXPECT_TRUE(reporter->captures().empty());
    EXPECT_EQ(receiveEditorPageMessage(harness->messages[1].body).kind, EditorPageMessage::Kind::dropped);
    EXPECT_EQ(reporter->captures().size(), 1u);
}

}  // namespace
