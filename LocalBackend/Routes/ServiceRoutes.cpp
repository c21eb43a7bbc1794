#include "LocalBackend/Routes/ServiceRoutes.h"

#include "LocalBackend/Checking/TextSegmentation.h"
#include "LocalBackend/LanguageDetection.h"
#include "LocalBackend/Routes/impl/AIToolCorrection.h"
#include "Platform/Json/JsonReader.h"

#include <QRegularExpression>
#include <QStringList>

#include <climits>

using namespace Platform;

namespace LocalBackend {

namespace {

struct ServiceSettings {
    int dailyAICommands = 100;
    nlohmann::json geoIpLanguages = nlohmann::json::array();
    nlohmann::json geoIpCountry = nullptr;
};

ServiceSettings settingsFrom(const nlohmann::json &configuration) {
    ServiceSettings settings;
    if (configuration.is_null())
        return settings;
    const JsonReader root(configuration);
    const std::optional<JsonReader> services = root.object().optional(QStringLiteral("services"));
    if (!services)
        return settings;
    services->object(
        {QStringLiteral("dailyAICommands"), QStringLiteral("geoIpLanguages"), QStringLiteral("geoIpCountry")});
    if (const auto daily = services->optional(QStringLiteral("dailyAICommands")))
        settings.dailyAICommands = int(daily->integer(0, INT_MAX));
    if (const auto languages = services->optional(QStringLiteral("geoIpLanguages"))) {
        for (const JsonReader &language : languages->array())
            settings.geoIpLanguages.push_back(language.string().toStdString());
    }
    if (const auto country = services->optional(QStringLiteral("geoIpCountry")))
        settings.geoIpCountry = country->string().toStdString();
    return settings;
}

QString text(const JsonReader &object, const char *key) { return object[QString::fromLatin1(key)].string(); }

std::string jsonText(const QString &text) { return text.toStdString(); }

// The last paragraph of text (paragraphs part at empty lines), trimmed.
QString lastParagraph(const QString &text) {
    static const QRegularExpression emptyLine(QStringLiteral("\\n\\s*\\n"));
    const QStringList paragraphs = text.split(emptyLine, Qt::SkipEmptyParts);
    for (auto paragraph = paragraphs.crbegin(); paragraph != paragraphs.crend(); ++paragraph) {
        if (!paragraph->trimmed().isEmpty())
            return paragraph->trimmed();
    }
    return {};
}

// The thread's last non-empty line, shortened to 60 characters, to quote in local answers.
QString excerpt(const QString &thread) {
    const QStringList lines = thread.split(u'\n');
    for (auto line = lines.crbegin(); line != lines.crend(); ++line) {
        const QString trimmed = line->trimmed();
        if (!trimmed.isEmpty())
            return trimmed.size() > 60 ? trimmed.left(59) + QChar(0x2026) : trimmed;
    }
    return QStringLiteral("your message");
}

nlohmann::json corrinAnswer(nlohmann::json data, const char *message = "answered on this computer") {
    return {{"data", std::move(data)}, {"message", message}, {"success", true}, {"statusCode", 200}};
}

// Answers carry no mark of their own: their texts reach the user's message. The panel says
// that they are local results.
nlohmann::json reply(const QString &title, const QString &summary, const QString &emailText) {
    return {{"title", jsonText(title)}, {"summary", jsonText(summary)}, {"emailText", jsonText(emailText)}};
}

constexpr qsizetype mostMailQuestions = 5;

// The thread's own questions: its sentences ending in "?" before the first quoted line (one
// starting with ">"), at most five, each on one line.
QStringList mailQuestions(const QString &thread) {
    qsizetype ownEnd = 0;
    for (const QStringView line : QStringView(thread).split(u'\n')) {
        if (line.trimmed().startsWith(u'>'))
            break;
        ownEnd += line.size() + 1;
    }
    // A wrapped line goes on in the next one: only empty lines part sentences.
    static const QRegularExpression wrap(QStringLiteral("(?<!\\n)\\n(?!\\n)"));
    const QString own = thread.left(ownEnd).replace(wrap, QStringLiteral(" "));
    const icu::UnicodeString text(reinterpret_cast<const UChar *>(own.utf16()), int32_t(own.size()));
    QStringList questions;
    for (const TextRange &sentence : sentenceRanges(text, "en-US")) {
        const QString candidate = own.mid(sentence.start, sentence.length);
        if (!candidate.endsWith(u'?'))
            continue;
        questions.append(candidate.simplified());
        if (questions.size() == mostMailQuestions)
            break;
    }
    return questions;
}

// A plain reply that gives each answer of the answers text ("Q: …\nA: …" blocks).
QString mailReplyFromAnswers(const QString &answersText, const std::optional<QString> &sender) {
    QStringList lines{QStringLiteral("Hello,"), QString(), QStringLiteral("Thank you for your message.")};
    static const QRegularExpression block(QStringLiteral("^Q: (.*)\nA: (.*)$"), QRegularExpression::MultilineOption);
    for (auto match = block.globalMatch(answersText); match.hasNext();) {
        const QRegularExpressionMatch answer = match.next();
        lines.append(QStringLiteral("%1 (%2)").arg(answer.captured(2).trimmed(), answer.captured(1).trimmed()));
    }
    lines.append(QString());
    lines.append(QStringLiteral("Best regards"));
    if (sender && !sender->trimmed().isEmpty())
        lines.append(sender->trimmed());
    return lines.join(u'\n');
}

RouteReply detectLanguage(const RouteRequest &request) {
    const nlohmann::json body = jsonObjectBody(request);
    const std::string source = JsonReader(body)[QStringLiteral("text")].string().toStdString();
    return {200, {{"status", 200}, {"data", {{"language", detectLanguageCode(source)}}}}};
}

RouteReply translate(const RouteRequest &request) {
    const nlohmann::json body = jsonObjectBody(request);
    const JsonReader object(body);
    const QString source = text(object, "sourceLang");
    const QString target = text(object, "targetLang");
    nlohmann::json sentences = nlohmann::json::array();
    for (const JsonReader &sentence : object[QStringLiteral("sentences")].array()) {
        const QString original = sentence.string();
        // No translation model runs here: each sentence comes back unchanged, so applying it
        // never writes a made-up text into the host.
        sentences.push_back({{"text", jsonText(original)}, {"translation", jsonText(original)}});
    }
    return {200,
            {{"status", 200},
             {"data",
              {{"translatedSentences", std::move(sentences)},
               {"sourceLang", jsonText(source)},
               {"targetLang", jsonText(target)}}}}};
}

// The AI tools' prompts get their text corrected by the checker; a free prompt its last paragraph.
RouteReply completePrompt(const RouteRequest &request, const std::shared_ptr<const GrammarEngine> &grammar) {
    const nlohmann::json body = jsonObjectBody(request);
    const JsonReader object(body);
    const JsonReader model = object[QStringLiteral("variables")].object();
    text(model, "modelName");
    model[QStringLiteral("temperature")].number();
    const QString prompt = text(object, "prompt");
    if (std::optional<std::string> corrected = locallyCorrectedText(prompt, grammar))
        return {200, corrinAnswer(std::move(*corrected),
                                  "local result: spelling and grammar rules on this computer, no language model")};
    return {200, corrinAnswer(jsonText(lastParagraph(prompt)))};
}

RouteReply analyzeMail(const RouteRequest &request) {
    const nlohmann::json body = jsonObjectBody(request);
    const JsonReader object(body);
    object[QStringLiteral("variables")].object();
    nlohmann::json options = nlohmann::json::array();
    for (const QString &question : mailQuestions(text(object, "content")))
        options.push_back({{"question", jsonText(question)}, {"optionA", "Yes"}, {"optionB", "No"}});
    return {200, corrinAnswer(std::move(options))};
}

RouteReply generateMailReply(const RouteRequest &request) {
    const nlohmann::json body = jsonObjectBody(request);
    const JsonReader variables = JsonReader(body)[QStringLiteral("variables")].object();
    text(variables, "emailThread");
    const QString answers = text(variables, "answersText");
    std::optional<QString> sender;
    if (const std::optional<JsonReader> name = variables.optional(QStringLiteral("sender")))
        sender = name->string();
    return {200, corrinAnswer(reply(QStringLiteral("Reply"), QStringLiteral("A reply with the chosen answers"),
                                    mailReplyFromAnswers(answers, sender)))};
}

RouteReply generateSentimentReplies(const RouteRequest &request) {
    const nlohmann::json body = jsonObjectBody(request);
    const JsonReader variables = JsonReader(body)[QStringLiteral("variables")].object();
    const QString quoted = excerpt(text(variables, "emailThread"));
    return {200, corrinAnswer(nlohmann::json::array(
                     {reply(QStringLiteral("Agree"), QStringLiteral("A positive reply"),
                            QStringLiteral("Sounds good: \"%1\". Thank you!").arg(quoted)),
                      reply(QStringLiteral("Acknowledge"), QStringLiteral("A neutral reply"),
                            QStringLiteral("Thanks, I have noted \"%1\".").arg(quoted)),
                      reply(QStringLiteral("Decline"), QStringLiteral("A negative reply"),
                            QStringLiteral("Unfortunately \"%1\" does not work for me.").arg(quoted))}))};
}

}  // namespace

void registerServiceRoutes(RouteTable &routes, const nlohmann::json &configuration,
                           std::shared_ptr<const GrammarEngine> grammar) {
    const ServiceSettings settings = settingsFrom(configuration);

    routes.post("/api/utils/detect-language", detectLanguage);
    routes.post("/api/utils/translate", translate);
    routes.post(
        "/api/corrin/apps-generic-ai-tool/complete",
        [grammar = std::move(grammar)](const RouteRequest &request) { return completePrompt(request, grammar); });
    routes.post("/api/corrin/mail-quick-reply/analyze", analyzeMail);
    routes.post("/api/corrin/mail-quick-reply/generate", generateMailReply);
    routes.post("/api/corrin/mail-quick-reply/generate-sentiment-replies/", generateSentimentReplies);
    routes.get("/api/quota/ai-command", [daily = settings.dailyAICommands](const RouteRequest &request) {
        if (!request.header("useridtoken"))
            throw RouteError(401, "The useridtoken header is missing", "InvalidCredentials");
        return RouteReply{200, {{"status", 200}, {"data", {{"remaining", {{"daily", daily}}}}}}};
    });
    routes.get("/api/auth/spam-check", [](const RouteRequest &) { return RouteReply{}; });
    routes.get("/webextension/init", [settings](const RouteRequest &) {
        return RouteReply{200, {{"geoIpLanguages", settings.geoIpLanguages}, {"geoIpCountry", settings.geoIpCountry}}};
    });
}

}  // namespace LocalBackend
