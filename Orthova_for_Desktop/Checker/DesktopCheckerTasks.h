#pragma once

#include "ContentParser/AXContentParser.h"
#include "ContentParser/ParserKind.h"
#include "OVCore/AllErrorsInterface.h"
#include "OVCore/TextOffset.h"
#include "Orthova_for_Desktop/Seams/AXMonitor.h"
#include "Orthova_for_Desktop/Seams/Checker.h"
#include "Orthova_for_Desktop/Seams/CheckerTasks.h"
#include "Orthova_for_Desktop/Seams/LanguageDetector.h"
#include "Orthova_for_Desktop/Seams/OVCoreTextFields.h"
#include "Platform/Tasks/Cancellation.h"

#include <QUrl>

#include <chrono>
#include <map>
#include <memory>
#include <variant>

namespace Orthova {

class VisibleFrameReader;

// Runs the checks and position updates of the checker, at most one of each: a new request
// cancels the one before. Main actor.
class DesktopCheckerTasks final : public CheckerTasks {
public:
    // What a check goes through: the checker it publishes to, the monitor whose focus it checks,
    // the language detector it asks and the engine's text fields.
    struct Neighbours {
        std::shared_ptr<Checker> checker;
        std::shared_ptr<AXMonitor> monitor;
        std::shared_ptr<LanguageDetector> detector;
        std::shared_ptr<OVCoreTextFields> textFields;
    };

    // The account's token goes to cloudAddress, the checking server unless "serverType" names
    // another.
    DesktopCheckerTasks(Neighbours neighbours, QUrl cloudAddress);
    ~DesktopCheckerTasks() override;

    QCoro::Task<void> checkText(std::optional<QString> activeAppID, bool sendToServer,
                                std::function<void()> completion = {}) override;
    QCoro::Task<void> checkAfterWrite(QString activeAppID, QList<OVCore::TextError> written) override;
    void cancelCheck() override;
    QCoro::Task<void> recalculateProposalPositions(std::optional<QString> activeAppID) override;

    // Wait before the engine is asked, so that typing settles; it counts from the read of the
    // host's text.
    static constexpr std::chrono::milliseconds engineDelay{500};
    // A host that did not answer in time is read again this long after, as often as this, while
    // what it showed stays.
    static constexpr std::chrono::milliseconds busyHostRetryInterval{2000};
    static constexpr int busyHostRetries = 15;

    // What the engine answered for the text read.
    struct EngineAnswer {
        OVCore::AllErrorsInterface matches;
        QList<OVCore::TextOffset> sentences;
    };

private:
    // One check: CheckRequest → HostReading → EngineAnswer → the outcome the checker publishes.
    // Each stage ends the check when its token is cancelled (a focus change, a host that left,
    // a newer request), and nothing of it is published after.

    // The focus the check is for, found when it begins, and what ends it.
    struct CheckRequest {
        AXMonitor::Focus focus;  // with an element and a text field
        QUrl cloudAddress;
        bool sendToServer = true;
        Platform::CancellationToken token;
        Neighbours neighbours;  // held until the check ends
    };
    // The host as the check read it, once: the parse, the frame bounding the field's visible
    // text, the parts shown (for Word, those inside that frame), and when.
    struct HostReading {
        ContentParser::ParsedTree tree = {};
        std::optional<QRectF> visibleFrame = {};
        QList<ContentParser::TextPart> shownParts = {};
        std::chrono::steady_clock::time_point readAt = {};
    };
    // How a stage ended the check: as a check ends (its completion runs), or cancelled.
    enum class CheckEnd {
        ended,
        cancelled
    };
    template <typename Value>
    using Staged = std::variant<Value, CheckEnd>;

    QCoro::Task<void> check(bool sendToServer, Platform::CancellationToken token, std::function<void()> completion);
    // Whether the check ended, rather than being cancelled.
    QCoro::Task<bool> runStages(bool sendToServer, Platform::CancellationToken token);
    // Nothing for a focus that is not checked, whose status it sets.
    std::optional<CheckRequest> makeRequest(bool sendToServer, const Platform::CancellationToken &token) const;
    // Reads a busy host again until it answers, showing the previous status meanwhile.
    QCoro::Task<Staged<HostReading>> readHost(const CheckRequest &request, Checker &checker, Checker::Status previous);
    // Splits the sentences and follows the detected language; false when cancelled.
    static QCoro::Task<bool> followLanguage(const CheckRequest &request, const HostReading &reading);
    // After the wait that lets typing settle; a failure is handled and ends the check.
    static QCoro::Task<Staged<EngineAnswer>> askEngine(const CheckRequest &request, const HostReading &reading);
    static void publish(const CheckRequest &request, HostReading reading, const EngineAnswer &answer);
    QCoro::Task<void> updatePositions(QString appID, Platform::CancellationToken token);
    ContentParser::AXContentParser &parser(ContentParser::ParserKind kind, Checker &checker);
    // The focused element as parsed: Word documents already parsed get only the edited page
    // parsed again.
    ContentParser::ParsedTree parse(ContentParser::ParserKind kind, Checker &checker, const QString &bundleID,
                                    const Platform::AXUIElement &element, const QString &textFieldIdentifier,
                                    const Platform::CancellationToken &token);

    Neighbours m_neighbours;
    QUrl m_cloudAddress;
    Platform::CancellationSource m_check;
    Platform::CancellationSource m_positions;
    std::map<ContentParser::ParserKind, std::unique_ptr<ContentParser::AXContentParser>> m_parsers;
    std::unique_ptr<VisibleFrameReader> m_visibleFrame;
    // Application and text field of the checker's parsed tree.
    std::optional<std::pair<QString, QString>> m_parsedField;
};

}  // namespace Orthova
