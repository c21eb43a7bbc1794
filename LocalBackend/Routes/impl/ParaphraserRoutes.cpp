#include "LocalBackend/Routes/impl/ParaphraserRoutes.h"

#include "LocalBackend/Checking/LanguageVariants.h"
#include "LocalBackend/Checking/Utf8Text.h"
#include "LocalBackend/Checking/impl/Rephrasing.h"
#include "LocalBackend/Routes/impl/Accounts.h"
#include "LocalBackend/Routes/impl/PersonalDictionaries.h"
#include "Platform/Json/DecodingError.h"
#include "Platform/Json/Json.h"
#include "Platform/Json/JsonReader.h"

#include <array>
#include <memory>

using namespace Platform;

namespace LocalBackend {

namespace {
// The longest text a rewrite accepts, in UTF-16 code units, as for a check.
constexpr int32_t paraphraserTextLimit = 100000;

constexpr std::array<const char *, 10> paraphraserModes{"standard", "fluency", "formal",   "simple",  "creative",
                                                        "expand",   "shorten", "academic", "natural", "undefined"};

// The installed variant of the language, of its region when that one is installed; else the
// checker detects the language.
std::string installedVariantCode(const std::string &language, const std::string &region) {
    if (language.empty())
        return "auto";
    if (const LanguageVariant *regional = LanguageVariants::named(language + "-" + region);
        !region.empty() && regional && LanguageVariants::isInstalled(*regional))
        return regional->code;
    for (const LanguageVariant *variant : LanguageVariants::installed())
        if (variant->code == language || variant->code.starts_with(language + "-"))
            return variant->code;
    return "auto";
}

RouteReply paraphrase(const RouteRequest &request, const std::vector<std::string> &words) {
    const nlohmann::json body = jsonObjectBody(request);
    const JsonReader object(body);
    object.object({QStringLiteral("text"), QStringLiteral("mode"), QStringLiteral("inputLanguage"),
                   QStringLiteral("regionalLanguage"), QStringLiteral("isPremium"), QStringLiteral("flip"),
                   QStringLiteral("rephrase")});
    const QString text = object[QStringLiteral("text")].string();
    const JsonReader modeReader = object[QStringLiteral("mode")];
    const QString mode = modeReader.string();
    if (std::none_of(paraphraserModes.cbegin(), paraphraserModes.cend(),
                     [&](const char *known) { return mode == QLatin1StringView(known); }))
        modeReader.fail(DecodingError::Kind::DataCorrupted, QStringLiteral("unknown paraphrasing mode"));
    const QString language = object[QStringLiteral("inputLanguage")].string();
    const QString region = object[QStringLiteral("regionalLanguage")].string();
    object[QStringLiteral("isPremium")].boolean();
    object[QStringLiteral("flip")].string();
    object[QStringLiteral("rephrase")].integer();

    RewriteRequest rewrite{icu::UnicodeString::fromUTF8(text.toStdString()),
                           installedVariantCode(language.toStdString(), region.toStdString()), words};
    if (rewrite.text.length() > paraphraserTextLimit)
        throw RouteError(413, "The text is longer than 100000 characters", "TextTooLong");
    const Rewrites rewrites = rewriteInOwnLanguages(rewrite);
    const icu::UnicodeString &corrected = rewrites.corrected ? rewrites.corrected->text : rewrite.text;
    const icu::UnicodeString &beam =
        mode == QLatin1StringView("formal") && rewrites.formal ? *rewrites.formal : corrected;
    return {200, {{"beam", utf8(beam)}, {"flippedBeam", nullptr}, {"origin", "local"}}};
}
}  // namespace

void registerParaphraserRoutes(RouteTable &routes, const nlohmann::json &configuration,
                               std::shared_ptr<const PersonalDictionaries> dictionaries) {
    const auto accounts = std::make_shared<const std::vector<Account>>(accountsFrom(configuration));
    routes.post("/api/paraphraser/rephrase", [accounts, dictionaries](const RouteRequest &request) {
        authorize(request, *accounts);
        std::vector<std::string> words;
        try {
            words = dictionaries->words(accountKey(request, *accounts));
        } catch (const RouteError &) {
            // Logged by the dictionaries; the rewrite goes on without the words.
        }
        return paraphrase(request, words);
    });
}

}  // namespace LocalBackend
