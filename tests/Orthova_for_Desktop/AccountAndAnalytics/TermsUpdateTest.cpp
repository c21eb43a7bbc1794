#include "Orthova_for_Desktop/AccountAndAnalytics/TermsUpdateJuly2026.h"
#include "Orthova_for_Desktop/AppGroup/AppGroupDefaults.h"
#include "Platform/Json/DecodingError.h"
#include "Platform/ServiceSlots/ServiceSlot.h"
#include "Platform/Tasks/VirtualTaskClock.h"
#include "Platform/UserDefaults/UserDefaults.h"
#include "support/LogCapture.h"
#include "support/RunTask.h"
#include "support/ScriptedServer.h"
#include "support/TemporarySettings.h"

#include <gtest/gtest.h>

using namespace Orthova;
using Platform::ScopedService;
using Platform::TaskClock;
using Platform::VirtualTaskClock;
using TestSupport::runToCompletion;

namespace {

QDateTime utc(const char *text) { return QDateTime::fromString(QString::fromLatin1(text), Qt::ISODate); }

const QDateTime start = utc("2026-07-01T00:00:00Z");
const QDateTime end = utc("2026-07-21T00:00:00Z");

class TermsUpdateTest : public TemporarySettings<> {
protected:
    TermsUpdateTest() : TemporarySettings(QStringLiteral("test.group")) {}

    void SetUp() override {
        TemporarySettings::SetUp();
        installedStore.emplace(AppGroupDefaults::slot(), store);
        setNow(start);
    }

    std::unique_ptr<TermsUpdateJuly2026> makeNotice() {
        return std::make_unique<TermsUpdateJuly2026>(server.baseURL());
    }

    void setNow(const QDateTime &date) {
        now = date;
        clock->setWallNow(std::chrono::system_clock::time_point(std::chrono::milliseconds(date.toMSecsSinceEpoch())));
    }

    static std::string answer(const char *startText, const char *endText) {
        return QStringLiteral(R"({"data":{"TermsUpdateJuly2026":{"content":{"remoteConfig":)"
                              R"({"noticeStartDate":"%1","noticeEndDate":"%2","extra":1}}},"other":[]}})")
            .arg(QString::fromLatin1(startText), QString::fromLatin1(endText))
            .toStdString();
    }

    TestSupport::ScriptedServer server;
    const std::shared_ptr<VirtualTaskClock> clock = std::make_shared<VirtualTaskClock>();
    const ScopedService<TaskClock> installedClock{TaskClock::slot(), clock};
    std::optional<ScopedService<AppGroupDefaults>> installedStore;
    QDateTime now;
};

TEST_F(TermsUpdateTest, DecidesWhenTheNoticeShows) {
    struct Case {
        const char *name;
        QDateTime now;
        std::optional<QDateTime> firstUse;
        std::optional<QDateTime> dismissed;
        bool shown;
    };
    const Case cases[] = {
        {"at the start", start, {}, {}, true},
        {"at the end", end, {}, {}, true},
        {"a second after the end", end.addSecs(1), {}, {}, false},
        {"a second before the start", start.addSecs(-1), {}, {}, false},
        {"first use at the start", start.addDays(1), start, {}, true},
        {"first use a second later", start.addDays(1), start.addSecs(1), {}, false},
        {"dismissed a week ago", start.addDays(8), {}, start.addDays(1), true},
        {"dismissed a week less a second ago", start.addDays(8).addSecs(-1), {}, start.addDays(1), false},
        {"end 20 h away, dismissed 5 h ago", end.addSecs(-20 * 3600), {}, end.addSecs(-25 * 3600), true},
        {"end 20 h away, dismissed 2 h ago", end.addSecs(-20 * 3600), {}, end.addSecs(-22 * 3600), false},
        {"end a day away, dismissed an hour ago", end.addSecs(-86400), {}, end.addSecs(-86400 - 3600), false},
        {"dismissed in the future", start.addDays(2), {}, start.addDays(30), false},
    };
    for (const Case &check : cases) {
        SCOPED_TRACE(check.name);
        store->defaults().setObject(QStringLiteral("firstUse"),
                                    check.firstUse ? QVariant(*check.firstUse) : QVariant());
        store->setTermsJuly2026LastDismissed(check.dismissed);
        setNow(check.now);
        const std::unique_ptr<TermsUpdateJuly2026> notice = makeNotice();
        notice->config.set(TermsUpdateJuly2026::RemoteConfig{start, end});
        EXPECT_EQ(notice->showTermsUpdateNotice(), check.shown);
    }
}

TEST_F(TermsUpdateTest, WithoutAWindowNothingShowsAndTheEndIsTheDefault) {
    LogCapture log({.category = QStringLiteral("TermsUpdateJuly2026")});
    const std::unique_ptr<TermsUpdateJuly2026> notice = makeNotice();
    EXPECT_FALSE(notice->showTermsUpdateNotice());
    EXPECT_FALSE(notice->isPastNoticeEnd());
    EXPECT_EQ(notice->noticeEndDateForDisplay(), end);
    EXPECT_EQ(log.lines(), QStringList{"📑 showTermsUpdateNotice > no config loaded (yet) → not showing"});
}

TEST_F(TermsUpdateTest, AcceptingAndDismissingAreStored) {
    std::unique_ptr<TermsUpdateJuly2026> notice = makeNotice();
    notice->config.set(TermsUpdateJuly2026::RemoteConfig{start, end});
    notice->acceptTerms(false);
    EXPECT_TRUE(notice->showTermsUpdateNotice());
    notice->loadStoredState();
    EXPECT_FALSE(notice->showTermsUpdateNotice());

    store->defaults().removeObject(QStringLiteral("termsJuly2026Accepted"));
    notice = makeNotice();
    notice->config.set(TermsUpdateJuly2026::RemoteConfig{start, end});
    notice->dismissNotice();
    EXPECT_EQ(store->termsJuly2026LastDismissed(), now);
    EXPECT_FALSE(notice->showTermsUpdateNotice());
    notice->acceptTerms(true);
    EXPECT_TRUE(notice->termsAccepted.value());
}

TEST_F(TermsUpdateTest, FetchesTheWindowAndKeepsItWhenALaterAnswerDoesNotDecode) {
    const std::string path = "/api/kestrum/apps/MacOSApp/client-contents";
    server.script(path, {{500, {}, answer("2026-07-01T00:00:00Z", "2026-07-21T02:00:00+02:00")},
                         {200, {}, answer("2026-07-01T00:00:00.5Z", "2026-07-21T00:00:00Z")},
                         {200, {}, R"({"data":{"TermsUpdateJuly2026":{"content":{}}}})"},
                         {200, {}, answer("2026-07-01T00:00:00", "2026-07-21T00:00:00Z")}});
    LogCapture log;
    const std::unique_ptr<TermsUpdateJuly2026> notice = makeNotice();
    runToCompletion(notice->fetchTermsConfig());
    ASSERT_TRUE(notice->config.value());
    EXPECT_EQ(notice->config.value()->description(),
              "Terms Update Notice: From 2026-07-01 00:00:00 +0000 to 2026-07-21 00:00:00 +0000");
    EXPECT_EQ(server.requests().front().query, "kestrumContents=TermsUpdateJuly2026");
    for (int failing = 0; failing < 3; ++failing)
        runToCompletion(notice->fetchTermsConfig());
    EXPECT_EQ(notice->config.value(), (TermsUpdateJuly2026::RemoteConfig{start, end}));
    EXPECT_EQ(log.lines().filter(QStringLiteral("📑 Failed to decode config")).size(), 3);
}

TEST_F(TermsUpdateTest, AConnectionProblemIsOnlyLogged) {
    LogCapture log;
    const std::unique_ptr<TermsUpdateJuly2026> notice =
        std::make_unique<TermsUpdateJuly2026>(QUrl(QStringLiteral("http://127.0.0.1:1/")));
    runToCompletion(notice->fetchTermsConfig());
    EXPECT_EQ(notice->config.value(), std::nullopt);
    EXPECT_EQ(log.lines().filter(QStringLiteral("📑 fetchTermsConfig() > Failed to load: Connection Error  ")).size(),
              1);
    EXPECT_TRUE(log.lines().filter(QStringLiteral("Failed to load terms update config")).isEmpty());
}

}  // namespace
