#include "LocalBackend/Routes/impl/CheckingRoutes.h"

#include "LocalBackend/Checking/TextCheck.h"
#include "LocalBackend/Checking/Utf8Text.h"
#include "LocalBackend/Checking/impl/Rephrasing.h"
#include "LocalBackend/Grammar/GrammarEngine.h"
#include "LocalBackend/Routes/impl/Accounts.h"
#include "LocalBackend/Routes/impl/PersonalDictionaries.h"
#include "LocalBackend/Routes/impl/WordRoutes.h"
#include "Platform/Json/JsonReader.h"

#include <QUuid>

#include <memory>

using namespace Platform;

namespace LocalBackend {

namespace {

// The longest text a check accepts, in UTF-16 code units.
constexpr int32_t maximumTextLength = 100000;

bool isJson(const RouteRequest &request) {
    const std::optional<std::string> type = request.header("Content-Type");
    if (!type)
        return false;
    const QString mediaType = QString::fromStdString(*type).section(u';', 0, 0).trimmed();
    return mediaType.compare(QStringLiteral("application/json"), Qt::CaseInsensitive) == 0;
}

std::vector<std::string> strings(const JsonReader &object, const char *key) {
    std::vector<std::string> values;
    if (const auto list = object.optional(QString::fromLatin1(key))) {
        for (const JsonReader &value : list->array())
            values.push_back(value.string().toStdString());
    }
    return values;
}

std::string optionalString(const JsonReader &object, const char *key, const std::string &fallback) {
    const auto value = object.optional(QString::fromLatin1(key));
    return value ? value->string().toStdString() : fallback;
}

icu::UnicodeString checkedText(const JsonReader &object, const char *key) {
    const std::string text = object[QString::fromLatin1(key)].string().toStdString();
    icu::UnicodeString unicode = icu::UnicodeString::fromUTF8(text);
    if (unicode.length() > maximumTextLength)
        throw RouteError(413, "The text is longer than 100000 characters", "TextTooLong");
    return unicode;
}

CheckRequest checkRequest(const nlohmann::json &body) {
    const JsonReader object(body);
    CheckRequest request;
    request.text = checkedText(object, "text");
    request.language.language = optionalString(object, "language", "auto");
    request.language.preferredLanguages = strings(object, "preferredLanguages");
    if (const auto force = object.optional(QStringLiteral("forcePreferredLanguages")))
        request.language.forcePreferredLanguages = force->boolean();
    if (const auto variants = object.optional(QStringLiteral("languageVariants"))) {
        for (const auto &[language, variant] : variants->object().entries())
            request.language.languageVariants[language.toStdString()] = variant.string().toStdString();
    }
    request.language.motherTongue = optionalString(object, "motherTongue", "");
    request.dictionary = strings(object, "dictionary");
    const std::vector<std::string> disabled = strings(object, "disabledRules");
    request.disabledRules = {disabled.begin(), disabled.end()};
    return request;
}

CheckResult checked(const CheckRequest &request) {
    std::optional<CheckResult> result = checkText(request);
    if (!result)
        throw RouteError(422, "No dictionary serves the language \"" + request.language.language + "\"",
                         "NoopLanguage");
    return std::move(*result);
}

// The replacements, after a null when the first may not be written unasked: the engine gives
// that entry no value, so that accept-all passes the match over and the card lists the others.
nlohmann::json replacementsJson(const CheckMatch &match) {
    nlohmann::json replacements =
        match.certain || match.replacements.empty() ? nlohmann::json::array() : nlohmann::json::array({nullptr});
    for (const std::string &replacement : match.replacements)
        replacements.push_back(replacement);
    return replacements;
}

nlohmann::json matchJson(const CheckMatch &match) {
    return {{"ruleId", match.ruleId},
            {"ruleDescription", match.ruleDescription},
            {"issueType", match.issueType},
            {"categoryId", match.categoryId},
            {"categoryName", match.categoryName},
            {"premium", match.premium},
            {"picky", match.picky},
            {"message", match.message},
            {"shortMessage", match.shortMessage},
            {"offset", match.offset},
            {"length", match.length},
            {"replacements", replacementsJson(match)},
            {"urls", nlohmann::json::array()}};
}

std::string traceId() { return QUuid::createUuid().toString(QUuid::WithoutBraces).toStdString(); }

// The words of the request's account, which its checks and rewrites take as spelled right; a
// list that cannot be read (logged) leaves the check to go on without.
std::vector<std::string> accountWords(const RouteRequest &request, const std::vector<Account> &accounts,
                                      const PersonalDictionaries &dictionaries) {
    try {
        return dictionaries.words(accountKey(request, accounts));
    } catch (const RouteError &) {
        return {};
    }
}

void addWords(std::vector<std::string> &dictionary, const std::vector<std::string> &words) {
    dictionary.insert(dictionary.end(), words.begin(), words.end());
}

RouteReply check(const RouteRequest &request, const std::shared_ptr<const GrammarEngine> &grammar,
                 const std::vector<std::string> &words) {
    CheckRequest checkedRequest = checkRequest(jsonObjectBody(request));
    checkedRequest.grammar = grammar;
    addWords(checkedRequest.dictionary, words);
    const CheckResult result = checked(checkedRequest);
    nlohmann::json sentences = nlohmann::json::array();
    for (const TextRange &sentence : result.sentences)
        sentences.push_back({{"start", sentence.start}, {"length", sentence.length}});
    nlohmann::json matches = nlohmann::json::array();
    for (const CheckMatch &match : result.matches)
        matches.push_back(matchJson(match));
    return {200,
            {{"language", {{"code", result.languageCode}, {"name", result.languageName}}},
             {"sentences", std::move(sentences)},
             {"matches", std::move(matches)},
             {"traceID", traceId()}}};
}

RouteReply rephrase(const RouteRequest &request, const std::vector<std::string> &words) {
    const nlohmann::json body = jsonObjectBody(request);
    const JsonReader object(body);
    const RewriteRequest rewrite{checkedText(object, "sentence"), optionalString(object, "language", "auto"), words};
    const Rewrites rewrites = rewriteInOwnLanguages(rewrite);
    nlohmann::json rephrases = nlohmann::json::array();
    if (const std::optional<Rewrite> &corrected = rewrites.corrected)
        rephrases.push_back({{"text", utf8(corrected->text)},
                             {"score", {{"similarity", corrected->similarity}, {"fluency", 100}}},
                             {"label", "general-0"},
                             {"origin", "local"}});
    if (const std::optional<icu::UnicodeString> &formal = rewrites.formal)
        rephrases.push_back({{"text", utf8(*formal)},
                             {"score", {{"similarity", 90}, {"fluency", 100}}},
                             {"label", "formality-0"},
                             {"origin", "local"}});
    return {200, {{"rephrases", std::move(rephrases)}}};
}

RouteReply subscription(const RouteRequest &request, const std::vector<Account> &accounts) {
    const nlohmann::json body = jsonObjectBody(request);
    const JsonReader object(body);
    const std::string userName = object[QStringLiteral("userName")].string().toStdString();
    const std::string token = object[QStringLiteral("token")].string().toStdString();
    if (accounts.empty())
        return {200, {{"premium", false}}};
    const Account *account = accountWithToken(accounts, token);
    if (!account || account->userName != userName)
        throw invalidCredentials();
    return {200, {{"premium", account->premium}}};
}

}  // namespace

std::shared_ptr<const GrammarEngine> grammarEngineFrom(const nlohmann::json &configuration) {
    QString folder = GrammarEngine::defaultHarperFolder();
    std::chrono::milliseconds loadAfter{};
    if (configuration.is_object()) {
        if (const std::optional<JsonReader> grammar = JsonReader(configuration).optional(QStringLiteral("grammar"))) {
            grammar->object({QStringLiteral("enabled"), QStringLiteral("harperFolder"), QStringLiteral("loadAfterMs")});
            const std::optional<JsonReader> enabled = grammar->optional(QStringLiteral("enabled"));
            if (enabled && !enabled->boolean())
                return nullptr;
            if (const std::optional<JsonReader> configured = grammar->optional(QStringLiteral("harperFolder")))
                folder = configured->string();
            // Tests hold grammar back, as a slow machine's load would.
            if (const std::optional<JsonReader> delay = grammar->optional(QStringLiteral("loadAfterMs")))
                loadAfter = std::chrono::milliseconds(delay->integer(0, 600000));
        }
    }
    return GrammarEngine::shared(GrammarEngine::assetsIn(folder), loadAfter);
}

void registerCheckingRoutes(RouteTable &routes, const nlohmann::json &configuration,
                            std::shared_ptr<const GrammarEngine> grammar,
                            std::shared_ptr<PersonalDictionaries> dictionaries) {
    const auto accounts = std::make_shared<const std::vector<Account>>(accountsFrom(configuration));
    const auto authorized = [accounts](RouteHandler handler) {
        return [accounts, handler = std::move(handler)](const RouteRequest &request) {
            authorize(request, *accounts);
            return handler(request);
        };
    };
    const auto post = [&](const std::string &path, RouteHandler handler) {
        routes.post(path, authorized([handler = std::move(handler)](const RouteRequest &request) {
                        if (!isJson(request))
                            throw RouteError(415, "The body must be JSON (Content-Type: application/json)",
                                             "UnsupportedMediaType");
                        return handler(request);
                    }));
    };

    routes.get("/v2/health", authorized([grammar](const RouteRequest &) {
                   nlohmann::json languages = nlohmann::json::array();
                   for (const LanguageVariant *variant : LanguageVariants::installed())
                       languages.push_back(variant->code);
                   const GrammarState state = grammar ? grammar->state() : GrammarState::unavailable;
                   return RouteReply{
                       200,
                       {{"status", "ok"}, {"languages", std::move(languages)}, {"grammar", grammarStateName(state)}}};
               }));
    post("/v2/check", [grammar, accounts, dictionaries](const RouteRequest &request) {
        return check(request, grammar, accountWords(request, *accounts, *dictionaries));
    });
    post("/v2/subscription", [accounts](const RouteRequest &request) { return subscription(request, *accounts); });
    post("/v2/rephrase", [accounts, dictionaries](const RouteRequest &request) {
        return rephrase(request, accountWords(request, *accounts, *dictionaries));
    });
    routes.get("/v2/words", authorized([accounts, dictionaries](const RouteRequest &request) {
                   return listWords(*dictionaries, accountKey(request, *accounts));
               }));
    post("/v2/words/add", [accounts, dictionaries](const RouteRequest &request) {
        return addWord(request, *dictionaries, accountKey(request, *accounts));
    });
    post("/v2/words/delete", [accounts, dictionaries](const RouteRequest &request) {
        return deleteWord(request, *dictionaries, accountKey(request, *accounts));
    });
    post("/v2/ai-command", [](const RouteRequest &request) {
        jsonObjectBody(request);
        return RouteReply{
            200, {{"suggestions", nlohmann::json::array()}, {"statusCode", 501}, {"errorMessage", "not supported"}}};
    });
}

}  // namespace LocalBackend
