#pragma once

#include "Orthova_for_Desktop/Checker/impl/UncheckedAppNotice.h"
#include "Orthova_for_Desktop/Services/AXMonitor.h"
#include "Orthova_for_Desktop/Services/Checker.h"
#include "Orthova_for_Desktop/Services/LanguageDetector.h"
#include "Platform/Tasks/Debouncer.h"

#include <memory>
#include <optional>

namespace Orthova {

// The checking controller's shared state and the rules it decides by. Its neighbours, all read
// through their slots: LanguageDetector (unforced, the language follows it), AXMonitor (focus and
// text changes), CheckerTasks (the checks it starts) and AppGroupDefaults. Main actor.
class DesktopChecker final : public Checker {
    Q_OBJECT

public:
    // Follows nothing until start().
    DesktopChecker();
    ~DesktopChecker() override;

    // Ends a timed pause whose end is not later than the task clock's wall time, then requires
    // not paused, the focused application in the enabled list and never-enabled by no rule,
    // and a focus that supports checking.
    bool isCheckingEnabled() override;
    ContentParser::AXContentParser *slackParser() override;
    // Over the parts of the last parse; logs when it finds none.
    QList<QRectF> boundsForSentenceRange(const SentenceRange &sentence) override;

    // From now on follows the installed language detector and checks on focus changes and, 10 ms
    // after the last of a burst, on text changes of the installed AXMonitor and edits the
    // installed paste monitor numbers. Called once, after every neighbour is installed.
    void start();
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

    std::shared_ptr<LanguageDetector> m_detector;
    std::unique_ptr<ContentParser::AXContentParser> m_slackParser;
    std::optional<AXMonitor::Focus> m_focus;
    UncheckedAppNotice m_uncheckedAppNotice;
    Platform::Debouncer m_textChanges{textChangeDelay, this};
};

}  // namespace Orthova
