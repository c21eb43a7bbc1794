#pragma once

// For the smart reply's tests: the simulated mail client of tests/fixtures/ax/mail-compose.json
// in front, keys that reach its message body, a scripted AI back end on loopback, recording
// stand-ins for the focus, the checker's thread, the card and analytics, and virtual time.

#include "../MockTracker.h"
#include "../SettableAXMonitor.h"
#include "../TextAccess/TextAccessDesktop.h"

#include "Orthova_for_Desktop/AppGroup/AppGroupDefaults.h"
#include "Orthova_for_Desktop/MailSmartReply/DesktopMailSmartReplyController.h"
#include "Orthova_for_Desktop/Seams/AXMonitor.h"
#include "Orthova_for_Desktop/Seams/Checker.h"
#include "Orthova_for_Desktop/Seams/CrashReporter.h"
#include "Orthova_for_Desktop/Seams/KeyInputManager.h"
#include "Orthova_for_Desktop/Seams/ProposalCardController.h"
#include "Orthova_for_Desktop/Seams/ProposalCardState.h"
#include "Orthova_for_Desktop/Seams/UserEventHandler.h"
#include "Platform/Accessibility/Simulated/SimulatedFixture.h"
#include "Platform/UserDefaults/UserDefaults.h"
#include "TNNetworking/HTTPNetworking.h"
#include "support/ScriptedServer.h"
#include "support/TemporaryXdgHome.h"
#include "support/WaitFor.h"

#include <gmock/gmock.h>

// Reads the thread the test sets as the mail client's field.
class MailThreadSource : public Orthova::Checker {
public:
    bool isCheckingEnabled() override { return true; }
    ContentParser::AXContentParser *slackParser() override { return nullptr; }
    QList<QRectF> boundsForSentenceRange(const Orthova::SentenceRange &) override { return {}; }
    std::optional<QString> getFullText(const QString &fromApp) override {
        return fromApp == u"com.apple.mail" ? thread : std::nullopt;
    }
    std::optional<QString> thread;
};

class MailCardState : public Orthova::ProposalCardState {
public:
    void refreshActiveProposal() override {}
    void clearActiveProposal() override {
        ++clears;
        activeProposal.set(Orthova::ActiveProposal::none());
    }
    bool isCardHovered() const override { return false; }
    bool showsCorrection(const Orthova::CorrectionProposal &) const override { return false; }
    int clears = 0;
};

class MailCardController : public Orthova::ProposalCardController {
public:
    void hideCard(bool viaCloseButton) override { hides.append(viaCloseButton); }
    void showMailSmartReply() override { ++shows; }
    void showCorrectionCard(const Orthova::CorrectionProposal &) override {}
    QList<bool> hides;
    int shows = 0;
};

class MailSmartReplyDesktop : public TextAccessDesktop {
protected:
    using Availability = Orthova::MailSmartReplyController::FeatureAvailability;
    using Status = Orthova::SmartReplyStatus;
    using Reply = TestSupport::ScriptedServer::Reply;

    static constexpr const char *analyzePath = "/api/corrin/mail-quick-reply/analyze";
    static constexpr const char *generatePath = "/api/corrin/mail-quick-reply/generate";
    static constexpr const char *quickRepliesPath = "/api/corrin/mail-quick-reply/generate-sentiment-replies/";

    // One analytics event as recorded: its type and properties, the submission id left out.
    struct Event {
        Orthova::Tracker::EventType type;
        std::optional<QString> appID;
        QVariantMap properties;
    };

    MailSmartReplyDesktop() {
        ON_CALL(*tracker, trackAmplitudeEvent)
            .WillByDefault([this](Orthova::TrackerEvent event, std::optional<Orthova::TrackerContext> context,
                                  bool once, Orthova::Tracker::EventType type, std::optional<QString> appID, QVariant,
                                  QVariantMap properties) {
                EXPECT_EQ(event, Orthova::TrackerEvent(Orthova::TrackerEvent::smart_reply_interaction));
                EXPECT_EQ(context, Orthova::TrackerContext(Orthova::TrackerContext::smart_reply_card));
                EXPECT_FALSE(once);
                EXPECT_EQ(properties.take(QStringLiteral("submissionId")).toString(),
                          controller->submissionID.value().toString(QUuid::WithoutBraces));
                events.push_back({type, appID, properties});
            });
        controller->start();
        drain();
    }

    void SetUp() override {
        ASSERT_TRUE(settingsFolder.isValid());
        Platform::Result<std::unique_ptr<Platform::UserDefaults>> opened =
            Platform::UserDefaults::open(QStringLiteral("test.smart-reply"));
        ASSERT_TRUE(opened);
        installDefaults.emplace(Orthova::AppGroupDefaults::slot(),
                                std::make_shared<Orthova::AppGroupDefaults>(std::move(*opened)));
    }

    // The mail client in front with its compose window; its message body.
    Platform::AXUIElement loadMail() {
        Platform::loadSimulatedFixture(QStringLiteral(ORTHOVA_TEST_FIXTURES "/ax/mail-compose.json"), *desktop);
        desktop->activate(301);
        return *desktop->element(QStringLiteral("body"));
    }
    // A controller's neighbours: these fakes, and the stand-ins in the other slots.
    Orthova::DesktopMailSmartReplyController::Neighbours neighbours() const {
        return {.monitor = monitor,
                .checker = checker,
                .cardState = card,
                .geometry = Orthova::FocusElementGeometry::shared(),
                .userEvents = Orthova::UserEventHandler::shared(),
                .keys = Orthova::KeyInputManager::shared()};
    }
    // The mail client's message body in the focus (or another application's field).
    void focusMail(const QString &bundleID = QStringLiteral("com.apple.mail")) {
        monitor->focus.set(focusOn(bundleID));
    }
    Orthova::AXMonitor::Focus focusOn(const QString &bundleID) const {
        return Orthova::AXMonitor::Focus{
            .app = {Orthova::AppInfo{bundleID},
                    desktop->runningApplication(301).value_or(Platform::RunningApplication::empty())},
            .id = {},
            .textFieldIdentifier = {},
            .element = body,
            .supportsChecking = true,
            .role = QStringLiteral("AXWebArea"),
            .documentTitle = {},
            .documentElement = {},
            .isTable = false,
            .hasActivePlugin = false};
    }
    // The feature becomes active on the thread: it is read, and its analysis starts.
    void activateOn(const QString &thread) {
        checker->thread = thread;
        availability = Availability::active;
        focusMail();
        advance(Orthova::DesktopMailSmartReplyController::availabilityDebounce);
    }
    // Runs the loop, on virtual time too, until done() holds.
    bool settleUntil(const std::function<bool()> &done) {
        return TestSupport::waitFor([&] {
            drain();
            clock->advance(std::chrono::milliseconds(1));
            return done();
        });
    }
    bool settleOn(const Status &status) {
        return settleUntil([&] { return controller->status() == status; });
    }
    static std::string json(const nlohmann::json &value) { return value.dump(); }
    static Reply answer(nlohmann::json data) {
        return {200, {{"Content-Type", "application/json"}}, json({{"data", std::move(data)}, {"message", "ok"}})};
    }
    // The JSON body of the last request to path.
    nlohmann::json lastBody(const std::string &path) const {
        nlohmann::json found;
        for (const auto &request : server.requests())
            if (request.path == path)
                found = nlohmann::json::parse(request.body);
        return found;
    }
    std::vector<QString> actions() const {
        std::vector<QString> found;
        for (const Event &event : events)
            found.push_back(event.properties.value(QStringLiteral("action")).toString());
        return found;
    }

    TemporaryXdgHome settingsFolder{"XDG_CONFIG_HOME"};
    std::optional<Platform::ScopedService<Orthova::AppGroupDefaults>> installDefaults;
    Platform::AXUIElement body = loadMail();
    std::shared_ptr<SettableAXMonitor> monitor = std::make_shared<SettableAXMonitor>();
    Platform::ScopedService<Orthova::AXMonitor> installMonitor{Orthova::AXMonitor::slot(), monitor};
    std::shared_ptr<MailThreadSource> checker = std::make_shared<MailThreadSource>();
    Platform::ScopedService<Orthova::Checker> installChecker{Orthova::Checker::slot(), checker};
    std::shared_ptr<MailCardState> card = std::make_shared<MailCardState>();
    Platform::ScopedService<Orthova::ProposalCardState> installCard{Orthova::ProposalCardState::slot(), card};
    std::shared_ptr<MailCardController> cardController = std::make_shared<MailCardController>();
    Platform::ScopedService<Orthova::ProposalCardController> installCardController{
        Orthova::ProposalCardController::slot(), cardController};
    std::shared_ptr<testing::NiceMock<MockTracker>> tracker = std::make_shared<testing::NiceMock<MockTracker>>();
    Platform::ScopedService<Orthova::Tracker> installTracker{Orthova::Tracker::slot(), tracker};
    std::shared_ptr<Orthova::InMemoryCrashReporter> reporter = std::make_shared<Orthova::InMemoryCrashReporter>();
    Platform::ScopedService<Orthova::CrashReporter> installReporter{Orthova::CrashReporter::slot(), reporter};
    std::vector<Event> events;
    TestSupport::ScriptedServer server;
    TNNetworking::HTTPNetworking client{server.baseURL()};
    Availability availability = Availability::unavailable;
    std::shared_ptr<Orthova::DesktopMailSmartReplyController> controller =
        std::make_shared<Orthova::DesktopMailSmartReplyController>(neighbours(), client,
                                                                   [this] { return availability; });
};
