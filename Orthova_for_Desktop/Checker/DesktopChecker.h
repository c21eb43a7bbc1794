#pragma once

#include "Orthova_for_Desktop/Checker/impl/UncheckedAppNotice.h"
#include "Orthova_for_Desktop/Seams/AXMonitor.h"
#include "Orthova_for_Desktop/Seams/Checker.h"
#include "Orthova_for_Desktop/Seams/CheckerTasks.h"
#include "Orthova_for_Desktop/Seams/CopyPasteActionMonitor.h"
#include "Orthova_for_Desktop/Seams/LanguageDetector.h"
#include "Platform/Tasks/Debouncer.h"

#include <memory>
#include <optional>

namespace Orthova {

// The checking controller's shared state and the rules it decides by. Its neighbours, given when it
// is made: the monitor (focus and text changes), the language detector (unforced, the language
// follows it) and the paste monitor (the edits it counts); the tasks that run its checks, made
// after it, come with start(). AppGroupDefaults it reads through its slot. Main actor.
class DesktopChecker final : public Checker {
    Q_OBJECT

public:
    struct Neighbours {
        std::shared_ptr<AXMonitor> monitor;
        std::shared_ptr<LanguageDetector> detector;
        std::shared_ptr<CopyPasteActionMonitor> pasteMonitor;
    };

    // Follows nothing until start().
    explicit DesktopChecker(Neighbours neighbours);
    ~DesktopChecker() override;

    // Ends a timed pause whose end is not later than the task clock's wall time, then requires
    // not paused, the focused application in the enabled list and never-enabled by no rule,
    // and a focus that supports checking.
    bool isCheckingEnabled() override;
    ContentParser::AXContentParser *slackParser() override;
    // Over the parts of the last parse; logs when it finds none.
    QList<QRectF> boundsForSentenceRange(const SentenceRange &sentence) override;

    // From now on follows its language detector and checks, through tasks, on its monitor's focus
    // changes, at the end of a pause, once the user's LocalBackend is warm and, 10 ms after the last of a burst, on the
    // monitor's text changes and the edits its paste monitor numbers. Called once; the tasks are held weakly, as they
    // hold the checker.
    void start(const std::shared_ptr<CheckerTasks> &tasks);
    // What a new focus does to the proposals and the status, and whether it starts a check;
    // an application that is not checked is logged once per activation.
    void handleFocusChanged(const std::optional<AXMonitor::Focus> &from, const std::optional<AXMonitor::Focus> &to);
    // The user edited the focused text through this program: checked like a host's change.
    void textEdited();
    // For "com.apple.mail", the text of the message being written (empty when it has no web
    // area); nothing for other applications or without a focused element.
    std::optional<QString> getFullText(const QString &bundleID) override;
    // Asks the engine text field of the focused element, on the JSActor, for in-house
    // rephrasings of the sentence's text.
    QCoro::Task<QList<ParaphrasingProposal>> getParaphrasingProposals(SentenceRange sentence, QString bundleID,
                                                                      Platform::CancellationToken token) override;

    // The paraphraser client's rewrite of text for the focused text field.
    QCoro::Task<ParaphrasingProposal> getParaphrasingProposal(QString text, SupportedLanguageVariant language,
                                                              ParaphrasingMode mode, QString activeApp,
                                                              std::optional<QUuid> submissionID) override;

    static constexpr std::chrono::milliseconds textChangeDelay{10};

private:
    void followDetection();
    void startCheck(const std::optional<QString> &appID);
    // Checks the field in front again: a pause took its proposals away, or the back end's first
    // answers went without grammar.
    void checkFocusedFieldAgain();

    Neighbours m_neighbours;
    std::weak_ptr<CheckerTasks> m_tasks;
    std::unique_ptr<ContentParser::AXContentParser> m_slackParser;
    std::optional<AXMonitor::Focus> m_focus;
    bool m_paused = false;
    bool m_backendWarm = true;
    UncheckedAppNotice m_uncheckedAppNotice;
    Platform::Debouncer m_textChanges{textChangeDelay, this};
};

}  // namespace Orthova
