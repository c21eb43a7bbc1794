#include "Platform/Network/URLSession.h"
#include "support/RunTask.h"
#include "support/TimeBudget.h"

#include <QProcess>
#include <QRegularExpression>
#include <QTemporaryDir>

#include <gtest/gtest.h>

using namespace Platform;

TEST(LocalBackendProgram, PrintsItsAddressOnceWarmAnswersAndStopsOnSigterm) {
    QTemporaryDir folder;
    QProcess program;
    program.start(QStringLiteral(LOCAL_BACKEND_PROGRAM),
                  {QStringLiteral("--port"), QStringLiteral("0"), QStringLiteral("--data-dir"), folder.filePath("data"),
                   QStringLiteral("--config"), folder.filePath("absent.json")});
    ASSERT_TRUE(program.waitForStarted());
    // Generous: on a loaded machine the program's start (dictionaries, grammar) takes seconds.
    ASSERT_TRUE(TestSupport::waitUntil([&] { return program.canReadLine(); }, std::chrono::seconds(60)));

    const QString line = QString::fromUtf8(program.readLine()).trimmed();
    const auto match =
        QRegularExpression(QStringLiteral("^LocalBackend listening on http://127\\.0\\.0\\.1:(\\d+)/$")).match(line);
    ASSERT_TRUE(match.hasMatch()) << line.toStdString();
    // The engine's options are set before the program listens: one this JavaScriptCore does
    // not know would silently cost the memory it saves.
    QString startLog = QString::fromUtf8(program.readAllStandardError());
    EXPECT_FALSE(startLog.contains(QStringLiteral("knows no option"))) << startLog.toStdString();

    URLSession session;
    const QUrl address(QStringLiteral("http://localhost:%1/webextension/init").arg(match.captured(1)));
    const auto result = TestSupport::runToCompletion(session.data(URLRequest(address)));
    EXPECT_EQ(std::dynamic_pointer_cast<const HTTPURLResponse>(result.response)->statusCode(), 200);
    EXPECT_EQ(nlohmann::json::parse(result.data.toStdString()),
              nlohmann::json::parse(R"({"geoIpLanguages":[],"geoIpCountry":null})"));

    // Ready means warm: the grammar engine has loaded before the address is printed, unless its
    // load outlasted the warm-up's wait (a heavily loaded machine) and the warm-up said so.
    const auto health = TestSupport::runToCompletion(
        session.data(URLRequest(QUrl(QStringLiteral("http://localhost:%1/v2/health").arg(match.captured(1))))));
    const std::string grammar = nlohmann::json::parse(health.data.toStdString()).value("grammar", "");
    if (grammar != "ready") {
        EXPECT_EQ(grammar, "loading");
        const bool wentOnWithoutIt = TestSupport::waitUntil([&] {
            startLog += QString::fromUtf8(program.readAllStandardError());
            return startLog.contains(QStringLiteral("grammar loading after"));
        });
        EXPECT_TRUE(wentOnWithoutIt) << startLog.toStdString();
    }

    program.terminate();
    ASSERT_TRUE(program.waitForFinished(TestSupport::timeBudget(60000)));
    EXPECT_EQ(program.exitStatus(), QProcess::NormalExit);
    EXPECT_EQ(program.exitCode(), 0);
}
