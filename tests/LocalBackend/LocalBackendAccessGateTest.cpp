// A LocalBackend that its user's program started with a secret serves that user only: every
// request without the secret gets 401 and nothing else, a page's one-time key opens that page
// once, and two users' programs each get a LocalBackend of their own.
#include "LocalBackend/LocalBackendServer.h"
#include "Platform/Configuration/Configuration.h"
#include "Platform/Configuration/ServiceAddress.h"
#include "Platform/LocalBackendAccess/LocalBackendKeys.h"
#include "Platform/LocalBackendAccess/LocalBackendLifecycle.h"
#include "Platform/Network/URLSession.h"
#include "support/ChildProcess.h"
#include "support/RunTask.h"
#include "support/WaitFor.h"

#include <QDir>
#include <QFile>
#include <QHostAddress>
#include <QProcess>
#include <QTcpSocket>
#include <QTemporaryDir>
#include <QTextStream>
#include <QUrlQuery>

#include <gtest/gtest.h>

#include <grp.h>
#include <pwd.h>
#include <unistd.h>

using namespace Platform;
using LocalBackend::LocalBackendServer;

namespace {

const QByteArray gateSecret = LocalBackendKeys::makeSecret();

struct GateAnswer {
    int status = 0;
    QByteArray body;
    std::shared_ptr<const HTTPURLResponse> response;
};

// A request through a session of its own, so no cookie of an earlier answer goes along.
GateAnswer ask(const QUrl &url, const HTTPHeaderFields &headers = {}, const QByteArray &method = "GET",
               const QByteArray &body = {}) {
    URLRequest request(url);
    request.httpMethod = QString::fromLatin1(method);
    for (const auto &[name, value] : headers)
        request.setValue(value, name);
    if (method == "POST") {
        request.httpBody = body;
        request.setValue(QStringLiteral("application/json"), QStringLiteral("Content-Type"));
    }
    URLSession session;
    const URLSession::Result result = TestSupport::runToCompletion(session.data(request));
    auto response = std::dynamic_pointer_cast<const HTTPURLResponse>(result.response);
    return {response->statusCode(), result.data, response};
}

class LocalBackendAccessGate : public testing::Test {
protected:
    void SetUp() override {
        const auto started = server.start();
        ASSERT_TRUE(started) << started.error().description().toStdString();
    }

    QUrl at(const QString &path) const { return server.baseURL().resolved(QUrl(path)); }
    QUrl withPageKey(const QString &path, const QByteArray &key) const {
        QUrl url = at(path);
        url.setQuery(QUrlQuery{{QString::fromLatin1(LocalBackendKeys::pageKeyItem), QString::fromLatin1(key)}});
        return url;
    }
    QString cookieName() const { return QString::fromLatin1(LocalBackendKeys::cookieName(server.port())); }

    QTemporaryDir folder;
    LocalBackendServer server{
        {0, folder.filePath(QStringLiteral("data")), {{"grammar", {{"enabled", false}}}}, gateSecret}};
};

TEST_F(LocalBackendAccessGate, RefusesEveryRequestWithoutItsSecretWith401AndNothingElse) {
    const QString key = QString::fromLatin1(LocalBackendKeys::header);
    const QString secret = QString::fromLatin1(gateSecret);
    const QByteArray word = R"({"items": [{"event": "word", "text": "zebrafinch"}]})";
    struct Case {
        const char *what;
        QUrl url;
        HTTPHeaderFields headers;
        QByteArray method = "GET";
    };
    const Case refused[] = {
        {"no secret", at("/v2/health"), {}},
        {"a wrong secret", at("/v2/health"), {{key, QStringLiteral("wrong")}}},
        {"the secret and one more character", at("/v2/health"), {{key, secret + u'x'}}},
        {"the secret as a bearer token", at("/v2/health"), {{QStringLiteral("Authorization"), "Bearer " + secret}}},
        {"the secret as the cookie", at("/v2/health"), {{QStringLiteral("Cookie"), cookieName() + u'=' + secret}}},
        {"a page key of another secret", withPageKey("/legal/terms", LocalBackendKeys::makePageKey("another")), {}},
        {"a page key on a POST",
         withPageKey("/analytics/batch", LocalBackendKeys::makePageKey(gateSecret)),
         {},
         "POST"},
        {"a word without the secret", at("/analytics/batch"), {}, "POST"},
    };
    for (const Case &request : refused) {
        SCOPED_TRACE(request.what);
        const GateAnswer answer = ask(request.url, request.headers, request.method, word);
        EXPECT_EQ(answer.status, 401);
        EXPECT_TRUE(answer.body.isEmpty()) << answer.body.toStdString();
        EXPECT_FALSE(answer.response->value(QStringLiteral("Set-Cookie")));
    }
    EXPECT_FALSE(QFile::exists(folder.filePath(QStringLiteral("data/analytics.jsonl"))));

    EXPECT_EQ(ask(at("/v2/health"), {{key, secret}}).status, 200);
    EXPECT_EQ(ask(at("/analytics/batch"), {{key, secret}}, "POST", word).status, 200);
}

TEST_F(LocalBackendAccessGate, APageKeyOpensItsPageOnceAndLeavesAStrictCookieForThatPage) {
    const QByteArray key = LocalBackendKeys::makePageKey(gateSecret);
    const GateAnswer opened = ask(withPageKey("/legal/terms", key));
    EXPECT_EQ(opened.status, 200);
    const QString cookie = opened.response->value(QStringLiteral("Set-Cookie")).value_or(QString());
    EXPECT_TRUE(cookie.startsWith(cookieName() + u'=')) << cookie.toStdString();
    for (const char *attribute : {"HttpOnly", "SameSite=Strict", "Path=/"})
        EXPECT_TRUE(cookie.contains(QLatin1String(attribute))) << cookie.toStdString();
    // A session cookie, and no copy of the secret.
    EXPECT_FALSE(cookie.contains(QLatin1String("Expires")) || cookie.contains(QLatin1String("Max-Age")));
    EXPECT_FALSE(cookie.contains(QString::fromLatin1(gateSecret)));

    EXPECT_EQ(ask(withPageKey("/legal/terms", key)).status, 401);
    const QString sent = cookie.section(u';', 0, 0);
    EXPECT_EQ(ask(withPageKey("/legal/terms", key), {{QStringLiteral("Cookie"), sent}}).status, 200);
    EXPECT_EQ(ask(at("/v2/health"), {{QStringLiteral("Cookie"), QStringLiteral("other=1; ") + sent}}).status, 200);
}

// Another user of the machine: connects to the port as that user, sends a request and reads
// until the server closes. Exit 0: closed without a byte of answer; 1: answered; 2: no
// connection; 3: could not become that user.
const bool strangerRegistered = TestSupport::registerChildMode("stranger", [](const QStringList &arguments) {
    const uid_t user = arguments.value(1).toUInt();
    if (setgroups(0, nullptr) != 0 || setgid(user) != 0 || setuid(user) != 0)
        return 3;
    QTcpSocket connection;
    connection.connectToHost(QHostAddress::LocalHost, quint16(arguments.value(0).toUInt()));
    if (!connection.waitForConnected())
        return 2;
    connection.write("GET /v2/health HTTP/1.1\r\nHost: 127.0.0.1\r\n\r\n" + QByteArray(64 * 1024, 'x'));
    QByteArray received;
    while (connection.state() == QAbstractSocket::ConnectedState && connection.waitForReadyRead())
        received += connection.readAll();
    return (received + connection.readAll()).isEmpty() ? 0 : 1;
});

TEST_F(LocalBackendAccessGate, AnotherUsersConnectionIsClosedBeforeAnythingIsRead) {
    if (geteuid() != 0)
        GTEST_SKIP() << "only root can connect as another user";
    // A user id no account has.
    uid_t stranger = 54321;
    while (getpwuid(stranger))
        ++stranger;
    EXPECT_EQ(
        TestSupport::runChild(QStringLiteral("stranger"), {QString::number(server.port()), QString::number(stranger)}),
        0);
    EXPECT_EQ(server.requestCount("/v2/health"), 0);
    EXPECT_EQ(ask(at("/v2/health"), {{QString::fromLatin1(LocalBackendKeys::header), QString::fromLatin1(gateSecret)}})
                  .status,
              200);
}

// A user's program in a process of its own: its LocalBackend found or started as the program
// does, a word of the user's sent to it; it answers "ready <address>", then waits for a line.
const bool userProgramRegistered = TestSupport::registerChildMode("user-program", [](const QStringList &arguments) {
    const std::unique_ptr<LocalBackendLifecycle> lifecycle =
        LocalBackendLifecycle::startUnlessConfigured(QStringLiteral(LOCAL_BACKEND_PROGRAM));
    if (!lifecycle)
        return 3;
    URLRequest request(QUrl(ServiceAddress::localBackendAddress(*Configuration::shared(), "/analytics/batch")));
    request.httpMethod = QStringLiteral("POST");
    request.setValue(QStringLiteral("application/json"), QStringLiteral("Content-Type"));
    request.httpBody = QByteArray::fromStdString(
        nlohmann::json{{"items", {{{"event", "word"}, {"text", arguments.value(0).toStdString()}}}}}.dump());
    URLSession session;
    const URLSession::Result result = TestSupport::runToCompletion(session.data(request));
    if (std::dynamic_pointer_cast<const HTTPURLResponse>(result.response)->statusCode() != 200)
        return 4;
    QTextStream(stdout) << "ready " << lifecycle->access()->origin().toString() << Qt::endl;
    QFile input;
    input.open(stdin, QIODevice::ReadOnly);
    input.readLine();
    return 0;
});

// One user of the machine: a home, runtime, data and configuration folder of their own.
struct MachineUser {
    explicit MachineUser(const QString &word) {
        for (const char *name : {"run", "data", "config/Orthova"})
            QDir().mkpath(home.filePath(QString::fromLatin1(name)));
        QFile::setPermissions(runtime(), QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
        QFile configuration(home.filePath(QStringLiteral("config/Orthova/local-backend.json")));
        configuration.open(QIODevice::WriteOnly);
        configuration.write(R"({"grammar": {"enabled": false}})");
        QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
        environment.remove(QStringLiteral("ORTHOVA_LOCAL_BACKEND_URL"));
        environment.insert(QStringLiteral("HOME"), home.path());
        environment.insert(QStringLiteral("XDG_RUNTIME_DIR"), runtime());
        environment.insert(QStringLiteral("XDG_DATA_HOME"), home.filePath(QStringLiteral("data")));
        environment.insert(QStringLiteral("XDG_CONFIG_HOME"), home.filePath(QStringLiteral("config")));
        program.setProcessEnvironment(environment);
        program.setProcessChannelMode(QProcess::ForwardedErrorChannel);
        program.start(QCoreApplication::applicationFilePath(),
                      {QStringLiteral("--child"), QStringLiteral("user-program"), word});
    }
    ~MachineUser() { TestSupport::stopProcess(program); }

    QString runtime() const { return home.filePath(QStringLiteral("run")); }
    std::optional<LocalBackendRecord> record() const {
        return LocalBackendRecord::read(runtime() + QStringLiteral("/orthova"));
    }
    QByteArray words() const {
        QFile file(home.filePath(QStringLiteral("data/Orthova/LocalBackend/analytics.jsonl")));
        return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
    }
    // The address its program reported once ready.
    QUrl waitUntilReady() {
        QByteArray output;
        TestSupport::waitFor(
            [&] {
                output += program.readAllStandardOutput();
                return output.contains('\n') || program.state() == QProcess::NotRunning;
            },
            60000);
        return output.startsWith("ready ") ? QUrl(QString::fromUtf8(output.mid(6).trimmed())) : QUrl();
    }

    QTemporaryDir home;
    QProcess program;
};

TEST(LocalBackendAccessUsers, TwoUsersProgramsEachGetTheirOwnAndNeitherSeesTheOthersWords) {
    MachineUser ada(QStringLiteral("zebrafinch"));
    MachineUser bo(QStringLiteral("quokka"));
    const QUrl adaBackend = ada.waitUntilReady();
    const QUrl boBackend = bo.waitUntilReady();
    ASSERT_TRUE(adaBackend.isValid() && boBackend.isValid());
    EXPECT_NE(adaBackend.port(), boBackend.port());
    ASSERT_TRUE(ada.record() && bo.record());
    EXPECT_EQ(ada.record()->port, adaBackend.port());
    EXPECT_EQ(bo.record()->port, boBackend.port());
    EXPECT_NE(ada.record()->secret, bo.record()->secret);

    EXPECT_TRUE(ada.words().contains("zebrafinch"));
    EXPECT_FALSE(ada.words().contains("quokka"));
    EXPECT_TRUE(bo.words().contains("quokka"));
    EXPECT_FALSE(bo.words().contains("zebrafinch"));

    // Bo's programs hold Bo's secret, which Ada's LocalBackend refuses.
    const QString key = QString::fromLatin1(LocalBackendKeys::header);
    const QUrl adaHealth = adaBackend.resolved(QUrl(QStringLiteral("/v2/health")));
    EXPECT_EQ(ask(adaHealth, {{key, QString::fromLatin1(bo.record()->secret)}}).status, 401);
    EXPECT_EQ(ask(adaHealth).status, 401);
    EXPECT_EQ(ask(adaHealth, {{key, QString::fromLatin1(ada.record()->secret)}}).status, 200);

    for (MachineUser *user : {&ada, &bo}) {
        user->program.write("\n");
        user->program.closeWriteChannel();
        EXPECT_TRUE(user->program.waitForFinished(30000));
        EXPECT_EQ(user->program.exitCode(), 0);
        EXPECT_FALSE(user->record());
    }
}

}  // namespace
