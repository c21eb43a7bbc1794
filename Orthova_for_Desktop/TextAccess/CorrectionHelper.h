#pragma once

#include "Orthova_for_Desktop/ProposalCard/CorrectionProposal.h"
#include "Orthova_for_Desktop/TextAccess/CorrectionError.h"
#include "Orthova_for_Desktop/TextAccess/TextReplacer.h"
#include "Platform/Accessibility/TextRange.h"
#include "Platform/Services/ServiceSlot.h"

#include <QCoro/QCoroTask>
#include <QString>
#include <QStringList>

#include <cstdint>
#include <memory>
#include <optional>

namespace Orthova {

// Where the user's decisions about proposals reach the focused field: writes one correction
// or a proposal text, applies all fixes, ignores rules, adds words, rechecks. Picks the writer
// for the focused application, lets one write run at a time, counts successful writes in
// "appliedSuggestions", reports failed ones and closes the card. Main actor.
class CorrectionHelper : public Platform::SharedService<CorrectionHelper> {
public:
    // The applications written with the Electron writer; every other one gets the accessibility writer.
    static const QStringList electronWriterApps;
    // The applications where a single correction goes into its text part's own element.
    static const QStringList textPartTargetApps;

    // The real helper with the writers made on first use, over the key input installed then;
    // the program installs one built with its writers.
    static std::shared_ptr<CorrectionHelper> makeStandIn();
    // Writers made on first use unless given.
    explicit CorrectionHelper(std::shared_ptr<TextReplacer> electronTextReplacer = nullptr,
                              std::shared_ptr<TextReplacer> axTextReplacer = nullptr);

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
    static void ignoreRule(const CorrectionProposal &proposal);
    // Adds the word to the personal dictionary (the user must be signed in), then rechecks.
    static void addToDictionary(const QString &word);
    // Starts a new check of the focused field.
    static QCoro::Task<void> recheckFocusedText();
    // The shown proposal nearest to the element location, the earlier on a tie.
    static std::optional<CorrectionProposal> correctionProposal(int64_t closestTo);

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

    // The writer for the application, made on first use.
    TextReplacer &textReplacer(const QString &app);
    // Counts one more written correction.
    static void countAppliedSuggestion();

    std::shared_ptr<TextReplacer> m_electronTextReplacer;
    std::shared_ptr<TextReplacer> m_axTextReplacer;
    bool m_isApplyingInProgress = false;
};

}  // namespace Orthova
