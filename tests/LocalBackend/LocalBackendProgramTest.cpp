#include "LocalBackendTestSupport.h"

#include <QFile>
#include <QProcess>
#include <QRegularExpression>
#include <QTemporaryDir>

#include <gtest/gtest.h>

using namespace Platform;

// It listens before Harper has loaded (held back 3 s here, as a slow machine would), answering
// spelling only meanwhile, and says so once warm.
TEST(LocalBackendProgram, ListensAtOnceSaysOnceWarmAnswersAndStopsOnSigterm) {
    QTemporaryDir folder;
    const QString configuration = folder.filePath(QStringLiteral("local-backend.json"));
    {
        QFile file(configuration);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(R"({"grammar": {"loadAfterMs": 3000}})");
    }
    QProcess program;
    program.start(QStringLiteral(LOCAL_BACKEND_PROGRAM),
                  {QStringLiteral("--port"), QStringLiteral("0"), QStringLiteral("--data-dir"), folder.filePath("data"),
                   QStringLiteral("--config"), configuration});
    ASSERT_TRUE(program.waitForStarted());
    // Generous: on a loaded machine the program's start (dictionaries) takes seconds.
    ASSERT_TRUE(TestSupport::waitUntil([&] { return program.canReadLine(); }, std::chrono::seconds(60)));

    const QString line = QString::fromUtf8(program.readLine()).trimmed();
    const auto match =
        QRegularExpression(QStringLiteral("^LocalBackend listening on http://127\\.0\\.0\\.1:(\\d+)/$")).match(line);
    ASSERT_TRUE(match.hasMatch()) << line.toStdString();
    // The engine's options are set before the program listens: one this JavaScriptCore does
    // not know would silently cost the memory it saves.
    const QString startLog = QString::fromUtf8(program.readAllStandardError());
    EXPECT_FALSE(startLog.contains(QStringLiteral("knows no option"))) << startLog.toStdString();

    URLSession session;
    const auto answer = [&](const QString &path, const std::optional<nlohmann::json> &check = std::nullopt) {
        URLRequest request(QUrl(QStringLiteral("http://localhost:%1/%2").arg(match.captured(1), path)));
        if (check) {
            request.httpMethod = QStringLiteral("POST");
            request.setValue(QStringLiteral("application/json"), QStringLiteral("Content-Type"));
            request.httpBody = QByteArray::fromStdString(check->dump());
        }
        return nlohmann::json::parse(TestSupport::runToCompletion(session.data(request)).data.toStdString());
    };
    EXPECT_EQ(answer(QStringLiteral("webextension/init")),
              nlohmann::json::parse(R"({"geoIpLanguages":[],"geoIpCountry":null})"));

    const nlohmann::json check = {{"text", "This is an test. It has a tpyo in it."}, {"language", "en-US"}};
    const std::set<std::string> early = ruleIds(answer(QStringLiteral("v2/check"), check));
    EXPECT_TRUE(early.contains("HUNSPELL_RULE_EN_US"));
    // Still loading after that answer: it went without grammar.
    if (answer(QStringLiteral("v2/health")).value("grammar", "") == "loading") {
        EXPECT_FALSE(early.contains("HARPER_MISCELLANEOUS_AN_A"));
    }

    ASSERT_TRUE(TestSupport::waitUntil([&] { return program.canReadLine(); }, std::chrono::minutes(3)));
    EXPECT_EQ(QString::fromUtf8(program.readLine()).trimmed(), QStringLiteral("LocalBackend warmed up, grammar ready"));
    EXPECT_EQ(answer(QStringLiteral("v2/health")).value("grammar", ""), "ready");
    EXPECT_TRUE(ruleIds(answer(QStringLiteral("v2/check"), check)).contains("HARPER_MISCELLANEOUS_AN_A"));

    program.terminate();
    ASSERT_TRUE(program.waitForFinished(TestSupport::timeBudget(60000)));
    EXPECT_EQ(program.exitStatus(), QProcess::NormalExit);
    EXPECT_EQ(program.exitCode(), 0);
}
