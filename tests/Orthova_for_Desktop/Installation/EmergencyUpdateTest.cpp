#include "LocalBackend/LocalBackendServer.h"
#include "Orthova_for_Desktop/Installation/DesktopEmergencyUpdate.h"
#include "Orthova_for_Desktop/WebLinks/ModalAlertFlag.h"
#include "Orthova_for_Desktop/WebLinks/WebLinksFixture.h"
#include "Platform/Alerts/AlertMessageBox.h"
#include "Platform/Alerts/AlertRunner.h"
#include "Platform/Application/Application.h"
#include "support/LogCapture.h"
#include "support/RunTask.h"
#include "support/ViewRender.h"

#include <QMessageBox>
#include <QTcpServer>
#include <QTemporaryDir>

using namespace Orthova;
using namespace Platform;
using TestSupport::runToCompletion;

namespace {

class EmergencyUpdateAlertRunner final : public AlertRunner {
public:
    int runModal(const AlertRequest &request) override {
        requests.push_back(request);
        events.push_back(QStringLiteral("alert"));
        return answer;
    }
    std::vector<AlertRequest> requests;
    QStringList events;
    int answer = firstButtonAnswer + 1;
};

class EmergencyUpdateApplication final : public Application {
public:
    explicit EmergencyUpdateApplication(QStringList &events) : m_events(events) {}
    void terminate() override { m_events.push_back(QStringLiteral("terminate")); }

private:
    QStringList &m_events;
};

nlohmann::json emergencyUpdateMinimum(const char *minimum, bool force = false, const char *macOS = "13.0.0") {
    return {{"minimumSupportedAppVersion", minimum}, {"macOSVersion", macOS}, {"force", force}};
}

}  // namespace

class EmergencyUpdateTest : public WebLinksFixture {
protected:
    // LocalBackend answering the version document with `minimum`, and the check for `running`.
    void checkAgainst(const nlohmann::json &minimum, const QString &running,
                      std::optional<SemanticVersion> system = std::nullopt) {
        LocalBackend::LocalBackendServer server({0,
                                                 folder.filePath(QStringLiteral("data")),
                                                 {{"grammar", {{"enabled", false}}}, {"versionContents", minimum}}});
        ASSERT_TRUE(server.start());
        webHost = server.baseURL();
        check(DesktopEmergencyUpdate(webHost, running, system));
    }
    void check(DesktopEmergencyUpdate update) {
        ScopedService<EmergencyUpdate> installed{EmergencyUpdate::slot(),
                                                 std::make_shared<DesktopEmergencyUpdate>(std::move(update))};
        runToCompletion(EmergencyUpdate::checkForEmergencyUpdate());
    }

    QTemporaryDir folder;
    QUrl webHost;
    std::shared_ptr<EmergencyUpdateAlertRunner> runner = std::make_shared<EmergencyUpdateAlertRunner>();
    ScopedService<AlertRunner> scopedRunner{AlertRunner::slot(), runner};
    ScopedService<Application> scopedApplication{Application::slot(),
                                                 std::make_shared<EmergencyUpdateApplication>(runner->events)};
};

TEST_F(EmergencyUpdateTest, OnlyAnOlderVersionIsPrompted) {
    const struct {
        const char *running;
        const char *minimum;
        bool prompted;
    } cases[] = {
        {"1.2.2", "1.2.3", true}, {"1.2.3", "1.2.3", false}, {"1.10.0", "1.9.9", false}, {"2.0.5", "2.1", true}};
    for (const auto &entry : cases) {
        SCOPED_TRACE(entry.running);
        runner->requests.clear();
        checkAgainst(emergencyUpdateMinimum(entry.minimum), QString::fromLatin1(entry.running));
        EXPECT_EQ(runner->requests.size(), entry.prompted ? 1u : 0u);
    }
}

TEST_F(EmergencyUpdateTest, TheAlertOffersSkipUnlessForced) {
    runner->answer = AlertRunner::firstButtonAnswer + 1;
    checkAgainst(emergencyUpdateMinimum("2.0.0"), QStringLiteral("1.0.0"));
    ASSERT_EQ(runner->requests.size(), 1u);
    const AlertRequest &request = runner->requests[0];
    EXPECT_EQ(request.style, AlertRequest::Style::warning);
    EXPECT_FALSE(request.informativeText.contains(u'%'));
    EXPECT_TRUE(request.informativeText.contains(QStringLiteral("Orthova")));
    EXPECT_EQ(request.buttons.size(), 2);
    // Skipping keeps the program running and opens nothing.
    EXPECT_EQ(runner->events, QStringList{"alert"});
    EXPECT_TRUE(workspace->openedUrls().empty());
    ASSERT_EQ(tracker->events.size(), 2u);
    EXPECT_EQ(tracker->events[1].event, TrackerEvent::shown_emergency_update_alert_skip);
    EXPECT_FALSE(isShowingModalAlert);

    runner->answer = AlertRunner::firstButtonAnswer;
    checkAgainst(emergencyUpdateMinimum("2.0.0", true), QStringLiteral("1.0.0"));
    ASSERT_EQ(runner->requests.size(), 2u);
    EXPECT_EQ(runner->requests[1].buttons.size(), 1);
    ASSERT_EQ(workspace->openedUrls().size(), 1u);
    EXPECT_EQ(workspace->openedUrls()[0], webHost.resolved(QUrl(QStringLiteral("mac-desktop"))));
    EXPECT_EQ(runner->events, (QStringList{"alert", "alert", "terminate"}));
    EXPECT_EQ(tracker->events.back().event, TrackerEvent::shown_emergency_update_alert_install);
}

TEST_F(EmergencyUpdateTest, TheSystemGateAndTheModalFlagHoldTheAlertBack) {
    LogCapture log({.category = QStringLiteral("EmergencyUpdate")});
    checkAgainst(emergencyUpdateMinimum("2.0.0", false, "14.1.0"), QStringLiteral("1.0.0"), SemanticVersion(14, 0, 9));
    EXPECT_TRUE(runner->requests.empty());
    EXPECT_TRUE(log.lines().contains(
        QStringLiteral("🚑 checkForEmergencyUpdate() > skipping because macOS 14.0.9 is not supported")));
    checkAgainst(emergencyUpdateMinimum("2.0.0", false, "14.1.0"), QStringLiteral("1.0.0"), SemanticVersion(14, 1, 0));
    EXPECT_EQ(runner->requests.size(), 1u);

    isShowingModalAlert = true;
    checkAgainst(emergencyUpdateMinimum("2.0.0"), QStringLiteral("1.0.0"));
    isShowingModalAlert = false;
    EXPECT_EQ(runner->requests.size(), 1u);
}

TEST_F(EmergencyUpdateTest, UndecodableDocumentsAreReportedWithoutAlert) {
    const char *const bodies[] = {
        R"({"data":{"Version":{"content":{"remoteConfig":{"minimumSupportedAppVersion":"9.0.0","macOSVersion":"1.0.0"}}}}})",
        R"({"data":{"Version":{"content":{"remoteConfig":{"minimumSupportedAppVersion":"9.0.0","macOSVersion":"1.0.0","force":"true"}}}}})",
        R"({"data":{"version":{"content":{"remoteConfig":{"minimumSupportedAppVersion":"9.0.0","macOSVersion":"1.0.0","force":false}}}}})",
        R"({"data":{"Version":{"content":{"remoteConfig":{"minimumSupportedAppVersion":"x","macOSVersion":"1.0.0","force":false}}}}})",
        "not json",
        "<html><body>500 Internal Server Error</body></html>",
    };
    for (const char *body : bodies) {
        SCOPED_TRACE(body);
        EXPECT_THROW(DesktopEmergencyUpdate::decodeResponse(QByteArray(body)), DecodingError);
    }
    LogCapture log;
    checkAgainst(nlohmann::json{{"minimumSupportedAppVersion", "9.0.0"}, {"macOSVersion", "1.0.0"}},
                 QStringLiteral("1.0.0"));
    EXPECT_TRUE(runner->requests.empty());
    EXPECT_TRUE(log.lines().filter(QStringLiteral("🚑 Decoding remote config failed")).size() >= 1)
        << log.lines().join('\n').toStdString();

    const DesktopEmergencyUpdate::SupportedMinimum minimum = DesktopEmergencyUpdate::decodeResponse(
        R"({"data":{"Version":{"content":{"remoteConfig":{"minimumSupportedAppVersion":"2.1","macOSVersion":"13.0.0","force":true},"x":1}}}})");
    EXPECT_EQ(minimum.minimumSupportedAppVersion, SemanticVersion(2, 1, 0));
    EXPECT_TRUE(minimum.force);
}

TEST_F(EmergencyUpdateTest, AnUnparsableRunningVersionIsReported) {
    LogCapture log;
    checkAgainst(emergencyUpdateMinimum("2.0.0"), QStringLiteral("UNKNOWN"));
    EXPECT_TRUE(runner->requests.empty());
    EXPECT_FALSE(log.lines().filter(QStringLiteral("🚑 Getting semantic version failed ")).isEmpty());
}

TEST_F(EmergencyUpdateTest, AClosedPortGivesOnlyTheLogLine) {
    QTcpServer probe;
    ASSERT_TRUE(probe.listen(QHostAddress::LocalHost));
    const QUrl closed(QStringLiteral("http://127.0.0.1:%1/").arg(probe.serverPort()));
    probe.close();
    LogCapture log;
    check(DesktopEmergencyUpdate(closed, QStringLiteral("1.0.0"), std::nullopt));
    EXPECT_TRUE(runner->requests.empty());
    EXPECT_FALSE(
        log.lines().filter(QStringLiteral("🚑 checkForEmergencyUpdate() > Failed to fetch remote config:")).isEmpty());
    EXPECT_TRUE(log.lines().filter(QStringLiteral("Decoding")).isEmpty());
}

TEST_F(EmergencyUpdateTest, RendersTheUpdateRequiredAlert) {
    checkAgainst(emergencyUpdateMinimum("2.0.0"), QStringLiteral("1.0.0"));
    ASSERT_EQ(runner->requests.size(), 1u);
    const AlertMessageBox alert = makeAlertMessageBox(runner->requests[0]);
    alert.box->adjustSize();
    EXPECT_FALSE(
        TestSupport::saveRender(*alert.box, QStringLiteral("Installation/emergency-update-alert.png")).isEmpty());
}
