#pragma once

#include "Orthova_for_Desktop/AITools/CoreToolCardState.h"
#include "Orthova_for_Desktop/AppGroup/ParaphrasingMode.h"
#include "Orthova_for_Desktop/Seams/ParaphrasingProposal.h"
#include "Orthova_for_Desktop/Seams/SentenceRange.h"

#include <QCoro/QCoroTask>
#include <QHash>
#include <QList>
#include <QUuid>

#include <memory>
#include <optional>
#include <utility>

namespace Orthova {

// The state behind the toolbox paraphrasing card: the modes offered for the detected
// language (or the pinned ones), the selected mode, the rewrite of the proposal card's
// sentences in that mode with the plan's limits, a process-wide cache of rewrites, the
// remembered modes and the card's analytics. Main actor.
class CoreToolsParaphrasingCardState final : public CoreToolCardState {
public:
    static constexpr int maxVisibleModesCount = 3;
    // The longest selections, in UTF-16 units, sent without and with premium.
    static constexpr qsizetype freeCharacterLimit = 500;
    static constexpr qsizetype characterLimit = 3000;

    // A rewrite is cached by its input and its mode's id.
    struct CacheID {
        QString input;
        ParaphrasingMode mode;
        friend bool operator==(const CacheID &a, const CacheID &b) {
            return a.input == b.input && a.mode.id == b.mode.id;
        }
    };
    // Shared by every card, kept until the process ends.
    static QHash<CacheID, ParaphrasingProposal> &proposalCache();

    CoreToolsParaphrasingCardState();
    ~CoreToolsParaphrasingCardState() override;

    Platform::Published<QList<ParaphrasingMode>> availableModes;
    // When set, the selector offers exactly these.
    Platform::Published<std::optional<QList<ParaphrasingMode>>> fixedModes{std::nullopt};
    Platform::Published<ParaphrasingMode> selectedMode;
    // One range over all the card's sentences.
    Platform::Published<std::shared_ptr<SentenceRange>> selectedSentenceRange{nullptr};
    const QUuid submissionId = QUuid::createUuid();

    // Pins the card to modes and selects the first; nil or empty unpins and answers false.
    bool setFixedModes(std::optional<QList<ParaphrasingMode>> modes);
    // The modes the selector offers now.
    QList<ParaphrasingMode> offeredModes() const;

    QCoro::Task<void> initializeModes();
    QCoro::Task<void> actualizeState();
    // The rewrite of the card's sentences in the selected mode, with the mode it used.
    QCoro::Task<std::pair<ParaphrasingProposal, ParaphrasingMode>> loadProposals();

    void trackAppliedSuggestion() override;
    void trackCopiedSuggestion() override;
    // The card body's two appearance actions.
    void trackShownResult();
    static void trackAbsoluteCharacterLimit();

    // The remembered order: the stored list, else the last selected mode alone.
    static QList<ParaphrasingMode> lastUsedModes();
    // The stored "lastSelectedParaphrasingMode", "general" when missing or unknown.
    static ParaphrasingMode lastSelectedMode();
    // Whether the rewrites come from LocalBackend on this computer.
    static bool paraphrasesLocally();

private:
    void modeDelivered(const ParaphrasingMode &mode);
    void promote(const ParaphrasingMode &mode);
    void showFailure(const std::exception &error, bool isPremium, int line);
    QVariantMap commonProperties() const;

    ParaphrasingMode m_deliveredMode;
};

inline std::size_t qHash(const CoreToolsParaphrasingCardState::CacheID &key, std::size_t seed = 0) noexcept {
    return qHashMulti(seed, key.input, key.mode.id);
}

}  // namespace Orthova
