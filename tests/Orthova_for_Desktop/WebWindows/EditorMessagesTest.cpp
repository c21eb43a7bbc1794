// The editor page's message format: requests as JSON, the page's messages decoded and
// dispatched with their logs and reports.
#include "Orthova_for_Desktop/SilentTracker.h"
#include "Orthova_for_Desktop/WebWindows/EditorMessages.h"
#include "Orthova_for_Desktop/WebWindows/EditorScriptResponse.h"
#include "Platform/Json/Json.h"
#include "Platform/ServiceSlots/ServiceSlot.h"
#include "support/LogCapture.h"
#include "support/QStringPrinting.h"

#include <gtest/gtest.h>

using namespace Orthova;
using namespace Platform;

namespace {

TEST(EditorMessages, RequestsEncodeTheirFieldsInOrderAndLeaveAbsentOnesOut) {
    const struct {
        EditorScriptDefaultRequest request;
        std::string json;
    } cases[] = {
        {{EditorScriptRequestCommand::CHECK_TEXT, QStringLiteral("<p>Hi \"there\"</p>"), true},
         R"({"command":"CHECK_TEXT","text":"<p>Hi \"there\"</p>","isHTML":true})"},
        {{EditorScriptRequestCommand::SEARCH}, R"({"command":"SEARCH"})"},
        {{EditorScriptRequestCommand::CHECK_TEXT, QStringLiteral("a"), true, std::nullopt,
          QStringLiteral("mac:shortcut")},
         R"({"command":"CHECK_TEXT","text":"a","isHTML":true,"trackingEvent":"mac:shortcut"})"},
    };
    for (const auto &each : cases)
        EXPECT_EQ(nlohmann::ordered_json(each.request).dump(), each.json);
    EXPECT_EQ(editorScript(QStringLiteral(R"({"command":"SEARCH"})")),
              QStringLiteral(R"(window.onDesktopMessage({"command":"SEARCH"});)"));
}

class EditorPageMessages : public testing::Test {
protected:
    std::shared_ptr<InMemoryCrashReporter> reporter = std::make_shared<InMemoryCrashReporter>();
    ScopedService<CrashReporter> installReporter{CrashReporter::slot(), reporter};
    ScopedService<Tracker> installTracker{Tracker::slot(), std::make_shared<SilentTracker>()};
    LogCapture log{{.category = QStringLiteral("EditorViewController")}};
};

TEST_F(EditorPageMessages, EachBodyIsDispatchedLoggedOrReported) {
    using Kind = EditorPageMessage::Kind;
    const struct {
        QString body;
        Kind kind;
        // The info line, or nothing when the body is reported as undecodable.
        std::optional<QString> line;
        std::optional<EditorDownloadedFile> file = std::nullopt;
    } cases[] = {
        {R"({"command":"READY"})", Kind::ready, "📝 userContentController(_:didReceive:) > received READY"},
        {R"({"command":"READY","unknown":[1,2]})", Kind::ready,
         "📝 userContentController(_:didReceive:) > received READY"},
        {R"({"command":"PRINT"})", Kind::loggedCommand, "📝 userContentController(_:didReceive:) > received PRINT"},
        {R"({"command":"LOGOUT"})", Kind::loggedCommand, "📝 userContentController(_:didReceive:) > received LOGOUT"},
        {R"({"command":"FOO"})", Kind::dropped, std::nullopt},
        {R"({"command":"ready"})", Kind::dropped, std::nullopt},
        {R"({"Command":"READY"})", Kind::dropped, std::nullopt},
        {R"({"command":null})", Kind::dropped, std::nullopt},
        {"{}", Kind::dropped, std::nullopt},
        {"[]", Kind::dropped, std::nullopt},
        {R"("READY")", Kind::dropped, std::nullopt},
        {"[object Object]", Kind::dropped, std::nullopt},
        {R"({"command":"DOWNLOAD_FILE","data":"aGVsbG8=","filename":"notes","fileExtension":"txt"})",
         Kind::downloadFile, "📝 userContentController(_:didReceive:) > received DOWNLOAD",
         EditorDownloadedFile{"notes", "txt", "hello"}},
        {R"({"command":"DOWNLOAD_FILE","data":"aGVsbG8=","fileExtension":"txt"})", Kind::downloadFile,
         "📝 userContentController(_:didReceive:) > received DOWNLOAD"},
        {R"({"command":"DOWNLOAD_FILE","data":null,"filename":"notes","fileExtension":"txt"})", Kind::downloadFile,
         "📝 userContentController(_:didReceive:) > received DOWNLOAD"},
        {R"({"command":"DOWNLOAD_FILE","data":"aGVs\nbG8=","filename":"notes","fileExtension":"txt"})",
         Kind::downloadFile, "📝 userContentController(_:didReceive:) > received DOWNLOAD"},
        // Present but no text: the second reading fails.
        {R"({"command":"DOWNLOAD_FILE","data":7,"filename":"notes","fileExtension":"txt"})", Kind::dropped,
         "📝 userContentController(_:didReceive:) > received DOWNLOAD"},
    };
    for (const auto &each : cases) {
        SCOPED_TRACE(each.body.toStdString());
        log.clear();
        const std::size_t reportsBefore = reporter->captures().size();
        const EditorPageMessage message = receiveEditorPageMessage(each.body);
        EXPECT_EQ(message.kind, each.kind);
        ASSERT_EQ(message.file.has_value(), each.file.has_value());
        if (each.file) {
            EXPECT_EQ(message.file->filename, each.file->filename);
            EXPECT_EQ(message.file->fileExtension, each.file->fileExtension);
            EXPECT_EQ(message.file->data, each.file->data);
        }
        const bool reported = each.kind == Kind::dropped;
        EXPECT_EQ(reporter->captures().size(), reportsBefore + (reported ? 1 : 0));
        if (each.line) {
            ASSERT_FALSE(log.records().isEmpty());
            EXPECT_EQ(log.records().first().level, LogLevel::Info);
            EXPECT_EQ(log.records().first().revealedMessage, *each.line);
        }
    }
    ASSERT_FALSE(reporter->captures().empty());
    EXPECT_EQ(reporter->captures().back().scope.contexts().value("Error").value("Summary"),
              "📝 Failed to decode script response");
}

TEST_F(EditorPageMessages, ABodyThatIsNoUtf8TextIsDroppedUnreported) {
    const QString loneSurrogate(QChar(0xd800));
    const EditorPageMessage message =
        receiveEditorPageMessage(QStringLiteral(R"({"command":"READY"})") + loneSurrogate);
    EXPECT_EQ(message.kind, EditorPageMessage::Kind::dropped);
    EXPECT_TRUE(reporter->captures().empty());
    ASSERT_EQ(log.records().size(), 1);
    EXPECT_EQ(log.records().first().revealedMessage, "📝 userContentController(_:didReceive:) > no message body");
}

TEST_F(EditorPageMessages, ARequestWithoutAPageIsDroppedWithItsLine) {
    sendEditorScriptRequest(nullptr, {EditorScriptRequestCommand::SEARCH});
    ASSERT_EQ(log.records().size(), 1);
    EXPECT_EQ(log.records().first().level, LogLevel::Error);
    EXPECT_EQ(log.records().first().revealedMessage, "📝 sendMessage(message:) > no web view");
}

TEST(EditorMessages, OnlyStrictPaddedBase64Decodes) {
    const struct {
        QString text;
        std::optional<QByteArray> bytes;
    } cases[] = {
        {"", QByteArray()},          {"aGVsbG8=", "hello"},      {"aGVsbA==", "hell"},
        {"aGVsbG8h", "hello!"},      {"aGVsbG8", std::nullopt},  {"aGVs\nbG8=", std::nullopt},
        {"aGVs bG8=", std::nullopt}, {"aG=sbG8=", std::nullopt}, {"aGVsbA=x", std::nullopt},
        {"aGVsb===", std::nullopt},  {"aGVs-G8_", std::nullopt},
    };
    for (const auto &each : cases)
        EXPECT_EQ(strictBase64Decoded(each.text), each.bytes) << each.text.toStdString();
}

}  // namespace
