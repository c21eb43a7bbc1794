#pragma once

#include "Orthova_for_Desktop/AppGroup/ParaphrasingMode.h"
#include "Orthova_for_Desktop/Seams/LanguageDetector.h"
#include "Orthova_for_Desktop/Seams/ParaphrasingProposal.h"
#include "Orthova_for_Desktop/Seams/SentenceRange.h"
#include "Orthova_for_Desktop/Utilities/ResourceState.h"
#include "Platform/Accessibility/TextRange.h"
#include "Platform/Published/Published.h"
#include "Platform/ServiceSlots/ServiceSlot.h"

#include <QCoro/QCoroTask>
#include <QList>
#include <QObject>

#include <memory>
#include <optional>

namespace Orthova {

// Sentence paraphrasing: which sentence of the focused field the card shows, the modes it
// offers and filters by, the sentence's proposals, and applying one. Main actor.
class ParaphrasingController : public QObject, public Platform::SharedService<ParaphrasingController> {
    Q_OBJECT

public:
    using Proposals = ResourceState<QList<ParaphrasingProposal>>;

    ParaphrasingController();
    ~ParaphrasingController() override = default;

    // Opens no card and loads nothing until the controller is installed.
    static std::shared_ptr<ParaphrasingController> makeStandIn();

    // The proposals of the sentence shown, for every mode; loaded only with a non-empty list.
    Platform::Published<Proposals> proposals;
    // The mode whose proposals the card shows ("all" shows every one). Every assignment
    // publishes.
    Platform::Published<ParaphrasingMode> filterByMode{ParaphrasingMode::general(),
                                                       Platform::Publication::everyAssignment};
    // The modes the selector offers, in display order.
    Platform::Published<QList<ParaphrasingMode>> availableModes{QList<ParaphrasingMode>{ParaphrasingMode::general()}};
    // How many sentences the checker knows.
    Platform::Published<int> sentenceRangesCount{0};
    // The checker's index of the sentence shown.
    Platform::Published<std::optional<int>> selectedSentenceIndex;
    // How many modes at the head of availableModes the selector shows.
    int maxVisibleModesCount = 4;

    // The shortcut: closes the paraphrasing card when it is up, else opens it for the
    // selection (mapped onto the parsed text) when a check has finished.
    virtual void toggleParaphrasingCard(Platform::TextRange selectedRange) = 0;
    // Opens the card at the first sentence the selection touches; whether there was one.
    virtual bool showParaphrasingCard(Platform::TextRange selectedRange) = 0;
    // Stores the index and shows that sentence, or closes the card without one.
    virtual void selectSentence(std::optional<int> index) = 0;
    // The checker's sentence at the index; null (logged) when there is none.
    virtual std::shared_ptr<SentenceRange> sentenceRange(std::optional<int> index) = 0;
    virtual void navigateTo(std::optional<int> index) = 0;
    virtual void navigateToNextSentence() = 0;
    virtual void navigateToPreviousSentence() = 0;
    // After a rewrite and recheck: the sentence that follows the rewritten one.
    virtual void navigateToNextSentenceAfterApplying(std::shared_ptr<SentenceRange> currentSentence) = 0;
    // The modes for the checker's language, and the last selected one restored.
    virtual void updateAvailableModes() = 0;
    // Loads the sentence's proposals into `proposals`, within 10 seconds.
    virtual QCoro::Task<void> loadProposals(std::shared_ptr<SentenceRange> sentenceRange,
                                            std::optional<LanguageDetector::DetectionResult> language) = 0;
    // Keeps the mode among the visible ones and stores the mode order.
    virtual void moveModeIntoVisibleRange(const ParaphrasingMode &mode) = 0;
    // Writes the proposal over its sentence, rechecks and moves on.
    virtual QCoro::Task<void> apply(ParaphrasingProposal proposal, std::shared_ptr<SentenceRange> sentenceRange) = 0;

Q_SIGNALS:
    // After every assignment of filterByMode has been stored, with the mode it replaced.
    void filterByModeChanged(const Orthova::ParaphrasingMode &current, const Orthova::ParaphrasingMode &previous);

private:
    ParaphrasingMode m_lastFilterByMode;
    bool m_announcing = false;
};

}  // namespace Orthova
