#pragma once

#include "Orthova_for_Desktop/Seams/ParaphrasingController.h"

#include <chrono>
#include <cstdint>
#include <memory>
#include <optional>

namespace Orthova {

// Sentence paraphrasing over the shared checker, proposal card, card controller, AXMonitor,
// language detector, correction helper, checker tasks and settings, all read through their
// slots. Main actor.
class AXMonitor;
class Checker;
class CheckerTasks;
class ProposalCardController;
class ProposalCardState;

class DesktopParaphrasingController final : public ParaphrasingController {
    Q_OBJECT

public:
    // How long a load waits for the checker's proposals.
    static constexpr std::chrono::seconds loadTimeLimit{10};
    // How far a caret or selection may lie from a sentence and still open it.
    static constexpr std::int64_t selectionTolerance = 4;
    static inline const QString lastSelectedModeKey = QStringLiteral("lastSelectedParaphrasingMode");

    struct Neighbours {
        std::shared_ptr<AXMonitor> monitor;
        std::shared_ptr<Checker> checker;
        std::shared_ptr<CheckerTasks> tasks;
        std::shared_ptr<LanguageDetector> detector;
        std::shared_ptr<ProposalCardState> cardState;
        std::shared_ptr<ProposalCardController> card;
    };

    // Follows nothing until start().
    explicit DesktopParaphrasingController(Neighbours neighbours);

    // Follows the checker's sentences and the mode filter, then updates the modes once.
    // Called once, after every neighbour is installed.
    void start();

    void toggleParaphrasingCard(Platform::TextRange selectedRange) override;
    bool showParaphrasingCard(Platform::TextRange selectedRange) override;
    void selectSentence(std::optional<int> index) override;
    std::shared_ptr<SentenceRange> sentenceRange(std::optional<int> index) override;
    void navigateTo(std::optional<int> index) override;
    void navigateToNextSentence() override;
    void navigateToPreviousSentence() override;
    void navigateToNextSentenceAfterApplying(std::shared_ptr<SentenceRange> currentSentence) override;
    void updateAvailableModes() override;
    // A result is dropped when a newer load began meanwhile or another sentence is selected.
    QCoro::Task<void> loadProposals(std::shared_ptr<SentenceRange> sentenceRange,
                                    std::optional<LanguageDetector::DetectionResult> language) override;
    void moveModeIntoVisibleRange(const ParaphrasingMode &mode) override;
    QCoro::Task<void> apply(ParaphrasingProposal proposal, std::shared_ptr<SentenceRange> sentenceRange) override;

private:
    void handleModeChange(const ParaphrasingMode &current, const ParaphrasingMode &previous);
    void trackModeChange(const ParaphrasingMode &from, const ParaphrasingMode &to);
    // Whether the result of the load with this tag, begun with this sentence selected, may
    // still be shown.
    bool isCurrentLoad(std::uint64_t tag, std::optional<int> sentenceIndex) const;
    SentenceRangeList checkerSentences() const;
    std::optional<QString> focusedBundleID() const;

    Neighbours m_neighbours;
    std::uint64_t m_lastLoadTag = 0;
};

}  // namespace Orthova
