#include "Orthova_for_Desktop/Seams/ParaphrasingController.h"

#include "Orthova_for_Desktop/Seams/NotBuiltYet.h"

#include <utility>

namespace Orthova {

namespace {
class StandInParaphrasingController final : public ParaphrasingController {
public:
    void toggleParaphrasingCard(Platform::TextRange) override {
        m_notBuiltYet("toggleParaphrasingCard(selectedRange:)");
    }
    bool showParaphrasingCard(Platform::TextRange) override {
        m_notBuiltYet("showParaphrasingCard(selectedRange:)");
        return false;
    }
    void selectSentence(std::optional<int>) override { m_notBuiltYet("selectSentence(at:)"); }
    std::shared_ptr<SentenceRange> sentenceRange(std::optional<int>) override {
        m_notBuiltYet("sentenceRange(at:)");
        return nullptr;
    }
    void navigateTo(std::optional<int>) override { m_notBuiltYet("navigateTo(index:)"); }
    void navigateToNextSentence() override { m_notBuiltYet("navigateToNextSentence()"); }
    void navigateToPreviousSentence() override { m_notBuiltYet("navigateToPreviousSentence()"); }
    void navigateToNextSentenceAfterApplying(std::shared_ptr<SentenceRange>) override {
        m_notBuiltYet("navigateToNextSentenceAfterApplying(currentSentence:)");
    }
    void updateAvailableModes() override { m_notBuiltYet("updateAvailableModes()"); }
    QCoro::Task<void> loadProposals(std::shared_ptr<SentenceRange>,
                                    std::optional<LanguageDetector::DetectionResult>) override {
        m_notBuiltYet("loadProposals(sentenceRange:language:file:line:)");
        proposals.set(Proposals::empty());
        co_return;
    }
    void moveModeIntoVisibleRange(const ParaphrasingMode &) override { m_notBuiltYet("moveModeIntoVisibleRange(_:)"); }
    QCoro::Task<void> apply(ParaphrasingProposal, std::shared_ptr<SentenceRange>) override {
        m_notBuiltYet("apply(proposal:sentenceRange:)");
        co_return;
    }

private:
    NotBuiltYet m_notBuiltYet{QStringLiteral("ParaphrasingController")};
};
}  // namespace

ParaphrasingController::ParaphrasingController() : m_lastFilterByMode(filterByMode.value()) {
    // Published delivers only the new value; the pair carries the one it replaced.
    filterByMode.subscribe(this, [this](const ParaphrasingMode &current) {
        if (!m_announcing)
            return;
        const ParaphrasingMode previous = std::exchange(m_lastFilterByMode, current);
        Q_EMIT filterByModeChanged(current, previous);
    });
    m_announcing = true;
}

std::shared_ptr<ParaphrasingController> ParaphrasingController::makeStandIn() {
    return std::make_shared<StandInParaphrasingController>();
}

}  // namespace Orthova

#include "moc_ParaphrasingController.cpp"
