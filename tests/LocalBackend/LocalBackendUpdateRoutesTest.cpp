#include "LocalBackendTestSupport.h"

#include <QDir>
#include <QFile>

using TestSupport::runToCompletion;

namespace {

struct UpdateRoutesAnswer {
    int status = 0;
    QByteArray body;
};

UpdateRoutesAnswer updateRoutesGet(LocalBackend::LocalBackendServer &server, const QString &path) {
    Platform::URLSession session;
    const auto result = runToCompletion(session.data(Platform::URLRequest(server.baseURL().resolved(QUrl(path)))));
    const auto response = std::dynamic_pointer_cast<const Platform::HTTPURLResponse>(result.response);
    return {response->statusCode(), result.data};
}

void updateRoutesWrite(const QString &path, const QByteArray &bytes) {
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write(bytes);
}

}  // namespace

TEST(UpdateRoutes, ServeTheFolderFeedAndItsPackages) {
    QTemporaryDir folder;
    const QByteArray feed = R"({"items":[{"version":"1.1","build":"2","url":"orthova-1.1.tar.gz"}]})";
    const QByteArray package("\x1f\x8b\x08\x00 binary \0 bytes", 20);
    updateRoutesWrite(folder.filePath(QStringLiteral("feed.json")), feed);
    updateRoutesWrite(folder.filePath(QStringLiteral("orthova-1.1.tar.gz")), package);
    LocalBackend::LocalBackendServer server(
        {0, folder.filePath(QStringLiteral("data")),
         withGrammarOffUnlessAsked({{"updates", {{"folder", folder.path().toStdString()}}}})});
    ASSERT_TRUE(server.start());

    EXPECT_EQ(updateRoutesGet(server, QStringLiteral("updates/feed.json")).body, feed);
    const UpdateRoutesAnswer served = updateRoutesGet(server, QStringLiteral("updates/orthova-1.1.tar.gz"));
    EXPECT_EQ(served.status, 200);
    EXPECT_EQ(served.body, package);
    EXPECT_EQ(updateRoutesGet(server, QStringLiteral("updates/feed.json.tar.gz")).status, 404);
}

TEST(UpdateRoutes, WithoutAFolderTheFeedIsEmpty) {
    QTemporaryDir data;
    LocalBackend::LocalBackendServer server({0, data.filePath(QStringLiteral("data")), withGrammarOffUnlessAsked()});
    ASSERT_TRUE(server.start());
    const UpdateRoutesAnswer answer = updateRoutesGet(server, QStringLiteral("updates/feed.json"));
    EXPECT_EQ(answer.status, 200);
    EXPECT_EQ(nlohmann::json::parse(answer.body.toStdString()), nlohmann::json::parse(R"({"items":[]})"));
}

class ClientContents : public LocalBackendTest {
protected:
    ClientContents()
        : LocalBackendTest(nlohmann::json::parse(
              R"({"versionContents":{"minimumSupportedAppVersion":"3.0.0","macOSVersion":"13.0.0","force":true}})")) {}
};

TEST_F(ClientContents, AnswerByTheContentsAsked) {
    const QString path = QStringLiteral("api/kestrum/apps/MacOSApp/client-contents?kestrumContents=");
    EXPECT_EQ(
        send(path + QStringLiteral("Version")).body,
        nlohmann::json::parse(R"({"data":{"Version":{"content":{"remoteConfig":)"
                              R"({"minimumSupportedAppVersion":"3.0.0","macOSVersion":"13.0.0","force":true}}}}})"));
    const nlohmann::json terms = nlohmann::json::parse(
        R"({"data":{"TermsUpdateJuly2026":{"content":{"remoteConfig":)"
        R"({"noticeStartDate":"2026-07-21T00:00:00Z","noticeEndDate":"2026-07-21T00:00:00Z"}}}}})");
    EXPECT_EQ(send(path + QStringLiteral("TermsUpdateJuly2026")).body, terms);
}

using ClientContentsDefaults = LocalBackendTest;

TEST_F(ClientContentsDefaults, TheVersionDocumentNeverPrompts) {
    EXPECT_EQ(
        send(QStringLiteral("api/kestrum/apps/MacOSApp/client-contents?kestrumContents=Version")).body,
        nlohmann::json::parse(R"({"data":{"Version":{"content":{"remoteConfig":)"
                              R"({"minimumSupportedAppVersion":"0.0.0","macOSVersion":"0.0.0","force":false}}}}})"));
}
