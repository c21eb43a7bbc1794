// How the program's clients reach the user's own LocalBackend: the secret goes to it alone, once
// it answers; a browser opens its pages through a private page with a one-time key.
#include "Platform/LocalBackendAccess/LocalBackendAccess.h"
#include "Platform/LocalBackendAccess/LocalBackendKeys.h"
#include "Platform/Network/URLError.h"
#include "Platform/Network/URLSession.h"
#include "support/RunTask.h"
#include "support/ScriptedServer.h"
#include "support/TestFiles.h"

#include <QDir>
#include <QFile>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QUrlQuery>

#include <gtest/gtest.h>

using namespace Platform;
using namespace std::chrono_literals;

namespace {

QUrl originOf(const TestSupport::ScriptedServer &server) { return server.baseURL().adjusted(QUrl::StripTrailingSlash); }

class LocalBackendAccessTest : public testing::Test {
protected:
    QTemporaryDir pages;
    TestSupport::ScriptedServer own;
    TestSupport::ScriptedServer elsewhere;
    const std::shared_ptr<LocalBackendAccess> access =
        std::make_shared<LocalBackendAccess>(originOf(own), pages.path());
    const ScopedService<LocalBackendAccess> installed{LocalBackendAccess::slot(), access};
};

TEST_F(LocalBackendAccessTest, ARequestWaitsUntilItsBackendAnswersAndOnlyThatOneGetsTheSecret) {
    own.script("/v2/health", {{200, {}, "{}"}});
    elsewhere.script("/moved",
                     {{302, {{"Location", own.baseURL().resolved(QUrl("/v2/health")).toString().toStdString()}}, ""}});
    URLSession session;

    // Asked while it starts: sent once it answers, with the secret, and never before.
    QCoro::Task<URLSession::Result> early = session.data(URLRequest(own.baseURL().resolved(QUrl("/v2/health"))));
    QMetaObject::invokeMethod(
        qApp, [this] { access->setReady("s3cret"); }, Qt::QueuedConnection);
    TestSupport::runToCompletion(std::move(early));
    ASSERT_EQ(own.requests().size(), 1u);
    EXPECT_EQ(own.requests()[0].header("Orthova-Backend-Key"), "s3cret");

    // Elsewhere, and where a redirect from elsewhere leads, nothing of it goes along.
    TestSupport::runToCompletion(session.data(URLRequest(elsewhere.baseURL().resolved(QUrl("/moved")))));
    ASSERT_EQ(own.requests().size(), 2u);
    EXPECT_FALSE(own.requests()[1].header("Orthova-Backend-Key"));
    EXPECT_FALSE(elsewhere.requests()[0].header("Orthova-Backend-Key"));

    // While it does not answer, a request waits its time and goes nowhere.
    access->setFailed(QStringLiteral("it crashed"));
    URLRequest late(own.baseURL().resolved(QUrl("/v2/health")));
    late.timeoutInterval = 100ms;
    try {
        TestSupport::runToCompletion(session.data(late));
        ADD_FAILURE() << "answered";
    } catch (const URLError &error) {
        EXPECT_EQ(error.code(), URLError::timedOut);
    }
    EXPECT_EQ(own.requests().size(), 2u);
}

TEST_F(LocalBackendAccessTest, ABrowserOpensItsPagesThroughAPrivatePageWithAOneTimeKey) {
    const QUrl page = own.baseURL().resolved(QUrl("/legal/terms"));
    // Not before it answers, and never for another server.
    EXPECT_EQ(access->browserAddress(page), page);
    access->setReady("s3cret");
    const QUrl other = elsewhere.baseURL().resolved(QUrl("/legal/terms"));
    EXPECT_EQ(access->browserAddress(other), other);

    const QUrl opened = access->browserAddress(page);
    ASSERT_TRUE(opened.isLocalFile());
    EXPECT_EQ(QFileInfo(opened.toLocalFile()).path(), pages.path());
    EXPECT_EQ(TestSupport::permissionBits(opened.toLocalFile()), 0600);
    QFile leading(opened.toLocalFile());
    ASSERT_TRUE(leading.open(QIODevice::ReadOnly));
    const QRegularExpressionMatch target =
        QRegularExpression(QStringLiteral("http-equiv=\"refresh\" content=\"0;url=([^\"]+)\""))
            .match(QString::fromUtf8(leading.readAll()));
    ASSERT_TRUE(target.hasMatch());
    const QUrl keyed(target.captured(1).replace(QStringLiteral("&amp;"), QStringLiteral("&")));
    EXPECT_EQ(keyed.adjusted(QUrl::RemoveQuery), page);
    const QString key = QUrlQuery(keyed).queryItemValue(QString::fromLatin1(LocalBackendKeys::pageKeyItem));
    EXPECT_TRUE(LocalBackendKeys::pageKeyNonce("s3cret", key.toLatin1()));
    // Each opening has a key of its own.
    EXPECT_NE(access->browserAddress(page), opened);

    access->removeBrowserPages();
    EXPECT_TRUE(QDir(pages.path()).isEmpty());
}

}  // namespace
