#pragma once

#include "Orthova_for_Desktop/MailSmartReply/AnalysisCacheItem.h"
#include "Orthova_for_Desktop/MailSmartReply/TeaserViewState.h"
#include "Orthova_for_Desktop/Seams/AXMonitor.h"
#include "Orthova_for_Desktop/Seams/MailSmartReplyController.h"
#include "Orthova_for_Desktop/Seams/Tracker.h"
#include "Orthova_for_Desktop/Underlines/FocusElementGeometry.h"
#include "Orthova_for_Desktop/Utilities/CappedCollection.h"
#include "Platform/Published/Published.h"
#include "Platform/Tasks/Cancellation.h"
#include "Platform/Tasks/Debouncer.h"
#include "TNNetworking/Networking.h"
#include "TNServices/MailSmartReplyResponse.h"

#include <QCoro/QCoroTask>
#include <QHash>
#include <QObject>
#include <QRectF>
#include <QUuid>

#include <functional>
#include <memory>
#include <optional>

namespace Orthova {

class Checker;
class KeyInputManager;
class ProposalCardState;
class UserEventHandler;

// The mail smart reply in the mail client: follows the proposal card, analyses the thread of
// the message being written with the AI back end, drafts replies and writes the chosen one at
// the start of the message. Reads AXMonitor, Checker, UserEventHandler, FocusElementGeometry,
// ProposalCardState and the Tracker through their slots. Main actor.
class DesktopMailSmartReplyController final : public QObject,
                                              public MailSmartReplyController,
                                              public std::enable_shared_from_this<DesktopMailSmartReplyController> {
    Q_OBJECT

public:
    using AnswerOptions = QList<TNServices::MailSmartReplyAnswerOptions>;
    using Replies = QList<TNServices::MailSmartReplyResponse>;
    // Whether the feature is offered, asked on every focus and checking change.
    using AvailabilityRule = std::function<FeatureAvailability()>;

    static constexpr std::chrono::milliseconds availabilityDebounce{100};
    static constexpr qsizetype analysisCacheCapacity = 10;

    // The rule of this program: never offered.
    static FeatureAvailability unavailableRule() { return FeatureAvailability::unavailable; }

    struct Neighbours {
        std::shared_ptr<AXMonitor> monitor;
        std::shared_ptr<Checker> checker;
        std::shared_ptr<ProposalCardState> cardState;
        std::shared_ptr<FocusElementGeometry> geometry;
        std::shared_ptr<UserEventHandler> userEvents;
        std::shared_ptr<KeyInputManager> keys;
    };

    // Calls the mail endpoints through networking (the AI back end's client by default).
    explicit DesktopMailSmartReplyController(Neighbours neighbours,
                                             TNNetworking::Networking &networking = defaultNetworking(),
                                             AvailabilityRule availabilityRule = &unavailableRule);

    static TNNetworking::Networking &defaultNetworking();

    // Subscribes to the card, the focus and checking status, and the teaser's inputs; once.
    void start();

    // Where the panel stands (status() reads it).
    Platform::Published<SmartReplyStatus> publishedStatus;
    // The answer picked for each question, by the question's id.
    Platform::Published<QHash<QUuid, QString>> selectedAnswers;
    Platform::Published<TeaserViewState> teaserViewState{TeaserViewState::hidden()};

    std::optional<AnswerOptions> answerOptions() const override { return m_answerOptions; }
    SmartReplyStatus status() const override { return publishedStatus.value(); }
    void setStatus(SmartReplyStatus status) override { publishedStatus.set(std::move(status)); }
    // The message body being answered; set when the feature becomes active.
    const QString &emailThread() const { return m_emailThread; }
    // At least one answer picked, and one for every question.
    bool allQuestionsAnswered() const;
    // LocalBackend answers the mail endpoints: its questions and replies are local results.
    bool answersLocally() const;
    // The recent analyses, newest first.
    const CappedCollection<AnalysisCacheItem> &analysisCache() const { return m_analysisCache; }

    // Each cancels the task in its slot (never awaiting it) and starts a new one; the two
    // generations share one slot.
    void dispatchAnalyzeMailThread(bool skipCache) override;
    void dispatchGenerateMultiQuestionsReply() override;
    void dispatchGenerateQuickReplies();

    // The thread's questions: from the cache unless sendToServer, else from the back end;
    // nothing on failure, cancellation or an answer without questions.
    QCoro::Task<std::optional<AnswerOptions>> analyze(bool sendToServer, Platform::CancellationToken token = {});
    // One reply from the thread and the picked answers; nothing on failure or cancellation.
    QCoro::Task<std::optional<QString>> generateMultiQuestionsReply(Platform::CancellationToken token = {});
    // Ready replies to the thread's single question; empty on any failure.
    QCoro::Task<Replies> generateQuickReplies(Platform::CancellationToken token = {});
    // Writes text at the start of the focused message body, counts it, clears the card and
    // records the insertion; on failure reports it and changes nothing.
    QCoro::Task<void> applySmartReply(QString text, QString actionSource, std::optional<int> optionIndex);

    // The lower-case hexadecimal SHA-256 of the thread's UTF-8 bytes, untrimmed.
    static QString cacheKey(const QString &thread);
    // The picked answers of the questions, in their order, as "Q: …\nA: …" blocks joined by an
    // empty line; unanswered questions left out.
    static QString answersText(const AnswerOptions &options, const QHash<QUuid, QString> &selected);
    // Visible at the editor's origin only while the feature is active, the focus is on a
    // display, checkable and without an active plug-in, no window is dragged and no reply was
    // just generated.
    static TeaserViewState teaserState(FeatureAvailability availability,
                                       const std::optional<FocusDisplayGeometry> &display,
                                       const std::optional<QRectF> &editorBounds,
                                       const std::optional<AXMonitor::Focus> &focus, bool isDraggingWindow,
                                       const SmartReplyStatus &status);

private:
    void followCard();
    void followAvailability();
    void followTeaser();
    void availabilitySignal();
    void storeAvailability(FeatureAvailability availability);
    void updateTeaser();

    QCoro::Task<void> runAnalysis(bool skipCache, Platform::CancellationToken token);
    QCoro::Task<void> runMultiQuestionsReply(Platform::CancellationToken token);
    QCoro::Task<void> runQuickReplies(Platform::CancellationToken token);
    QCoro::Task<Replies> requestQuickReplies(std::optional<QString> recipients, Platform::CancellationToken token);
    // An analytics event of the smart-reply card, for the focused application.
    void track(Tracker::EventType type, QVariantMap properties) const;

    Neighbours m_neighbours;
    TNNetworking::Networking &m_networking;
    AvailabilityRule m_availabilityRule;
    bool m_started = false;
    std::optional<AnswerOptions> m_answerOptions;
    QString m_emailThread;
    Platform::CancellationSource m_analyzeTask;
    Platform::CancellationSource m_generateTask;
    CappedCollection<AnalysisCacheItem> m_analysisCache{analysisCacheCapacity};
    std::optional<FeatureAvailability> m_lastAvailabilitySignal;
    std::optional<bool> m_lastDragging;
    Platform::Debouncer m_availabilityDebouncer{availabilityDebounce, this};
};

}  // namespace Orthova
