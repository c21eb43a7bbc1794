#pragma once

#include "Orthova_for_Desktop/Proposals/CorrectionProposal.h"
#include "Orthova_for_Desktop/TextAccess/CorrectionError.h"
#include "Orthova_for_Desktop/TextAccess/TextReplacer.h"
#include "Platform/Accessibility/TextRange.h"
#include "Platform/ServiceSlots/ServiceSlot.h"

#include <QCoro/QCoroTask>
#include <QString>
#include <QStringList>

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>

namespace Orthova {

class AXMonitor;
class AccountController;
class Alerts;
class Checker;
class CheckerTasks;
class KeyInputManager;
class MatchNavigationHelper;
class OVCoreTextFields;
class ProposalCardController;
class ProposalCardState;

// Where the user's decisions about proposals reach the focused field: writes one correction
// or a proposal text, applies all fixes, ignores rules, adds words, rechecks. Picks the writer
// for the focused application, lets one write run at a time, counts successful writes in
// "appliedSuggestions", reports failed ones and closes the card. Main actor.
class CorrectionHelper : public Platform::SharedService<CorrectionHelper> {
public:
    // The applications where a single correction goes into its text part's own element.
    static const QStringList textPartTargetApps;

    // The two writers and the objects a write reads and tells, all required.
    struct Neighbours {
        std::shared_ptr<TextReplacer> electronTextReplacer;
        std::shared_ptr<TextReplacer> axTextReplacer;
        std::shared_ptr<AXMonitor> monitor;
        std::shared_ptr<Checker> checker;
        std::shared_ptr<CheckerTasks> tasks;
        std::shared_ptr<ProposalCardState> cardState;
        std::shared_ptr<ProposalCardController> card;
        std::shared_ptr<KeyInputManager> keys;
        std::shared_ptr<MatchNavigationHelper> navigation;
        std::shared_ptr<OVCoreTextFields> textFields;
        std::shared_ptr<AccountController> account;
        std::shared_ptr<Alerts> alerts;
    };

    // A helper over the neighbours' stand-ins, which finds no focus and so writes nothing; the
    // program installs one over its own.
    static std::shared_ptr<CorrectionHelper> makeStandIn();
    explicit CorrectionHelper(Neighbours neighbours);

    // Writes the replacement over the proposal's text; on success records the applied match,
    // starts a recheck, counts it and closes the card.
    QCoro::Task<void> apply(CorrectionProposal correctionProposal, QString replacement);
    // Writes proposalText over the parsed range, where replacing stands now; counts it and
    // closes the card. Throws CorrectionError.
    QCoro::Task<void> apply(QString proposalText, QString replacing, Platform::TextRange in);
    // Writes the first suggestion of every proposal (those before lastAppliedLocation when
    // given), from the end of the text backwards, then rechecks and brings an earlier match
    // into view.
    QCoro::Task<void> applyAllFixes(std::optional<int64_t> lastAppliedLocation);

    // Ignores the proposal's rule for its phrase in the focused field, then rechecks.
    void ignoreRule(const CorrectionProposal &proposal);
    // Adds the word to the personal dictionary (the user must be signed in), then rechecks.
    void addToDictionary(const QString &word);
    // Starts a new check of the focused field.
    QCoro::Task<void> recheckFocusedText();
    // The shown proposal nearest to the element location, the earlier on a tie.
    std::optional<CorrectionProposal> correctionProposal(int64_t closestTo) const;

    // True while a write or a run of fixes is on its way.
    bool isApplyingInProgress() const { return m_isApplyingInProgress; }

private:
    // Holds isApplyingInProgress for as long as it lives, so every way out clears it.
    class InProgress {
    public:
        explicit InProgress(bool &flag) : m_flag(flag) { m_flag = true; }
        ~InProgress() { m_flag = false; }
        InProgress(const InProgress &) = delete;
        InProgress &operator=(const InProgress &) = delete;

    private:
        bool &m_flag;
    };

    // The focused element, its application and the writer chosen for it, when there is a
    // focus with an element. Every write of one call goes through that writer.
    struct FocusedField {
        Platform::AXUIElement element;
        QString app;
        TextReplacer &writer;
    };
    std::optional<FocusedField> focusedField() const;
    std::optional<QString> focusedApp() const;
    // The instance identifier of the focused field, for the engine.
    std::optional<QString> focusedInstanceID() const;
    // On the engine's actor, does the engine's part; back here, closes the card and rechecks.
    void runEngineThenRecheck(std::function<void(OVCoreTextFields &)> engineCall);
    // Counts one more written correction.
    static void countAppliedSuggestion();

    Neighbours m_neighbours;
    bool m_isApplyingInProgress = false;
};

}  // namespace Orthova
