#include "Orthova_for_Desktop/Texts/LocalizedText.h"
#include "Orthova_for_Desktop/WebLinks/DesktopAlerts.h"
#include "Orthova_for_Desktop/WebLinks/ModalAlertFlag.h"
#include "Orthova_for_Desktop/WebLinks/QuitApplicationAlert.h"
#include "Platform/Alerts/AlertMessageBox.h"
#include "Platform/Alerts/AlertRunner.h"
#include "WebLinksFixture.h"
#include "support/LogCapture.h"
#include "support/ViewRender.h"

#include <QApplication>
#include <QMessageBox>
#include <QPalette>
#include <QPushButton>

#include <functional>

using namespace Orthova;
using namespace Platform;

namespace {

// Records every request and answers from a script; a step may run code inside the "modal loop".
class ScriptedAlertRunner final : public AlertRunner {
public:
    int runModal(const AlertRequest &request) override {
        requests.push_back(request);
        sawFlagSet.push_back(isShowingModalAlert);
        if (duringAlert)
            std::exchange(duringAlert, nullptr)();
        return answer;
    }
    std::vector<AlertRequest> requests;
    std::vector<bool> sawFlagSet;
    int answer = firstButtonAnswer;
    std::function<void()> duringAlert;
};

}  // namespace

class ModalAlerts : public WebLinksFixture {
protected:
    std::shared_ptr<ScriptedAlertRunner> runner = std::make_shared<ScriptedAlertRunner>();
    ScopedService<AlertRunner> scopedRunner{AlertRunner::slot(), runner};
    DesktopAlerts alerts;
};

TEST_F(ModalAlerts, LoginPromptTextsIconAndButtonsPerReason) {
    const std::pair<LoginRequiredReason, const QString &> reasons[] = {
        {LoginRequiredReason::dictionary, LocalizedText::AlertDictionaryLoginDescription()},
        {LoginRequiredReason::editor, LocalizedText::AlertEditorLoginDescription()},
        {LoginRequiredReason::sidebar, LocalizedText::AlertSidebarLoginDescription()},
    };
    runner->answer = AlertRunner::firstButtonAnswer + 2;
    for (const auto &[reason, description] : reasons)
        alerts.showLoginRequired(reason);
    ASSERT_EQ(runner->requests.size(), 3u);
    for (std::size_t index = 0; index < 3; ++index) {
        const AlertRequest &request = runner->requests[index];
        EXPECT_EQ(request.style, AlertRequest::Style::informational);
        EXPECT_EQ(request.messageText, QStringLiteral("Please log in"));
        EXPECT_EQ(request.informativeText, reasons[index].second);
        EXPECT_EQ(request.buttons, QStringList({"Log in", "Sign up", "Cancel"}));
        EXPECT_EQ(request.escapeButton, 2);
    }
    // Cancel records nothing and opens nothing.
    EXPECT_TRUE(tracker->events.empty());
    EXPECT_TRUE(workspace->openedUrls().empty());
}

TEST_F(ModalAlerts, LoginPromptAnswersOpenTheirPageInSuggestionCardContext) {
    for (const LoginRequiredReason reason :
         {LoginRequiredReason::dictionary, LoginRequiredReason::editor, LoginRequiredReason::sidebar}) {
        tracker->events.clear();
        runner->answer = AlertRunner::firstButtonAnswer;
        alerts.showLoginRequired(reason);
        runner->answer = AlertRunner::firstButtonAnswer + 1;
        alerts.showLoginRequired(reason);
        ASSERT_EQ(tracker->events.size(), 2u);
        EXPECT_EQ(tracker->events[0].event, TrackerEvent::clicked_login_button);
        EXPECT_EQ(tracker->events[1].event, TrackerEvent::clicked_sign_up_button);
        for (const RecordedEvent &event : tracker->events)
            EXPECT_EQ(event.context, TrackerContext::suggestion_card);
        EXPECT_EQ(tracker->events[1].properties,
                  QVariantMap({{"url", QStringLiteral("https://web.example/register")}}));
    }
}

TEST_F(ModalAlerts, LoginErrorOffersTheSupportDeskAndRecordsNothing) {
    configure({{"web_url", "https://web.example"}, {"support_url", "https://support.example/"}});
    alerts.showLoginError();
    runner->answer = AlertRunner::firstButtonAnswer + 1;
    alerts.showLoginError();
    ASSERT_EQ(runner->requests.size(), 2u);
    const AlertRequest &request = runner->requests[0];
    EXPECT_EQ(request.style, AlertRequest::Style::warning);
    EXPECT_EQ(request.messageText, QStringLiteral("Login failed"));
    EXPECT_EQ(request.informativeText, LocalizedText::AlertLoginErrorDescription());
    EXPECT_EQ(request.buttons, QStringList({"OK", "Contact Support"}));
    EXPECT_EQ(request.escapeButton, 0);
    EXPECT_EQ(workspace->openedUrls(), std::vector<QUrl>({QUrl("https://support.example/")}));
    EXPECT_TRUE(tracker->events.empty());
}

TEST_F(ModalAlerts, AWordNotSavedIsNamedInAWarning) {
    alerts.showDictionaryWordNotSaved(QStringLiteral("frobnik"));
    ASSERT_EQ(runner->requests.size(), 1u);
    const AlertRequest &request = runner->requests[0];
    EXPECT_EQ(request.style, AlertRequest::Style::warning);
    EXPECT_EQ(request.messageText, QStringLiteral("\"frobnik\" is not saved in your dictionary yet"));
    EXPECT_EQ(request.informativeText, LocalizedText::AlertDictionaryNotSavedDescription());
    EXPECT_EQ(request.buttons, QStringList({"OK"}));
}

TEST_F(ModalAlerts, PromptDuringTheErrorAlertIsDroppedAndFlagClearedAfter) {
    const LogCapture log(LogCapture::Filter{.category = QStringLiteral("Alerts")});
    runner->duringAlert = [this] { alerts.showLoginRequired(LoginRequiredReason::editor); };
    alerts.showLoginError();
    ASSERT_EQ(runner->requests.size(), 1u);
    EXPECT_EQ(runner->sawFlagSet, std::vector<bool>({true}));
    EXPECT_TRUE(log.lines().contains(QStringLiteral("showLoginRequired(for:) > already showing modal alert")))
        << log.lines().join(u'\n').toStdString();
    EXPECT_FALSE(isShowingModalAlert);
    alerts.showLoginRequired(LoginRequiredReason::editor);
    EXPECT_EQ(runner->requests.size(), 2u);
    EXPECT_FALSE(isShowingModalAlert);
}

TEST(ModalAlertsStandIn, AnswersEscapeWithoutShowingAnything) {
    const std::shared_ptr<AlertRunner> standIn = AlertRunner::makeStandIn();
    AlertRequest request;
    request.buttons = {QStringLiteral("A"), QStringLiteral("B"), QStringLiteral("C")};
    request.escapeButton = 2;
    EXPECT_EQ(standIn->runModal(request), 1002);
    request.escapeButton = 0;
    EXPECT_EQ(standIn->runModal(request), 1000);
}

// The message boxes as the desktop shows them, written under test-output/alerts/ to look at.
TEST_F(ModalAlerts, MessageBoxesKeepTheButtonOrderInLightAndDark) {
    runner->answer = AlertRunner::firstButtonAnswer + 2;
    alerts.showLoginRequired(LoginRequiredReason::editor);
    alerts.showLoginError();
    runner->answer = AlertRunner::firstButtonAnswer;
    showQuitApplicationAlert(TrackerContext::menu_bar_popover);
    ASSERT_EQ(runner->requests.size(), 3u);
    const char *const names[] = {"login-required", "login-error", "quit"};

    const QPalette light = QApplication::palette();
    QPalette dark = light;
    dark.setColor(QPalette::Window, QColor(0x2b, 0x2b, 0x2b));
    dark.setColor(QPalette::WindowText, QColor(0xee, 0xee, 0xee));
    dark.setColor(QPalette::Button, QColor(0x3c, 0x3c, 0x3c));
    dark.setColor(QPalette::ButtonText, QColor(0xee, 0xee, 0xee));
    dark.setColor(QPalette::Base, QColor(0x1e, 0x1e, 0x1e));
    dark.setColor(QPalette::Text, QColor(0xee, 0xee, 0xee));
    for (const auto &[appearance, palette] : {std::pair{"light", light}, std::pair{"dark", dark}}) {
        QApplication::setPalette(palette);
        for (std::size_t index = 0; index < runner->requests.size(); ++index) {
            const AlertRequest &request = runner->requests[index];
            const AlertMessageBox alert = makeAlertMessageBox(request);
            const QString name = QString::fromLatin1(names[index]) + u'-' + QString::fromLatin1(appearance);
            EXPECT_FALSE(TestSupport::saveRender(*alert.box, QStringLiteral("alerts/%1.png").arg(name)).isEmpty());
            ASSERT_EQ(alert.buttons.size(), std::size_t(request.buttons.size())) << name.toStdString();
            EXPECT_EQ(alert.box->escapeButton(), alert.buttons[std::size_t(request.escapeButton)]);
            for (std::size_t button = 0; button < alert.buttons.size(); ++button) {
                EXPECT_EQ(alert.buttons[button]->text(), request.buttons[qsizetype(button)]);
                if (button > 0) {
                    EXPECT_LT(alert.buttons[button - 1]->geometry().x(), alert.buttons[button]->geometry().x())
                        << name.toStdString() << " keeps the request's order";
                }
            }
        }
    }
    QApplication::setPalette(light);
}
