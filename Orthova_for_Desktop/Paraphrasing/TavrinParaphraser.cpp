#include "Orthova_for_Desktop/Paraphrasing/TavrinParaphraser.h"

#include "Orthova_for_Desktop/Paraphrasing/ParaphraserCoreFactory.h"
#include "Orthova_for_Desktop/Seams/UserAccountStore.h"
#include "Orthova_for_Desktop/Utilities/AppLog.h"
#include "Platform/Tasks/JSActor.h"

#include <array>
#include <optional>

namespace Orthova {

using OVCore::MultiSentenceParaphrasingMode;
using ParaphraserCore::ParaphraserCoreError;
using ParaphraserCore::ParaphraseResult;
using Category = ParaphraserCore::ParaphraserCoreErrorCategory;

namespace {
const Platform::Logger &tavrinParaphraserLog() { return appLogger(u"TNParaphraser"); }

constexpr const char *paraphraseOperation = "getParaphrasingFor(text:mode:variant:isAccountPremium:index:)";

bool isEnglish(SupportedLanguageVariant variant) { return variant.languageCode() == QLatin1StringView("en"); }

// The one core of the process, made on the actor (so the first requests arriving together
// make one) and kept.
std::shared_ptr<ParaphraserCore::TavrinParaphraserCore> &paraphraserCoreInstance() {
    static auto *instance = new std::shared_ptr<ParaphraserCore::TavrinParaphraserCore>();
    return *instance;
}

// Throws when the mode is not offered for the language, or needs a premium account.
void checkMode(const ParaphrasingMode &mode, OVCore::ParaphrasingLanguage language, bool isAccountPremium) {
    const ParaphrasingMode::SupportedLanguages &languages = mode.supportedLanguages;
    if (languages.isAll())
        return;
    const QString name = language.caseName();
    if (!languages.accepts(language)) {
        tavrinParaphraserLog().error("🍭 %s > mode %s is not supported for %s", paraphraseOperation, mode.id, name);
        throw ParaphraserCoreError(Category::modeNotSupportedForLanguage, {}, {},
                                   QStringLiteral("Mode '%1' is not supported for language '%2'").arg(mode.id, name));
    }
    if (!isAccountPremium && languages.requiresPremium(language)) {
        tavrinParaphraserLog().error("🍭 %s > mode %s requires a Premium account for %s", paraphraseOperation, mode.id,
                                     name);
        throw ParaphraserCoreError(
            Category::premiumRequired, {}, {},
            QStringLiteral("Mode '%1' requires a Premium account for language '%2'").arg(mode.id, name));
    }
}
}  // namespace

const QList<SupportedLanguageVariant> &TavrinParaphraser::acceptedVariants() {
    using V = SupportedLanguageVariant;
    static const QList<V> variants{V::de_de, V::de_at, V::de_ch, V::en_us, V::en_au, V::en_ca,
                                   V::en_gb, V::en_nz, V::en_za, V::es,    V::nl,    V::pt_br};
    return variants;
}

std::shared_ptr<ParaphraserCore::TavrinParaphraserCore> TavrinParaphraser::core() {
    std::shared_ptr<ParaphraserCore::TavrinParaphraserCore> &instance = paraphraserCoreInstance();
    if (!instance)
        instance = ParaphraserCoreFactory::shared()->makeCore();
    return instance;
}

QCoro::Task<ParaphraseResult> TavrinParaphraser::getParaphrasingFor(QString text, ParaphrasingMode mode,
                                                                    SupportedLanguageVariant variant,
                                                                    bool isAccountPremium, int index,
                                                                    Platform::CancellationToken token) {
    const std::optional<OVCore::ParaphrasingLanguage> language = paraphrasingLanguage(variant);
    if (!acceptedVariants().contains(variant) || !language) {
        tavrinParaphraserLog().error("🍭 %s > variant %s is not supported by the paraphraser", paraphraseOperation,
                                     variant.rawValue());
        throw ParaphraserCoreError(
            Category::languageNotSupported, {}, {},
            QStringLiteral("Variant '%1' is not supported by the paraphraser").arg(variant.rawValue()));
    }
    checkMode(mode, *language, isAccountPremium);

    co_return co_await Platform::JSActor::shared()->run([&]() -> QCoro::Task<ParaphraseResult> {
        const std::shared_ptr<ParaphraserCore::TavrinParaphraserCore> paraphraser = core();
        const std::optional<QString> regionalLanguage =
            isEnglish(variant) ? std::optional(variant.regionCode()) : std::nullopt;
        co_return co_await paraphraser->paraphrase(text, coreMode(mode), variant.languageCode(), regionalLanguage,
                                                   index, isAccountPremium, UserAccountStore::shared()->token(), token);
    });
}

MultiSentenceParaphrasingMode coreMode(const ParaphrasingMode &mode) {
    static constexpr std::array<std::pair<const char *, MultiSentenceParaphrasingMode::Case>, 10> modes{{
        {"all", MultiSentenceParaphrasingMode::standard},
        {"general", MultiSentenceParaphrasingMode::standard},
        {"paraphrase", MultiSentenceParaphrasingMode::fluency},
        {"natural", MultiSentenceParaphrasingMode::natural},
        {"formality", MultiSentenceParaphrasingMode::formal},
        {"shortened", MultiSentenceParaphrasingMode::shorten},
        {"simplicity", MultiSentenceParaphrasingMode::simple},
        {"creative", MultiSentenceParaphrasingMode::creative},
        {"expanded", MultiSentenceParaphrasingMode::expand},
        {"academic", MultiSentenceParaphrasingMode::academic},
    }};
    for (const auto &[id, value] : modes)
        if (mode.id == QLatin1StringView(id))
            return value;
    return MultiSentenceParaphrasingMode::standard;
}

}  // namespace Orthova
