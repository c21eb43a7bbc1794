#include "Orthova_for_Desktop/AITools/CoreToolsParaphrasingCardState.h"

#include "OVCore/TextFieldError.h"
#include "Orthova_for_Desktop/AITools/CoreToolCardActions.h"
#include "Orthova_for_Desktop/AppGroup/AppGroupDefaults.h"
#include "Orthova_for_Desktop/Paraphrasing/DesktopParaphrasingController.h"
#include "Orthova_for_Desktop/Paraphrasing/ParaphraserCoreFactory.h"
#include "Orthova_for_Desktop/Seams/AXMonitor.h"
#include "Orthova_for_Desktop/Seams/AccountController.h"
#include "Orthova_for_Desktop/Seams/Checker.h"
#include "Orthova_for_Desktop/Seams/CoreToolStatus.h"
#include "Orthova_for_Desktop/Seams/LanguageDetector.h"
#include "Orthova_for_Desktop/Seams/ProposalCardState.h"
#include "Orthova_for_Desktop/Seams/Tracker.h"
#include "Orthova_for_Desktop/TextAccess/UserSelectionHelper.h"
#include "Orthova_for_Desktop/Utilities/AppLog.h"
#include "ParaphraserCore/ParaphraserCoreError.h"
#include "Platform/Configuration/ServiceAddress.h"
#include "Platform/Tasks/Cancellation.h"
#include "Platform/Tasks/MainActor.h"
#include "Platform/UserDefaults/UserDefaults.h"

#include <QPointer>

#include <algorithm>

namespace Orthova {

using Kind = CoreToolStatus::Kind;
using Detection = LanguageDetector::DetectionResult;

namespace {
const Platform::Logger &paraphrasingCardLog() { return appLogger(u"CoreToolsParaphrasingCardState"); }

// The variants the paraphraser takes.
bool paraphrasingCardAcceptsVariant(const SupportedLanguageVariant &variant) {
    using V = SupportedLanguageVariant;
    static const QList<V> variants{V::de_de, V::de_at, V::de_ch, V::en_us, V::en_au, V::en_ca,
                                   V::en_gb, V::en_nz, V::en_za, V::es,    V::nl,    V::pt_br};
    return variants.contains(variant);
}

std::optional<QString> paraphrasingCardAppID() {
    const std::optional<AXMonitor::Focus> focus = AXMonitor::shared()->focus.value();
    return focus ? std::optional(focus->app.appInfo.bundleID) : std::nullopt;
}

QString paraphrasingCardModeIDs(const QList<ParaphrasingMode> &modes) {
    QStringList ids;
    for (const ParaphrasingMode &mode : modes)
        ids.append(mode.id);
    return ids.join(QStringLiteral(", "));
}
}  // namespace

QHash<CoreToolsParaphrasingCardState::CacheID, ParaphrasingProposal> &CoreToolsParaphrasingCardState::proposalCache() {
    static auto *cache = new QHash<CacheID, ParaphrasingProposal>();
    return *cache;
}

ParaphrasingMode CoreToolsParaphrasingCardState::lastSelectedMode() {
    const std::optional<QString> stored =
        AppGroupDefaults::shared()->defaults().stringForKey(DesktopParaphrasingController::lastSelectedModeKey);
    return stored ? ParaphrasingMode::fromRawValue(*stored).value_or(ParaphrasingMode::general())
                  : ParaphrasingMode::general();
}

QList<ParaphrasingMode> CoreToolsParaphrasingCardState::lastUsedModes() {
    if (std::optional<QList<ParaphrasingMode>> stored = AppGroupDefaults::shared()->lastUsedParaphrasingModes())
        return *stored;
    return {lastSelectedMode()};
}

bool CoreToolsParaphrasingCardState::paraphrasesLocally() {
    return Platform::ServiceAddress::isLocalBackend(ParaphraserCoreFactory::cloudAPIBaseURL());
}

CoreToolsParaphrasingCardState::CoreToolsParaphrasingCardState()
    : availableModes(lastUsedModes()), selectedMode(lastSelectedMode()) {
    availableModes.subscribe(this, [](const QList<ParaphrasingMode> &modes) {
        paraphrasingCardLog().debug("[availableModes] updated: %s", paraphrasingCardModeIDs(modes));
    });
    selectedMode.subscribe(this, [](const ParaphrasingMode &mode) {
        AppGroupDefaults::shared()->defaults().setObject(DesktopParaphrasingController::lastSelectedModeKey, mode.id);
        paraphrasingCardLog().debug("[selectedMode] updated: %s - %s", mode.title(), mode.id);
    });
    status.subscribe(this, [](const CoreToolStatus &value) {
        paraphrasingCardLog().debug("[status] updated: %s", value.description());
    });

    const QPointer<CoreToolsParaphrasingCardState> self(this);
    Platform::startOnMainActor([self]() -> QCoro::Task<void> {
        if (self)
            co_await self->initializeModes();
    });
    Platform::startOnMainActor([self]() -> QCoro::Task<void> {
        if (self)
            co_await self->actualizeState();
    });
    m_deliveredMode = selectedMode.value();
    selectedMode.subscribe(this, [this](const ParaphrasingMode &mode) { modeDelivered(mode); });
}

CoreToolsParaphrasingCardState::~CoreToolsParaphrasingCardState() { paraphrasingCardLog().info("%s", "deinit"); }

void CoreToolsParaphrasingCardState::modeDelivered(const ParaphrasingMode &mode) {
    // The value is stored before it is delivered, so the previous mode is the one last seen.
    const ParaphrasingMode previous = std::exchange(m_deliveredMode, mode);
    if (mode.id != previous.id) {
        QVariantMap properties = commonProperties();
        properties.insert(QStringLiteral("action"), QStringLiteral("opened-new-mode"));
        properties.insert(QStringLiteral("actionSource"), QStringLiteral("clicked-pphr-mode"));
        properties.insert(QStringLiteral("previousMode"), previous.apiValue());
        Tracker::shared()->trackAmplitudeEvent(TrackerEvent::pphr_interaction, TrackerContext::toolbox, false,
                                               Tracker::EventType::user, paraphrasingCardAppID(), {}, properties);
    }
    const QPointer<CoreToolsParaphrasingCardState> self(this);
    Platform::startOnMainActor([self, mode]() -> QCoro::Task<void> {
        if (!self)
            co_return;
        co_await self->actualizeState();
        if (self)
            self->promote(mode);
    });
}

bool CoreToolsParaphrasingCardState::setFixedModes(std::optional<QList<ParaphrasingMode>> modes) {
    if (!modes || modes->isEmpty()) {
        fixedModes.set(std::nullopt);
        return false;
    }
    const ParaphrasingMode first = modes->first();
    fixedModes.set(std::move(modes));
    selectedMode.set(first);
    return true;
}

QList<ParaphrasingMode> CoreToolsParaphrasingCardState::offeredModes() const {
    return fixedModes.value().value_or(availableModes.value());
}

QCoro::Task<void> CoreToolsParaphrasingCardState::initializeModes() {
    const Detection detected = LanguageDetector::shared()->sourceLanguage.value();
    const std::optional<OVCore::ParaphrasingLanguage> language =
        detected.value == Detection::Case::variant && detected.variant ? paraphrasingLanguage(*detected.variant)
                                                                       : std::nullopt;
    if (!language) {
        paraphrasingCardLog().error("%s > ERROR: Language %s is not supported.", "initializeModes()",
                                    detected.description());
        availableModes.set({});
        co_return;
    }
    QHash<ParaphrasingMode, int> usage;
    const QList<ParaphrasingMode> used = lastUsedModes();
    for (int position = 0; position < used.size(); ++position)
        usage.insert(used.at(position), position);
    QList<ParaphrasingMode> modes;
    for (const ParaphrasingMode &mode : ParaphrasingMode::allCases()) {
        const ParaphrasingMode::SupportedLanguages &languages = mode.supportedLanguages;
        if (languages.isAll() || languages.inNonPremium(*language) || languages.inPremium(*language))
            modes.append(mode);
    }
    std::stable_sort(modes.begin(), modes.end(), [&usage](const ParaphrasingMode &a, const ParaphrasingMode &b) {
        return paraphrasingModeOrder(a, b, usage);
    });
    availableModes.set(modes);
    if (fixedModes.value())
        co_return;
    const ParaphrasingMode stored = lastSelectedMode();
    if (modes.contains(stored))
        selectedMode.set(stored);
    else
        selectedMode.set(modes.isEmpty() ? ParaphrasingMode::general() : modes.first());
}

QCoro::Task<void> CoreToolsParaphrasingCardState::actualizeState() {
    const QPointer<CoreToolsParaphrasingCardState> self(this);
    selectedSentenceRange.set(ProposalCardState::shared()->activeProposal.value().combinedSentenceRange());
    const std::shared_ptr<SentenceRange> range = selectedSentenceRange.value();
    const qsizetype length = range ? range->range.length : 0;
    const bool isPremium = AccountController::shared()->isPremium.value();
    if (length > characterLimit) {
        isLocalResult.set(false);
        status.set(CoreToolStatus::of(Kind::premiumCharactersLimitReached));
        co_return;
    }
    const ParaphrasingMode mode = selectedMode.value();
    if (mode.id != ParaphrasingMode::natural().id && !isPremium && length > freeCharacterLimit) {
        isLocalResult.set(false);
        status.set(CoreToolStatus::of(Kind::freeUserCharactersLimitReached));
        co_return;
    }
    status.set(CoreToolStatus::of(Kind::loading));
    try {
        const auto [proposal, usedMode] = co_await loadProposals();
        if (!self || usedMode.id != selectedMode.value().id)
            co_return;
        isLocalResult.set(paraphrasesLocally());
        status.set(CoreToolStatus::proposal(proposal.text, proposal.proposal));
    } catch (const std::exception &error) {
        // A failure of a mode no longer selected is as stale as its success would be.
        if (!self || mode.id != selectedMode.value().id)
            co_return;
        showFailure(error, isPremium, __LINE__);
    }
}

void CoreToolsParaphrasingCardState::showFailure(const std::exception &error, bool isPremium, int line) {
    using OVCore::TextFieldError;
    using OVCore::TextFieldErrorCategory;
    using ParaphraserCore::ParaphraserCoreError;
    using ParaphraserCore::ParaphraserCoreErrorCategory;
    std::optional<CoreToolStatus> shown;
    if (const auto *tools = dynamic_cast<const CoreToolsError *>(&error);
        tools && tools->kind() == CoreToolsError::Kind::unsupportedLanguage) {
        shown = CoreToolStatus::unsupportedLanguage(tools->text().value_or(QString()));
    } else if (const auto *field = dynamic_cast<const TextFieldError *>(&error)) {
        if (field->category() == TextFieldErrorCategory::tooManyRequests)
            shown = CoreToolStatus::of(Kind::tooManyRequests);
        else if (field->category() == TextFieldErrorCategory::premiumNeeded)
            shown = CoreToolStatus::of(Kind::premiumTeaser);
    } else if (const auto *core = dynamic_cast<const ParaphraserCoreError *>(&error)) {
        if (core->category() == ParaphraserCoreErrorCategory::tooManyRequests)
            shown = CoreToolStatus::of(Kind::tooManyRequests);
        else if (core->category() == ParaphraserCoreErrorCategory::inputTooLong)
            shown = CoreToolStatus::of(isPremium ? Kind::premiumCharactersLimitReached
                                                 : Kind::freeUserCharactersLimitReached);
        else if (core->category() == ParaphraserCoreErrorCategory::premiumRequired)
            shown = CoreToolStatus::of(Kind::premiumTeaser);
    }
    if (!shown) {
        Tracker::shared()->reportAndLogError(error, QStringLiteral("Load proposals failed"), std::nullopt, std::nullopt,
                                             Tracker::CallerLocation(QStringLiteral("CoreToolsParaphrasingCardState"),
                                                                     QStringLiteral("actualizeState()"), line));
        shown = CoreToolStatus::of(Kind::error);
    }
    isLocalResult.set(false);
    status.set(*shown);
}

QCoro::Task<std::pair<ParaphrasingProposal, ParaphrasingMode>> CoreToolsParaphrasingCardState::loadProposals() {
    static constexpr const char *function = "loadProposals()";
    const ParaphrasingMode mode = selectedMode.value();
    const QUuid requestID = QUuid::createUuid();
    const std::shared_ptr<SentenceRange> range = selectedSentenceRange.value();
    if (!range) {
        paraphrasingCardLog().error("%s > Did NOT send request: selected sentence is nil", function);
        throw CoreToolsError::of(CoreToolsError::Kind::emptySource);
    }
    const QPointer<CoreToolsParaphrasingCardState> self(this);
    const std::optional<QString> text = co_await Checker::shared()->text(*range);
    // The card may have gone meanwhile; its run then ends unseen.
    if (!self)
        throw Platform::CancellationError();
    const std::optional<AXMonitor::Focus> focus = AXMonitor::shared()->focus.value();
    if (!focus || !text)
        throw CoreToolsError::of(CoreToolsError::Kind::emptySource);

    const Detection detected = LanguageDetector::shared()->sourceLanguage.value();
    if (detected.value == Detection::Case::unsupported) {
        paraphrasingCardLog().error("%s > Did NOT send request: Language %s is not supported", function, detected.code);
        throw CoreToolsError::unsupportedLanguage(detected.code);
    }
    if (detected.value == Detection::Case::failure || !detected.variant) {
        const Platform::PlatformError error =
            detected.error.value_or(Platform::PlatformError(QStringLiteral("Orthova.LanguageDetector"), 0));
        paraphrasingCardLog().error("%s > Did NOT send request: Language detection failed: %{public}@", function,
                                    error.description());
        throw CoreToolsError::languageDetectionFailed(error);
    }
    const SupportedLanguageVariant variant = *detected.variant;
    if (!paraphrasingCardAcceptsVariant(variant)) {
        paraphrasingCardLog().error("%s > Did NOT send request: Language not supported: %{public}s", function,
                                    variant.languageName());
        throw CoreToolsError::unsupportedLanguage(variant.languageName());
    }

    const CacheID key{*text, mode};
    if (const auto cached = proposalCache().constFind(key); cached != proposalCache().constEnd())
        co_return std::pair{*cached, mode};
    status.set(CoreToolStatus::of(Kind::loading));
    const ParaphrasingProposal proposal = co_await Checker::shared()->getParaphrasingProposal(
        *text, variant, mode, focus->app.appInfo.bundleID, requestID);
    proposalCache().insert(key, proposal);
    co_return std::pair{proposal, mode};
}

QVariantMap CoreToolsParaphrasingCardState::commonProperties() const {
    const Detection detected = LanguageDetector::shared()->sourceLanguage.value();
    QString language;
    if (detected.value == Detection::Case::variant && detected.variant)
        language = detected.variant->languageCode();
    else if (detected.value == Detection::Case::unsupported)
        language = detected.code;
    const ParaphrasingMode mode = selectedMode.value();
    return {
        {QStringLiteral("modelId"), 0},
        {QStringLiteral("language"), language},
        {QStringLiteral("mode"), mode.apiValue()},
        {QStringLiteral("strength"), mode.strength()},
    };
}

void CoreToolsParaphrasingCardState::trackShownResult() {
    const std::shared_ptr<SentenceRange> range = selectedSentenceRange.value();
    QVariantMap properties = commonProperties();
    properties.insert({
        {QStringLiteral("action"), QStringLiteral("submitted-sentence")},
        {QStringLiteral("actionSource"), QStringLiteral("clicked-paraphraser")},
        {QStringLiteral("submissionId"), submissionId.toString(QUuid::WithoutBraces)},
        {QStringLiteral("sentenceStartIndex"), range ? qlonglong(range->range.location) : qlonglong(-1)},
        {QStringLiteral("sentenceEndIndex"),
         range ? qlonglong(range->range.location + range->range.length) : qlonglong(-1)},
        {QStringLiteral("selectedSentenceCount"), int(toolCardSentences().size())},
        {QStringLiteral("totalSentences"), int(Checker::shared()->sentenceRanges().value().size())},
    });
    Tracker::shared()->trackAmplitudeEvent(TrackerEvent::pphr_interaction, TrackerContext::toolbox, false,
                                           Tracker::EventType::user, paraphrasingCardAppID(), {}, properties);
}

void CoreToolsParaphrasingCardState::trackAppliedSuggestion() {
    const SentenceRangeList sentences = toolCardSentences();
    const std::optional<Platform::TextRange> combined = combinedRange(sentences);
    QVariantMap properties = commonProperties();
    properties.insert({
        {QStringLiteral("action"), QStringLiteral("selected-sentence-from-beam")},
        {QStringLiteral("actionSource"), QStringLiteral("clicked-apply")},
        {QStringLiteral("submissionId"), submissionId},
        {QStringLiteral("sentenceStartIndex"), combined ? QVariant(qlonglong(combined->location)) : QVariant()},
        {QStringLiteral("sentenceEndIndex"),
         combined ? QVariant(qlonglong(combined->location + combined->length)) : QVariant()},
        {QStringLiteral("selectedSentenceCount"), int(sentences.size())},
        {QStringLiteral("totalSentences"), int(Checker::shared()->sentenceRanges().value().size())},
    });
    Tracker::shared()->trackAmplitudeEvent(TrackerEvent::pphr_interaction, TrackerContext::toolbox, false,
                                           Tracker::EventType::user, paraphrasingCardAppID(), {}, properties);
}

void CoreToolsParaphrasingCardState::trackCopiedSuggestion() {
    Tracker::shared()->trackAmplitudeEvent(TrackerEvent::copied_sentence_from_beams, TrackerContext::three_beam, false,
                                           Tracker::EventType::user, paraphrasingCardAppID());
}

void CoreToolsParaphrasingCardState::trackAbsoluteCharacterLimit() {
    Tracker::shared()->trackAmplitudeEvent(TrackerEvent::coretools_character_limit_reached, TrackerContext::three_beam,
                                           false, Tracker::EventType::system);
}

void CoreToolsParaphrasingCardState::promote(const ParaphrasingMode &mode) {
    const std::optional<QList<ParaphrasingMode>> modes =
        promotedParaphrasingModes(availableModes.value(), mode, maxVisibleModesCount);
    if (!modes)
        return;
    availableModes.set(*modes);
    AppGroupDefaults::shared()->setLastUsedParaphrasingModes(modes);
    AppGroupDefaults::shared()->defaults().setObject(DesktopParaphrasingController::lastSelectedModeKey, mode.id);
}

}  // namespace Orthova
