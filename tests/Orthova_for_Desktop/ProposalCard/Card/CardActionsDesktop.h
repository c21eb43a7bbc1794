#pragma once

// For the correction cards' actions: the correction desktop of the writers' tests, with a card
// controller, tracker, sign-in alert, assistant and writer that note each call in the one
// call log, in order: "hide", "write <replacement>", "check <app>", "clear", "login",
// "assistant", "event <action>".

#include "Orthova_for_Desktop/MockTracker.h"
#include "Orthova_for_Desktop/ProposalCard/Card/CorrectionCardActions.h"
#include "Orthova_for_Desktop/Proposals/CorrectionProposal.h"
#include "Orthova_for_Desktop/Seams/EditorAssistantController.h"
#include "Orthova_for_Desktop/Seams/ProposalCardController.h"
#include "Orthova_for_Desktop/TextAccess/CorrectionHelper.h"
#include "Orthova_for_Desktop/TextAccess/CorrectionTestDesktop.h"

#include <functional>

// Rows whose actions reach only stand-ins, for views that are looked at, not clicked.
inline std::shared_ptr<const Orthova::CorrectionCardActions> unwiredCardActions() {
    return std::make_shared<const Orthova::CorrectionCardActions>(
        Orthova::CorrectionCardNeighbours{.helper = Orthova::CorrectionHelper::makeStandIn(),
                                          .card = Orthova::ProposalCardController::makeStandIn(),
                                          .assistant = Orthova::EditorAssistantController::makeStandIn(),
                                          .monitor = Orthova::AXMonitor::makeStandIn()});
}

class RecordingCardController : public Orthova::ProposalCardController {
public:
    explicit RecordingCardController(CallLog &log) : m_log(log) {}
    void hideCard(bool viaCloseButton) override {
        m_log.calls.append(viaCloseButton ? QStringLiteral("hide via close button") : QStringLiteral("hide"));
        if (onHide)
            onHide();
    }
    void showMailSmartReply() override {}
    void showCorrectionCard(const Orthova::CorrectionProposal &) override {}

    // What hiding does beside being noted (the card deleting its content, say).
    std::function<void()> onHide;

private:
    CallLog &m_log;
};

class LoggingWriter : public RecordingWriter {
public:
    explicit LoggingWriter(CallLog &log) : m_log(log) {}
    QCoro::Task<Orthova::ReplacementResult> replace(Orthova::CorrectionProposal proposal, QString replacement,
                                                    Platform::AXUIElement element, QString app,
                                                    bool validateSelection) override {
        m_log.calls.append(QStringLiteral("write ") + replacement);
        co_return co_await RecordingWriter::replace(std::move(proposal), std::move(replacement), std::move(element),
                                                    std::move(app), validateSelection);
    }

private:
    CallLog &m_log;
};

class LoggingAlerts : public Orthova::Alerts {
public:
    explicit LoggingAlerts(CallLog &log) : m_log(log) {}
    void showLoginRequired(Orthova::LoginRequiredReason) override { m_log.calls.append(QStringLiteral("login")); }
    void showLoginError() override {}
    void showCannotStartApplication(const QString &) override {}
    void showDictionaryWordNotSaved(const QString &) override {}

private:
    CallLog &m_log;
};

class RecordingAssistant : public Orthova::EditorAssistantController {
public:
    explicit RecordingAssistant(CallLog &log) : m_log(log) {}
    bool isFloatingWindowVisible() const override { return false; }
    void closeFloatingWindow() override {}
    QCoro::Task<void> showAssistant(Orthova::EditorAssistantOpenSource source) override {
        sources.append(source);
        m_log.calls.append(QStringLiteral("assistant"));
        co_return;
    }
    QList<Orthova::EditorAssistantOpenSource> sources;

private:
    CallLog &m_log;
};

// One recorded "card_interaction".
struct CardEvent {
    std::optional<QString> appID;
    QVariantMap properties;
};

class CardActionsDesktop : public CorrectionTestDesktop {
protected:
    CardActionsDesktop() : field(addText(launch(editorApp), QStringLiteral("AXTextArea"), QStringLiteral("a tset"))) {
        focusOn(editorApp, field);
        using testing::_;
        ON_CALL(*tracker,
                trackAmplitudeEvent(Orthova::TrackerEvent(Orthova::TrackerEvent::card_interaction), _, _, _, _, _, _))
            .WillByDefault([this](auto, auto, auto, auto, std::optional<QString> appID, auto,
                                  const QVariantMap &properties) {
                calls.calls.append(QStringLiteral("event ") + properties.value(QStringLiteral("action")).toString());
                events.append({appID, properties});
            });
    }

    // A spelling issue over "tset" in the field, with the engine match it came from.
    static Orthova::CorrectionProposal typo(const QList<std::optional<QString>> &replacements = {
                                                QStringLiteral("test")}) {
        Orthova::CorrectionProposal proposal(QStringLiteral("M_1"));
        proposal.ruleId = QStringLiteral("HUNSPELL_RULE");
        proposal.type = Orthova::RuleType::spelling;
        proposal.title = QStringLiteral("Possible typo");
        proposal.message = QStringLiteral("This word may be misspelled.");
        proposal.text = QStringLiteral("tset");
        proposal.absoluteElementLocation = 2;
        proposal.totalElementLength = 4;
        for (const auto &value : replacements)
            proposal.replacements.append(OVCore::CoreReplacementProposal(value));
        OVCore::TextError match;
        match.id = QStringLiteral("M_1");
        match.rule.id = QStringLiteral("HUNSPELL_RULE");
        match.rule.issueType = QStringLiteral("misspelling");
        match.language.code = QStringLiteral("en-US");
        match.shortDescription = QStringLiteral("Spelling");
        proposal.coreProposal = match;
        return proposal;
    }

    static inline const QString editorApp = QStringLiteral("org.example.Editor");
    const Platform::AXUIElement field;
    // The helper over the fakes, asking for a sign-in through the logging alerts.
    std::shared_ptr<Orthova::CorrectionHelper> makeHelper() {
        Orthova::CorrectionHelper::Neighbours neighbours = helperNeighbours(writer, writer, card);
        neighbours.alerts = std::make_shared<LoggingAlerts>(calls);
        return std::make_shared<Orthova::CorrectionHelper>(std::move(neighbours));
    }

    std::shared_ptr<RecordingCardController> card = std::make_shared<RecordingCardController>(calls);
    std::shared_ptr<testing::NiceMock<MockTracker>> tracker = std::make_shared<testing::NiceMock<MockTracker>>();
    Platform::ScopedService<Orthova::Tracker> installTracker{Orthova::Tracker::slot(), tracker};
    std::shared_ptr<RecordingAssistant> assistant = std::make_shared<RecordingAssistant>(calls);
    std::shared_ptr<LoggingWriter> writer = std::make_shared<LoggingWriter>(calls);
    // The rows' actions, as the card's registration makes them.
    std::shared_ptr<const Orthova::CorrectionCardActions> actions =
        std::make_shared<const Orthova::CorrectionCardActions>(Orthova::CorrectionCardNeighbours{
            .helper = makeHelper(), .card = card, .assistant = assistant, .monitor = monitor});
    QList<CardEvent> events;
};
