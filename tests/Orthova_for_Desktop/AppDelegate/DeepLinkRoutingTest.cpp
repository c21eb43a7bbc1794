#include "Orthova_for_Desktop/AppDelegate/AppDelegate.h"
#include "Orthova_for_Desktop/AppDelegate/DeepLinkRoute.h"
#include "Orthova_for_Desktop/AppDelegateFakes.h"
#include "Orthova_for_Desktop/Seams/Alerts.h"
#include "Orthova_for_Desktop/Seams/OVCoreTextFields.h"
#include "Orthova_for_Desktop/Seams/SettingsController.h"
#include "Orthova_for_Desktop/SilentTracker.h"
#include "Orthova_for_Desktop/WebLinks/LoginRequests.h"
#include "Platform/Application/ActivationPolicy.h"
#include "Platform/Tasks/TaskClock.h"
#include "Platform/Tasks/VirtualTaskClock.h"
#include "SlotDelegateNeighbours.h"
#include "support/LogCapture.h"
#include "support/RunTask.h"
#include "support/TemporarySettings.h"

#include <QCoreApplication>
#include <QDateTime>
#include <QUrlQuery>

using namespace Orthova;
using namespace Platform;
using testing::_;
using testing::Return;

namespace {

class DeepLinkSteps {
public:
    void add(const QString &step) {
        std::lock_guard lock(m_mutex);
        m_steps.append(step);
    }
    QStringList steps() const {
        std::lock_guard lock(m_mutex);
        return m_steps;
    }

private:
    mutable std::mutex m_mutex;
    QStringList m_steps;
};

class StepTextFields final : public OVCoreTextFields {
public:
    explicit StepTextFields(std::shared_ptr<DeepLinkSteps> steps) : m_steps(std::move(steps)) {}
    std::shared_ptr<OVCore::OVCoreEnvironment> environment() override { return nullptr; }
    const TextFieldCollection &textFields() override { return m_fields; }
    QCoro::Task<std::shared_ptr<OVCore::TextField>> textField(OVCore::TextFieldConfig) override {
        co_return std::shared_ptr<OVCore::TextField>();
    }
    void changeLanguage(const QString &, const QString &) override {}
    QCoro::Task<void> resetTextFields() override {
        m_steps->add(QStringLiteral("reset"));
        co_return;
    }
    void ignoreRule(const QString &, const QString &, const QString &) override {}
    void addToDictionary(const QString &, const QString &) override {}

private:
    std::shared_ptr<DeepLinkSteps> m_steps;
    TextFieldCollection m_fields{10};
};

class StepSettings final : public SettingsController {
public:
    explicit StepSettings(std::shared_ptr<DeepLinkSteps> steps) : m_steps(std::move(steps)) {}
    QCoro::Task<void> showSettings(SettingsTab tab) override {
        m_steps->add(QStringLiteral("settings ") + tab.rawValue());
        co_return;
    }

private:
    std::shared_ptr<DeepLinkSteps> m_steps;
};

class StepAlerts final : public Alerts {
public:
    explicit StepAlerts(std::shared_ptr<DeepLinkSteps> steps) : m_steps(std::move(steps)) {}
    void showLoginRequired(LoginRequiredReason) override { m_steps->add(QStringLiteral("login required")); }
    void showLoginError() override { m_steps->add(QStringLiteral("login error")); }
    void showCannotStartApplication(const QString &) override {}
    void showDictionaryWordNotSaved(const QString &) override {}

private:
    std::shared_ptr<DeepLinkSteps> m_steps;
};

class EventTracker final : public SilentTracker {
public:
    void trackAmplitudeEvent(TrackerEvent event, std::optional<TrackerContext> context, bool, EventType,
                             std::optional<QString>, QVariant, QVariantMap) override {
        events.append(event.rawValue() + u' ' + (context ? context->rawValue() : QString()));
    }
    QStringList events;
};

}  // namespace

TEST(DeepLinkRoutingTable, HostsPathsAndSchemes) {
    struct RouteCase {
        const char *url;
        DeepLinkRoute::Kind kind;
        SettingsTab tab;
        const char *text;
    };
    using Kind = DeepLinkRoute::Kind;
    const RouteCase cases[] = {
        {"orthova://login?user=a&userId=1&token=t", Kind::login, SettingsTab::general, ""},
        {"orthova://settings/languages", Kind::settings, SettingsTab::languages, ""},
        {"orthova://settings/languages/", Kind::settings, SettingsTab::general, ""},
        {"orthova://settings/apps", Kind::settings, SettingsTab::apps, ""},
        {"orthova://settings/account", Kind::settings, SettingsTab::general, ""},
        {"orthova://settings", Kind::settings, SettingsTab::general, ""},
        {"orthova://settings/unknown", Kind::settings, SettingsTab::general, ""},
        {"orthova://editor?text=Hallo%20Welt", Kind::editor, SettingsTab::general, "Hallo Welt"},
        {"orthova://editor", Kind::editor, SettingsTab::general, ""},
        {"orthova://elsewhere/x", Kind::unspecificHost, SettingsTab::general, ""},
        {"orthova:", Kind::unspecificHost, SettingsTab::general, ""},
        {"ORTHOVAX://settings", Kind::unsupportedScheme, SettingsTab::general, ""},
        {"https://example.org/settings", Kind::unsupportedScheme, SettingsTab::general, ""},
        {"", Kind::unsupportedScheme, SettingsTab::general, ""},
    };
    for (const RouteCase &routeCase : cases) {
        const DeepLinkRoute route = deepLinkRoute(QUrl(QString::fromUtf8(routeCase.url)));
        EXPECT_EQ(route.kind, routeCase.kind) << routeCase.url;
        EXPECT_EQ(route.tab, routeCase.tab) << routeCase.url;
        EXPECT_EQ(route.text, QString::fromUtf8(routeCase.text)) << routeCase.url;
    }
}

class DeepLinkRouting : public TemporarySettings<> {
protected:
    DeepLinkRouting() : TemporarySettings(QStringLiteral("DeepLinkRoutingTest")) {}
    void SetUp() override {
        TemporarySettings::SetUp();
        m_scopedDefaults.emplace(AppGroupDefaults::slot(), store);
    }
    void TearDown() override { m_scopedDefaults.reset(); }

    QStringList steps() const { return deepLinkSteps->steps(); }
    // The link as the sign-in page the program opened hands it back: with that page's state.
    static QUrl asked(const QString &link) {
        const QUrl page =
            LoginRequests::shared()->pageAsking(QUrl(QStringLiteral("http://127.0.0.1/app-login/desktop")));
        return QUrl(link + QStringLiteral("&state=") + QUrlQuery(page).queryItemValue(QStringLiteral("state")));
    }

    std::shared_ptr<DeepLinkSteps> deepLinkSteps = std::make_shared<DeepLinkSteps>();
    std::shared_ptr<VirtualTaskClock> clock = std::make_shared<VirtualTaskClock>();
    std::shared_ptr<FakeEditorController> editor = std::make_shared<testing::NiceMock<FakeEditorController>>();
    std::shared_ptr<FakeAccountController> account = std::make_shared<testing::NiceMock<FakeAccountController>>();
    std::shared_ptr<RecordingActivationPolicy> policy = std::make_shared<RecordingActivationPolicy>();
    std::shared_ptr<EventTracker> tracker = std::make_shared<EventTracker>();
    ScopedService<TaskClock> scopedClock{TaskClock::slot(), clock};
    ScopedService<EditorController> scopedEditor{EditorController::slot(), editor};
    ScopedService<AccountController> scopedAccount{AccountController::slot(), account};
    ScopedService<ActivationPolicy> scopedPolicy{ActivationPolicy::slot(), policy};
    ScopedService<Tracker> scopedTracker{Tracker::slot(), tracker};
    ScopedService<OVCoreTextFields> scopedFields{OVCoreTextFields::slot(),
                                                 std::make_shared<StepTextFields>(deepLinkSteps)};
    ScopedService<SettingsController> scopedSettings{SettingsController::slot(),
                                                     std::make_shared<StepSettings>(deepLinkSteps)};
    ScopedService<Alerts> scopedAlerts{Alerts::slot(), std::make_shared<StepAlerts>(deepLinkSteps)};
    LogCapture log{LogCapture::Filter{.category = QStringLiteral("AppDelegate")}};
    std::shared_ptr<AppDelegate> delegate = std::make_shared<AppDelegate>(delegateNeighboursOverSlots());

private:
    std::optional<ScopedService<AppGroupDefaults>> m_scopedDefaults;
};

TEST_F(DeepLinkRouting, SettingsLinkLogsActivatesAndOpensTheTab) {
    delegate->handleDeepLinkURL(QUrl(QStringLiteral("orthova://settings/languages")));
    ASSERT_TRUE(TestSupport::waitUntil([&] { return !steps().isEmpty(); }));
    EXPECT_EQ(steps(), QStringList({"settings languages"}));
    EXPECT_TRUE(policy->calls().contains(QStringLiteral("activate(ignoringOtherApps: true)")))
        << policy->calls().join(u',').toStdString();
    bool logged = false;
    for (const QString &line : log.lines())
        logged |= line.startsWith(QStringLiteral("handleDeepLinkURL > host: settingspath: /languagesquery: "));
    EXPECT_TRUE(logged) << log.lines().join(u'\n').toStdString();
}

TEST_F(DeepLinkRouting, OnlyTheFirstAddressCountsAndFilesGoToTheEditor) {
    EXPECT_CALL(*editor, handleOpenFileURL(QUrl::fromLocalFile(QStringLiteral("/tmp/letter.txt"))));
    delegate->applicationOpen(
        {QUrl::fromLocalFile(QStringLiteral("/tmp/letter.txt")), QUrl(QStringLiteral("orthova://settings/apps"))});
    delegate->applicationOpen({QUrl(QStringLiteral("https://example.org/"))});
    delegate->applicationOpen({});
    const QStringList lines = log.lines();
    EXPECT_TRUE(lines.contains(QStringLiteral("appOpenURL > scheme or file not supported: https")));
    EXPECT_TRUE(lines.contains(QStringLiteral("❌ appOpenURL > no valid URL")));
    EXPECT_TRUE(steps().isEmpty());
}

TEST_F(DeepLinkRouting, EditorLinkWithoutQueryOpensEmptyEditor) {
    EXPECT_CALL(*editor, openEditor(std::optional<QString>(QString()), false, std::optional<QString>()));
    delegate->handleDeepLinkURL(QUrl(QStringLiteral("orthova://editor")));
    EXPECT_EQ(tracker->events, QStringList({"opened_editor share_extension"}));
}

TEST_F(DeepLinkRouting, RefusedLocalLoginResetsThenShowsTheError) {
    EXPECT_CALL(*account, handleLoginTokenDeepLink(_)).WillOnce([this](QUrl) -> QCoro::Task<bool> {
        deepLinkSteps->add(QStringLiteral("login refused"));
        co_return false;
    });
    delegate->handleDeepLinkURL(asked(QStringLiteral("orthova://login?user=ada&userId=7&token=s3cret")));
    ASSERT_TRUE(TestSupport::waitUntil([&] { return steps().size() == 3; }));
    EXPECT_EQ(steps(), QStringList({"reset", "login refused", "login error"}));
    for (const QString &line : log.lines()) {
        EXPECT_FALSE(line.contains(QStringLiteral("token="))) << line.toStdString();
        EXPECT_FALSE(line.contains(QStringLiteral("s3cret"))) << line.toStdString();
    }
}

// A login link nobody asked for, a replayed one and one whose page has expired: the account is
// not touched, nothing is reset and no alert comes up; the log tells why, never the token.
TEST_F(DeepLinkRouting, ALoginLinkTheProgramDidNotAskForIsIgnored) {
    EXPECT_CALL(*account, handleLoginTokenDeepLink(_)).Times(0);
    const QString link = QStringLiteral("orthova://login?user=evil%2540evil.example&userId=42&token=WRONG");
    const QUrl answered = asked(link);
    EXPECT_CALL(*account, handleLoginTokenDeepLink(answered)).WillOnce([]() -> QCoro::Task<bool> { co_return true; });
    delegate->handleDeepLinkURL(answered);
    ASSERT_TRUE(TestSupport::waitUntil([&] { return steps().contains(QStringLiteral("settings general")); }));
    deepLinkSteps = std::make_shared<DeepLinkSteps>();
    log.clear();

    const QUrl expired = asked(link);
    clock->advance(LoginRequests::lifetime);
    for (const QUrl &forged : {QUrl(link), QUrl(link + QStringLiteral("&state=guess")), answered, expired})
        delegate->handleDeepLinkURL(forged);
    QCoreApplication::processEvents();
    EXPECT_TRUE(steps().isEmpty()) << steps().join(u',').toStdString();
    EXPECT_EQ(
        log.lines().count(QStringLiteral("❌ handleDeepLinkURL > a login link the program did not ask for: ignored")),
        4);
    for (const QString &line : log.lines())
        EXPECT_FALSE(line.contains(QStringLiteral("WRONG"))) << line.toStdString();
}

TEST_F(DeepLinkRouting, LoginHandsTheKeptTextToTheEditorWithinFiveMinutes) {
    struct HandOverCase {
        int minutes;
        bool opensEditor;
    };
    for (const HandOverCase handOver : {HandOverCase{4, true}, HandOverCase{6, false}}) {
        const auto now = clock->wallNow();
        editor->loginPreventedOpenAt =
            QDateTime::fromMSecsSinceEpoch(std::chrono::duration_cast<std::chrono::milliseconds>(
                                               (now - std::chrono::minutes(handOver.minutes)).time_since_epoch())
                                               .count())
                .toUTC();
        editor->tempHTMLText = QStringLiteral("<p>kept</p>");
        store->setOnboardingCompleted(false);
        EXPECT_CALL(*account, handleLoginTokenDeepLink(_)).WillOnce([]() -> QCoro::Task<bool> { co_return true; });
        if (handOver.opensEditor)
            EXPECT_CALL(*editor, openEditor(std::optional<QString>(QStringLiteral("<p>kept</p>")), true,
                                            std::optional<QString>()));
        else
            EXPECT_CALL(*editor, openEditor(_, _, _)).Times(0);
        const qsizetype before = steps().size();
        delegate->handleDeepLinkURL(asked(QStringLiteral("orthova://login?user=ada&userId=7&token=t")));
        const QString last = handOver.opensEditor ? QStringLiteral("reset") : QStringLiteral("settings general");
        ASSERT_TRUE(TestSupport::waitUntil([&] { return steps().size() > before && steps().constLast() == last; }));
        if (handOver.opensEditor)
            ASSERT_TRUE(TestSupport::waitUntil([&] { return store->onboardingCompleted(); }));
        else
            EXPECT_FALSE(store->onboardingCompleted());
        testing::Mock::VerifyAndClearExpectations(editor.get());
        testing::Mock::VerifyAndClearExpectations(account.get());
    }
}

TEST_F(DeepLinkRouting, ServiceRequestSendsTheFirstItemsText) {
    EXPECT_CALL(*editor, openEditor(std::optional<QString>(QStringLiteral("first")), false, std::optional<QString>()));
    delegate->handleOpenInEditorServiceRequest(
        {PasteboardItem{{{QStringLiteral("text/plain"), QByteArray("first")}}},
         PasteboardItem{{{QStringLiteral("text/plain"), QByteArray("second")}}}});
    delegate->handleOpenInEditorServiceRequest({PasteboardItem{{{QStringLiteral("image/png"), QByteArray("x")}}}});
    delegate->handleOpenInEditorServiceRequest({});
    EXPECT_EQ(tracker->events, QStringList({"opened_editor service"}));
}
