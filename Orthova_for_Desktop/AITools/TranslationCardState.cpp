#include "Orthova_for_Desktop/AITools/TranslationCardState.h"

#include "Orthova_for_Desktop/AITools/CoreToolCardActions.h"
#include "Orthova_for_Desktop/API/TNBackendService.h"
#include "Orthova_for_Desktop/AppGroup/AppGroupDefaults.h"
#include "Orthova_for_Desktop/Languages/LanguageDisplayName.h"
#include "Orthova_for_Desktop/Seams/AXMonitor.h"
#include "Orthova_for_Desktop/Seams/AccountController.h"
#include "Orthova_for_Desktop/Seams/Checker.h"
#include "Orthova_for_Desktop/Seams/ProposalCardState.h"
#include "Orthova_for_Desktop/Seams/Tracker.h"
#include "Orthova_for_Desktop/TextAccess/UserSelectionHelper.h"
#include "Orthova_for_Desktop/Utilities/AppLog.h"
#include "Platform/Configuration/ServiceAddress.h"
#include "Platform/Tasks/Cancellation.h"
#include "Platform/Tasks/MainActor.h"
#include "Platform/UserDefaults/UserDefaults.h"

#include <QLocale>
#include <QPointer>

#include <algorithm>
#include <array>

namespace Orthova {

using Kind = CoreToolStatus::Kind;
using Detection = LanguageDetector::DetectionResult;

namespace {
const Platform::Logger &translationCardLog() { return appLogger(u"TranslationCardState"); }

std::optional<QString> translationCardAppID() {
    const std::optional<AXMonitor::Focus> focus = AXMonitor::shared()->focus.value();
    return focus ? std::optional(focus->app.appInfo.bundleID) : std::nullopt;
}

QStringList translationCardRawValues(const QList<TranslationLanguage> &languages) {
    QStringList values;
    for (const TranslationLanguage language : languages)
        values.append(language.rawValue());
    return values;
}
}  // namespace

QString translationLanguageTitle(TranslationLanguage language) {
    static std::array<std::optional<QString>, TranslationLanguage::caseCount> titles;
    std::optional<QString> &title = titles[language.value()];
    if (!title)
        title = languageDisplayName(language.code(), QLocale().name()).value_or(language.rawValue());
    return *title;
}

QHash<TranslationCardState::CacheID, TNServices::TranslatedText> &TranslationCardState::translationCache() {
    static auto *cache = new QHash<CacheID, TNServices::TranslatedText>();
    return *cache;
}

QList<TranslationLanguage> TranslationCardState::storedLanguageOrder() {
    QHash<QString, qsizetype> positions;
    const std::optional<QVariantList> stored =
        AppGroupDefaults::shared()->defaults().arrayForKey(QString::fromLatin1(languagesKey));
    if (stored) {
        for (qsizetype index = 0; index < stored->size(); ++index) {
            const QVariant &entry = stored->at(index);
            if (entry.typeId() == QMetaType::QString)
                positions.insert(entry.toString(), index);  // a repeated name keeps its last place
        }
    }
    QList<TranslationLanguage> languages;
    for (std::size_t index = 0; index < TranslationLanguage::caseCount; ++index)
        languages.append(TranslationLanguage(TranslationLanguage::Case(index)));
    std::stable_sort(languages.begin(), languages.end(), [&positions](TranslationLanguage a, TranslationLanguage b) {
        const auto first = positions.constFind(a.rawValue());
        const auto second = positions.constFind(b.rawValue());
        if (first != positions.constEnd() && second != positions.constEnd())
            return *first < *second;
        return first != positions.constEnd();
    });
    return languages;
}

TranslationLanguage TranslationCardState::storedTargetLanguage() {
    const std::optional<QString> stored =
        AppGroupDefaults::shared()->defaults().stringForKey(QString::fromLatin1(targetLanguageKey));
    return stored ? TranslationLanguage::fromRawValue(*stored).value_or(TranslationLanguage::en)
                  : TranslationLanguage::en;
}

TranslationCardState::TranslationCardState(TNNetworking::HTTPNetworking &client) : m_client(client) {
    status.set(CoreToolStatus::of(Kind::loading));
    status.subscribe(this, [](const CoreToolStatus &value) {
        translationCardLog().debug("TranslationCardState.status updated: %s", value.description());
    });
    supportedLanguages.set(storedLanguageOrder());
    targetLanguage.set(storedTargetLanguage());
    m_openingLanguage = targetLanguage.value();
    m_deliveredLanguage = m_openingLanguage;

    // Runs before there are sentences: it logs that, but leaves the card loading.
    const QPointer<TranslationCardState> self(this);
    Platform::startOnMainActor([self]() -> QCoro::Task<void> {
        if (self)
            co_await self->dispatch(true);
    });

    targetLanguage.subscribe(this, [this](TranslationLanguage language) { saveLanguagesState(language); });
    targetLanguage.subscribe(
        this, [this](TranslationLanguage) { contentChanged(); }, Platform::Delivery::Queued);
    ProposalCardState::shared()->activeProposal.subscribe(
        this, [this](const ActiveProposal &) { contentChanged(); }, Platform::Delivery::Queued);
    targetLanguage.subscribe(this, [this](TranslationLanguage language) { targetDelivered(language); });
}

TranslationCardState::~TranslationCardState() { translationCardLog().info("%s", "deinit"); }

void TranslationCardState::contentChanged() {
    const ActiveProposal active = ProposalCardState::shared()->activeProposal.value();
    if (!m_currentProposal || !(*m_currentProposal == active)) {
        translationCache().clear();
        m_currentProposal = active;
    }
    if (active.kind() != ActiveProposal::Case::coreToolsMenu) {
        isLocalResult.set(false);
        status.set(CoreToolStatus::of(Kind::error));
        return;
    }
    selectedSentenceRange.set(active.combinedSentenceRange());
    actualizeState();
}

void TranslationCardState::targetDelivered(TranslationLanguage language) {
    // Published stores before it signals: the replaced language is the one last delivered.
    const TranslationLanguage previous = std::exchange(m_deliveredLanguage, language);
    if (language == m_openingLanguage || language == previous)
        return;
    QVariantMap properties{
        {QStringLiteral("action"), QStringLiteral("changed-destination-language")},
        {QStringLiteral("actionSource"), QStringLiteral("clicked-tltr-language")},
        {QStringLiteral("modelId"), 0},
        {QStringLiteral("destinationLanguage"), language.code()},
        {QStringLiteral("previousDestinationLanguage"), previous.code()},
    };
    const QVariantMap sentence = sentenceProperties();
    if (sentence.contains(QStringLiteral("sourceLanguage")))
        properties.insert(QStringLiteral("sourceLanguage"), sentence.value(QStringLiteral("sourceLanguage")));
    Tracker::shared()->trackAmplitudeEvent(TrackerEvent::tltr_interaction, TrackerContext::toolbox, false,
                                           Tracker::EventType::user, translationCardAppID(), {}, properties);
}

void TranslationCardState::saveLanguagesState(TranslationLanguage language) {
    static constexpr const char *function = "saveLanguagesState(targetLanguage:)";
    QList<TranslationLanguage> languages = supportedLanguages.value();
    const qsizetype index = languages.indexOf(language);
    if (index >= displayLanguagesCount) {
        languages.move(index, 0);
        supportedLanguages.set(languages);
        translationCardLog().debug("%s > swapped language %s to first position", function, language.rawValue());
    }
    Platform::UserDefaults &defaults = AppGroupDefaults::shared()->defaults();
    defaults.setObject(QString::fromLatin1(targetLanguageKey), language.rawValue());
    const QStringList order = translationCardRawValues(supportedLanguages.value());
    defaults.setObject(QString::fromLatin1(languagesKey), order);
    translationCardLog().debug("%s > languages %s ", function, order.join(QStringLiteral(", ")));
}

void TranslationCardState::actualizeState() {
    const std::shared_ptr<SentenceRange> range = selectedSentenceRange.value();
    const qsizetype length = range ? range->range.length : 0;
    if (length > characterLimit) {
        isLocalResult.set(false);
        status.set(CoreToolStatus::of(Kind::premiumCharactersLimitReached));
        return;
    }
    if (length > freeCharacterLimit && !AccountController::shared()->isPremium.value()) {
        isLocalResult.set(false);
        status.set(CoreToolStatus::of(Kind::freeUserCharactersLimitReached));
        return;
    }
    const QPointer<TranslationCardState> self(this);
    Platform::startOnMainActor([self]() -> QCoro::Task<void> {
        if (self)
            co_await self->dispatchLoadTranslations();
    });
}

QCoro::Task<void> TranslationCardState::dispatchLoadTranslations() { co_await dispatch(false); }

QCoro::Task<void> TranslationCardState::dispatch(bool opening) {
    static constexpr const char *function = "dispatchLoadTranslations()";
    const QPointer<TranslationCardState> self(this);
    const TranslationLanguage target = targetLanguage.value();
    try {
        const auto [translation, usedTarget] = co_await loadTranslation();
        if (!self || targetLanguage.value() != usedTarget)
            co_return;
        if (!translation) {
            translationCardLog().info("%s > translation empty", function);
            isLocalResult.set(false);
            status.set(CoreToolStatus::of(Kind::error));
            co_return;
        }
        isLocalResult.set(Platform::ServiceAddress::isLocalBackend(m_client.baseURL()));
        status.set(CoreToolStatus::proposal(translation->text, translation->translation));
    } catch (const Platform::CancellationError &) {
        co_return;
    } catch (const std::exception &error) {
        // A failure for a target no longer chosen is as stale as its success would be.
        if (!self || targetLanguage.value() != target)
            co_return;
        const auto *tools = dynamic_cast<const CoreToolsError *>(&error);
        translationCardLog().error("%s > %{public}@", function,
                                   tools ? tools->description() : QString::fromUtf8(error.what()));
        // The opening run precedes the sentences; the content stream brings the real load.
        if (opening && tools && tools->kind() == CoreToolsError::Kind::noSentence)
            co_return;
        isLocalResult.set(false);
        if (tools && tools->kind() == CoreToolsError::Kind::unsupportedLanguage)
            status.set(CoreToolStatus::unsupportedLanguage(tools->text().value_or(QString())));
        else
            status.set(CoreToolStatus::of(Kind::error));
    }
}

QCoro::Task<std::pair<std::optional<TNServices::TranslatedText>, TranslationLanguage>>
TranslationCardState::loadTranslation() {
    static constexpr const char *function = "loadTranslation()";
    const TranslationLanguage target = targetLanguage.value();
    const std::shared_ptr<SentenceRange> range = selectedSentenceRange.value();
    if (!range) {
        translationCardLog().error("%s > Did NOT send request: selected sentence is nil", function);
        throw CoreToolsError::of(CoreToolsError::Kind::noSentence);
    }
    const QPointer<TranslationCardState> self(this);
    const std::optional<QString> text = co_await Checker::shared()->text(*range);
    // The card may have gone meanwhile; its run then ends unseen.
    if (!self)
        throw Platform::CancellationError();
    if (!text) {
        translationCardLog().error("%s > Result is empty", function);
        throw CoreToolsError::of(CoreToolsError::Kind::emptyResult);
    }
    const Detection detected = LanguageDetector::shared()->sourceLanguage.value();
    m_sourceLanguage = detected;
    if (detected.value == Detection::Case::unsupported) {
        translationCardLog().error("%s > Did NOT send request: Language %s is not supported", function, detected.code);
        throw CoreToolsError::unsupportedLanguage(detected.code);
    }
    if (detected.value == Detection::Case::failure || !detected.variant) {
        const Platform::PlatformError error =
            detected.error.value_or(Platform::PlatformError(QStringLiteral("Orthova.LanguageDetector"), 0));
        translationCardLog().error("%s > Did NOT send request: Language detection failed: %@", function,
                                   error.description());
        throw CoreToolsError::languageDetectionFailed(error);
    }
    const SupportedLanguageVariant variant = *detected.variant;
    const std::optional<TranslationLanguage> source = variant.translationLanguage();
    if (!source) {
        translationCardLog().error(
            "%s > Did NOT send request:Language %s is not supportedby the translation service, "
            "refer to `TranslationLanguage` cases.",
            function, variant.languageName());
        throw CoreToolsError::unsupportedLanguage(variant.languageName());
    }
    const CacheID key{*text, variant.languageCode(), target.rawValue()};
    if (const auto cached = translationCache().constFind(key); cached != translationCache().constEnd()) {
        translationCardLog().debug("%s > loaded translations from cache.", function);
        co_return std::pair{std::optional(*cached), target};
    }
    status.set(CoreToolStatus::of(Kind::loading));
    if (!AXMonitor::shared()->focus.value()) {
        translationCardLog().error("%s can not load translations, current app bundle ID is nil.", function);
        throw CoreToolsError::of(CoreToolsError::Kind::noActiveApp);
    }
    QStringList texts(*text);
    const std::vector<TNServices::TranslatedText> translations =
        co_await TNBackendService::translate(std::move(texts), *source, target, m_client);
    if (translations.empty())
        co_return std::pair{std::optional<TNServices::TranslatedText>(), target};
    const TNServices::TranslatedText &first = translations.front();
    translationCardLog().info("%s > \n%s", function, first.translation);
    translationCache().insert(key, first);
    co_return std::pair{std::optional(first), target};
}

QVariantMap TranslationCardState::sentenceProperties() const {
    QVariantMap properties;
    if (m_sourceLanguage && m_sourceLanguage->value == Detection::Case::variant && m_sourceLanguage->variant)
        properties.insert(QStringLiteral("sourceLanguage"), m_sourceLanguage->variant->languageCode());
    else if (m_sourceLanguage && m_sourceLanguage->value == Detection::Case::unsupported)
        properties.insert(QStringLiteral("sourceLanguage"), m_sourceLanguage->code);
    properties.insert({
        {QStringLiteral("submissionId"), submissionId.toString(QUuid::WithoutBraces)},
        {QStringLiteral("modelId"), 0},
        {QStringLiteral("destinationLanguage"), targetLanguage.value().code()},
        {QStringLiteral("totalSentences"), int(Checker::shared()->sentenceRanges().value().size())},
        {QStringLiteral("selectedSentenceCount"), int(toolCardSentences().size())},
    });
    return properties;
}

void TranslationCardState::trackShownResult() {
    const std::shared_ptr<SentenceRange> range = selectedSentenceRange.value();
    QVariantMap properties = sentenceProperties();
    properties.insert({
        {QStringLiteral("action"), QStringLiteral("submitted-sentence")},
        {QStringLiteral("actionSource"), QStringLiteral("clicked-translator")},
        {QStringLiteral("sentenceStartIndex"), range ? qlonglong(range->range.location) : qlonglong(0)},
        {QStringLiteral("sentenceEndIndex"), range ? qlonglong(range->range.location + range->range.length) : 0},
    });
    Tracker::shared()->trackAmplitudeEvent(TrackerEvent::tltr_interaction, TrackerContext::toolbox, false,
                                           Tracker::EventType::user, translationCardAppID(), {}, properties);
}

void TranslationCardState::trackAppliedSuggestion() {
    const std::optional<Platform::TextRange> combined = combinedRange(toolCardSentences());
    QVariantMap properties = sentenceProperties();
    properties.insert({
        {QStringLiteral("action"), QStringLiteral("selected-sentence-from-beam")},
        {QStringLiteral("actionSource"), QStringLiteral("clicked-apply")},
        {QStringLiteral("sentenceStartIndex"), combined ? QVariant(qlonglong(combined->location)) : QVariant()},
        {QStringLiteral("sentenceEndIndex"),
         combined ? QVariant(qlonglong(combined->location + combined->length)) : QVariant()},
    });
    Tracker::shared()->trackAmplitudeEvent(TrackerEvent::tltr_interaction, TrackerContext::toolbox, false,
                                           Tracker::EventType::user, translationCardAppID(), {}, properties);
}

void TranslationCardState::trackCopiedSuggestion() {
    Tracker::shared()->trackAmplitudeEvent(TrackerEvent::copied_sentence_from_beams, TrackerContext::three_beam, false,
                                           Tracker::EventType::user, translationCardAppID());
}

}  // namespace Orthova
