#include "Orthova_for_Desktop/Paraphrasing/DesktopParaphrasingController.h"

#include "Orthova_for_Desktop/AppGroup/AppGroupDefaults.h"
#include "Orthova_for_Desktop/Seams/AXMonitor.h"
#include "Orthova_for_Desktop/Seams/Checker.h"
#include "Orthova_for_Desktop/Seams/CheckerTasks.h"
#include "Orthova_for_Desktop/Seams/ProposalCardController.h"
#include "Orthova_for_Desktop/Seams/ProposalCardState.h"
#include "Orthova_for_Desktop/Seams/Tracker.h"
#include "Orthova_for_Desktop/TextAccess/CorrectionHelper.h"
#include "Orthova_for_Desktop/TextAccess/UserSelectionHelper.h"
#include "Orthova_for_Desktop/Utilities/AppLog.h"
#include "Platform/Tasks/Cancellation.h"
#include "Platform/Tasks/MainActor.h"
#include "Platform/Tasks/TaskClock.h"
#include "Platform/UserDefaults/UserDefaults.h"

#include <QPointer>

#include <algorithm>
#include <functional>
#include <utility>

namespace Orthova {

using Platform::TextRange;

namespace {
const Platform::Logger &paraphrasingControllerLog() { return appLogger(u"ParaphrasingController"); }
}  // namespace

DesktopParaphrasingController::DesktopParaphrasingController(Neighbours neighbours)
    : m_neighbours(std::move(neighbours)) {}

std::optional<QString> DesktopParaphrasingController::focusedBundleID() const {
    const std::optional<AXMonitor::Focus> focus = m_neighbours.monitor->focus.value();
    if (!focus)
        return std::nullopt;
    return focus->app.appInfo.bundleID;
}

void DesktopParaphrasingController::start() {
    m_neighbours.checker->sentenceRanges().subscribe(
        this, [this](const SentenceRangeList &sentences) { sentenceRangesCount.set(int(sentences.size())); });
    connect(this, &ParaphrasingController::filterByModeChanged, this,
            [this](const ParaphrasingMode &current, const ParaphrasingMode &previous) {
                handleModeChange(current, previous);
            });
    Platform::startOnMainActor([self = QPointer(this)]() -> QCoro::Task<void> {
        if (self)
            self->updateAvailableModes();
        co_return;
    });
}

SentenceRangeList DesktopParaphrasingController::checkerSentences() const {
    return m_neighbours.checker->sentenceRanges().value();
}

void DesktopParaphrasingController::toggleParaphrasingCard(TextRange selectedRange) {
    if (m_neighbours.cardState->activeProposal.value().paraphrasingSentence()) {
        selectSentence(std::nullopt);
        return;
    }
    const Checker::Status::Case status = m_neighbours.checker->status.value().value;
    if (status == Checker::Status::Case::proposals || status == Checker::Status::Case::done)
        showParaphrasingCard(selectedRange);
}

bool DesktopParaphrasingController::showParaphrasingCard(TextRange selectedRange) {
    const SentenceRangeList sentences = checkerSentences();
    const SentenceRangeList touched = sentenceRanges(selectedRange, sentences, selectionTolerance);
    if (touched.isEmpty()) {
        paraphrasingControllerLog().error("🃏 %s > no sentence ranges found in selection %{public}s",
                                          "showParaphrasingCard(selectedRange:)", selectedRange.description());
        return false;
    }
    const std::shared_ptr<SentenceRange> sentence = touched.first();
    const auto found = std::find_if(sentences.cbegin(), sentences.cend(),
                                    [&](const std::shared_ptr<SentenceRange> &each) { return *each == *sentence; });
    selectSentence(found == sentences.cend() ? 0 : int(found - sentences.cbegin()));
    // The card controller brings the window forward whenever it shows a new sentence.
    m_neighbours.card->updateWindowPosition(sentence->bounds(), true);
    return true;
}

void DesktopParaphrasingController::selectSentence(std::optional<int> index) {
    selectedSentenceIndex.set(index);
    const std::shared_ptr<SentenceRange> sentence =
        selectedSentenceIndex.value() ? sentenceRange(selectedSentenceIndex.value()) : nullptr;
    if (sentence)
        m_neighbours.cardState->showParaphrasing(sentence);
    else
        m_neighbours.cardState->clearActiveProposal();
}

std::shared_ptr<SentenceRange> DesktopParaphrasingController::sentenceRange(std::optional<int> index) {
    if (!index) {
        paraphrasingControllerLog().error("❌ %s > index is nil", "sentenceRange(at:)");
        return nullptr;
    }
    const SentenceRangeList sentences = checkerSentences();
    if (*index >= 0 && *index < sentences.size())
        return sentences.at(*index);
    paraphrasingControllerLog().error("❌ %s > index %ld is out of bounds 0...%ld", "sentenceRange(at:)", long(*index),
                                      long(sentences.size() - 1));
    return nullptr;
}

void DesktopParaphrasingController::navigateTo(std::optional<int> index) {
    if (!index || !sentenceRange(index))
        return;
    selectSentence(index);
    paraphrasingControllerLog().info("%s > selected text at index %ld", "navigateTo(index:)", long(*index));
}

void DesktopParaphrasingController::navigateToNextSentence() {
    const std::optional<int> index = selectedSentenceIndex.value();
    if (!index) {
        paraphrasingControllerLog().error("❌ %s > index is nil", "navigateToNextSentence()");
        return;
    }
    navigateTo(*index + 1);
}

void DesktopParaphrasingController::navigateToPreviousSentence() {
    const std::optional<int> index = selectedSentenceIndex.value();
    if (!index) {
        paraphrasingControllerLog().error("❌ %s > index is nil", "navigateToPreviousSentence()");
        return;
    }
    navigateTo(*index - 1);
}

void DesktopParaphrasingController::navigateToNextSentenceAfterApplying(
    std::shared_ptr<SentenceRange> currentSentence) {
    const char *operation = "navigateToNextSentenceAfterApplying(currentSentence:)";
    const std::optional<int> index = selectedSentenceIndex.value();
    if (!index) {
        paraphrasingControllerLog().error("❌ %s > index is nil", operation);
        return;
    }
    int next = *index + 1;
    const SentenceRangeList sentences = checkerSentences();
    for (int j = 0; j < sentences.size(); ++j) {
        if (sentences.at(j)->range.location > currentSentence->range.location) {
            if (j < *index + 1) {
                paraphrasingControllerLog().info("%s > next index %ld >>> %ld", operation, long(*index), long(j));
                next = j;
            }
            break;
        }
    }
    navigateTo(next);
}

void DesktopParaphrasingController::updateAvailableModes() {
    const SupportedLanguageVariant variant =
        m_neighbours.checker->language.value().value_or(SupportedLanguageVariant(SupportedLanguageVariant::en_us));
    const OVCore::ParaphrasingLanguage language =
        paraphrasingLanguage(variant).value_or(OVCore::ParaphrasingLanguage(OVCore::ParaphrasingLanguage::en));

    const std::shared_ptr<AppGroupDefaults> defaults = AppGroupDefaults::shared();
    QHash<ParaphrasingMode, int> usage;
    if (const std::optional<QList<ParaphrasingMode>> used = defaults->lastUsedParaphrasingModes())
        for (int position = 0; position < used->size(); ++position)
            usage.insert(used->at(position), position);

    QList<ParaphrasingMode> modes;
    for (const ParaphrasingMode &mode : ParaphrasingMode::allCases())
        if (mode.supportedLanguages.accepts(language))
            modes.append(mode);
    std::stable_sort(modes.begin(), modes.end(), [&](const ParaphrasingMode &a, const ParaphrasingMode &b) {
        return paraphrasingModeOrder(a, b, usage);
    });
    availableModes.set(modes);

    const QVariant stored = defaults->defaults().object(lastSelectedModeKey);
    if (stored.typeId() != QMetaType::QString)
        return;
    const std::optional<ParaphrasingMode> lastSelected = ParaphrasingMode::fromRawValue(stored.toString());
    if (!lastSelected)
        return;
    if (modes.contains(*lastSelected))
        filterByMode.set(*lastSelected);
    else
        filterByMode.set(modes.isEmpty() ? ParaphrasingMode::general() : modes.first());
}

void DesktopParaphrasingController::handleModeChange(const ParaphrasingMode &current,
                                                     const ParaphrasingMode &previous) {
    if (current.id == previous.id)
        return;
    AppGroupDefaults::shared()->defaults().setObject(lastSelectedModeKey, current.id);
    moveModeIntoVisibleRange(current);
    trackModeChange(previous, current);
}

void DesktopParaphrasingController::trackModeChange(const ParaphrasingMode &from, const ParaphrasingMode &to) {
    Tracker::shared()->trackAmplitudeEvent(TrackerEvent::pphr_interaction, TrackerContext::toolbox, false,
                                           Tracker::EventType::user, focusedBundleID(), QVariant(),
                                           QVariantMap{
                                               {QStringLiteral("action"), QStringLiteral("opened-new-mode")},
                                               {QStringLiteral("actionSource"), QStringLiteral("clicked-pphr-mode")},
                                               {QStringLiteral("mode"), to.apiValue()},
                                               {QStringLiteral("strength"), to.strength()},
                                               {QStringLiteral("previousMode"), from.apiValue()},
                                           });
}

void DesktopParaphrasingController::moveModeIntoVisibleRange(const ParaphrasingMode &mode) {
    const std::optional<QList<ParaphrasingMode>> modes =
        promotedParaphrasingModes(availableModes.value(), mode, maxVisibleModesCount);
    if (!modes)
        return;
    if (*modes != availableModes.value())
        availableModes.set(*modes);
    AppGroupDefaults::shared()->setLastUsedParaphrasingModes(modes);
}

bool DesktopParaphrasingController::isCurrentLoad(std::uint64_t tag, std::optional<int> sentenceIndex) const {
    return tag == m_lastLoadTag && selectedSentenceIndex.value() == sentenceIndex;
}

QCoro::Task<void> DesktopParaphrasingController::loadProposals(
    std::shared_ptr<SentenceRange> sentenceRange, std::optional<LanguageDetector::DetectionResult> language) {
    const std::uint64_t tag = ++m_lastLoadTag;
    // The index, not the sentence's range: a check that ends meanwhile renews the ranges, and
    // a result dropped for that would leave the card loading for good.
    const std::optional<int> sentenceIndex = selectedSentenceIndex.value();
    if (!language)
        language = m_neighbours.detector->sourceLanguage.value();
    if (language->value != LanguageDetector::DetectionResult::Case::variant) {
        proposals.set(Proposals::empty());
        co_return;
    }
    const std::optional<QString> bundleID = focusedBundleID();
    if (!bundleID) {
        paraphrasingControllerLog().error("%s can not load proposals, current app bundle ID is nil. Clearing the list",
                                          "loadProposals(sentenceRange:language:file:line:)");
        proposals.set(Proposals::empty());
        co_return;
    }

    // The limit starts with the load and is never cancelled itself: it fires once,
    // loadTimeLimit after the load began.
    // A plain timer, not a sleeping task: a task still asleep when the program ends is never freed.
    const auto fetch = std::make_shared<Platform::CancellationSource>();
    Platform::TaskClock::shared()->schedule(loadTimeLimit, this, [fetch] { fetch->cancel(); });
    const QList<ParaphrasingProposal> list =
        co_await m_neighbours.checker->getParaphrasingProposals(*sentenceRange, *bundleID, fetch->token());

    if (!isCurrentLoad(tag, sentenceIndex))
        co_return;
    proposals.set(list.isEmpty() ? Proposals::empty() : Proposals::loaded(list));
}

QCoro::Task<void> DesktopParaphrasingController::apply(ParaphrasingProposal proposal,
                                                       std::shared_ptr<SentenceRange> sentenceRange) {
    if (!sentenceRange)
        co_return;
    const std::optional<QString> bundleID = focusedBundleID();
    if (!bundleID)
        co_return;
    try {
        co_await CorrectionHelper::shared()->apply(proposal.proposal, proposal.text, sentenceRange->range);
    } catch (const CorrectionError &error) {
        paraphrasingControllerLog().error(
            "❌ Failed to apply paraphrasing proposal:\n - Proposal: %s\n - Range: %{public}s\n - %{public}@",
            proposal.proposal, sentenceRange->description(), error.description());
        co_return;
    }
    // A named completion: a lambda made inside the co_await expression is destroyed twice by
    // this compiler.
    std::function<void()> moveOn = [self = QPointer(this)] {
        Platform::startOnMainActor([self]() -> QCoro::Task<void> {
            if (!self)
                co_return;
            if (const std::shared_ptr<SentenceRange> current = self->sentenceRange(self->selectedSentenceIndex.value()))
                self->navigateToNextSentenceAfterApplying(current);
        });
    };
    co_await m_neighbours.tasks->checkText(*bundleID, true, std::move(moveOn));
}

}  // namespace Orthova

#include "moc_DesktopParaphrasingController.cpp"
