#pragma once

#include "Orthova_for_Desktop/AITools/CoreToolCardState.h"
#include "Orthova_for_Desktop/Languages/TranslationLanguage.h"
#include "Orthova_for_Desktop/Seams/ActiveProposal.h"
#include "Orthova_for_Desktop/Seams/LanguageDetector.h"
#include "Orthova_for_Desktop/Seams/SentenceRange.h"
#include "TNNetworking/HTTPNetworking.h"
#include "TNServices/TranslatedText.h"

#include <QCoro/QCoroTask>
#include <QHash>
#include <QList>
#include <QUuid>

#include <memory>
#include <optional>
#include <utility>

namespace Orthova {

// The localized name of a language in the current locale, its raw value where the locale has
// none; looked up once per language.
QString translationLanguageTitle(TranslationLanguage language);

// The state behind the translation card: the proposal card's sentences translated into the
// chosen target language, the remembered target and language order, a process-wide cache of
// translations and the card's analytics. Main actor.
class TranslationCardState final : public CoreToolCardState {
public:
    static constexpr int displayLanguagesCount = 3;
    // The longest selections, in UTF-16 units, sent without and with premium.
    static constexpr qsizetype freeCharacterLimit = 500;
    static constexpr qsizetype characterLimit = 3000;
    static constexpr const char *targetLanguageKey = "coreToolsTargetLanguage";
    static constexpr const char *languagesKey = "coreToolsLanguages";

    struct CacheID {
        QString input;
        QString sourceLanguage;  // the detected variant's language code
        QString targetLanguage;  // the target's raw value
        friend bool operator==(const CacheID &, const CacheID &) = default;
    };
    // Shared by every card; emptied when a card sees other proposal-card content.
    static QHash<CacheID, TNServices::TranslatedText> &translationCache();

    // client: where translations are asked for; LocalBackend's answers are marked local.
    explicit TranslationCardState(TNNetworking::HTTPNetworking &client = TNNetworking::HTTPNetworking::sharedAPI());
    ~TranslationCardState() override;

    // One range over all the card's sentences.
    Platform::Published<std::shared_ptr<SentenceRange>> selectedSentenceRange{nullptr};
    Platform::Published<TranslationLanguage> targetLanguage{TranslationLanguage::en};
    Platform::Published<QList<TranslationLanguage>> supportedLanguages{{}};
    const QUuid submissionId = QUuid::createUuid();

    // Applies the input limits, else starts a load.
    void actualizeState();
    QCoro::Task<void> dispatchLoadTranslations();
    // The translation of the card's sentences (none when the service gave none) and the target
    // it was made for.
    QCoro::Task<std::pair<std::optional<TNServices::TranslatedText>, TranslationLanguage>> loadTranslation();
    // Moves a language outside the inline ones to the front and stores target and order.
    void saveLanguagesState(TranslationLanguage language);

    void trackAppliedSuggestion() override;
    void trackCopiedSuggestion() override;
    // The card body's result action; its limit action is the paraphrasing card's.
    void trackShownResult();

    // The stored order: stored raw values first (a repeated one at its last place), then the
    // rest in declaration order.
    static QList<TranslationLanguage> storedLanguageOrder();
    // The stored target, English when missing or unknown.
    static TranslationLanguage storedTargetLanguage();

private:
    void contentChanged();
    void targetDelivered(TranslationLanguage language);
    QCoro::Task<void> dispatch(bool opening);
    QVariantMap sentenceProperties() const;

    TNNetworking::HTTPNetworking &m_client;
    std::optional<ActiveProposal> m_currentProposal;
    std::optional<LanguageDetector::DetectionResult> m_sourceLanguage;
    TranslationLanguage m_openingLanguage = TranslationLanguage::en;
    TranslationLanguage m_deliveredLanguage = TranslationLanguage::en;
};

inline std::size_t qHash(const TranslationCardState::CacheID &key, std::size_t seed = 0) noexcept {
    return qHashMulti(seed, key.input, key.sourceLanguage, key.targetLanguage);
}

}  // namespace Orthova
