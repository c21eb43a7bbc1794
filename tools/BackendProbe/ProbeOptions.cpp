#include "ProbeOptions.h"

#include "Orthova_for_Desktop/Languages/TranslationLanguage.h"

namespace {

const QString usage = QStringLiteral(
    "Usage: backend-probe <command> [options] [text]\n"
    "Sends one request through the application's shared back-end clients and prints the answer.\n"
    "Addresses come from the configuration (local_backend_url, api_url, web_url; ORTHOVA_LOCAL_BACKEND_URL,\n"
    "ORTHOVA_API_URL, ORTHOVA_WEB_URL); without local_backend_url, the user's own LocalBackend, found or\n"
    "started as the program does it.\n\n"
    "  detect <text>                                 the language of text\n"
    "  translate --from <lang> --to <lang> <text>    text translated (languages as \"German\"); \"(local result)\"\n"
    "                                                follows LocalBackend's answer\n"
    "  ai [--model <name>] [--temperature <t>] <prompt>\n"
    "                                                the AI tool's answer to prompt\n"
    "  ai-tool fix-grammar --language <name> <text>  text with its grammar fixed by the back end's AI tool\n"
    "                                                (language as \"English\"); \"(local result)\" follows\n"
    "                                                an answer of LocalBackend's own rules\n"
    "  mail-analyze <thread>                         the questions a reply to thread answers\n"
    "  quota --token <id token>                      the AI commands left today\n"
    "  paraphrase --variant <code> [--mode <id>] [--premium] <text>\n"
    "                                                text paraphrased by the paraphrasing core\n"
    "                                                (mode \"general\" unless given)\n"
    "  geoip                                         the web host's geo-IP languages and country\n"
    "  experiments                                   the experiment assignments and the session id\n"
    "  tracker events|report|segv|upload|facts       the analytics tracker and crash reporter\n"
    "      (analytics_key, crash_key; ORTHOVA_ANALYTICS_KEY, ORTHOVA_CRASH_KEY): events records one\n"
    "      event before the set-up and two after; report reports an error; segv crashes, leaving a\n"
    "      pending report; upload sends the pending reports; facts prints the system facts\n"
    "  update check|download [--install <folder>]    the update feed (update_feed_url) once: check\n"
    "      prints the offer; download also downloads, verifies and stages it beside the install\n"
    "      folder (the probe's own by default), installing nothing\n");

const QStringList trackerSubcommands{QStringLiteral("events"), QStringLiteral("report"), QStringLiteral("segv"),
                                     QStringLiteral("upload"), QStringLiteral("facts")};

const QStringList updateSubcommands{QStringLiteral("check"), QStringLiteral("download")};

const QStringList accountSubcommands{QStringLiteral("set"), QStringLiteral("show"), QStringLiteral("logout"),
                                     QStringLiteral("terms")};

const QStringList aiTools{QStringLiteral("fix-grammar")};

const QStringList commands{QStringLiteral("detect"),  QStringLiteral("translate"),    QStringLiteral("ai"),
                           QStringLiteral("ai-tool"), QStringLiteral("mail-analyze"), QStringLiteral("quota"),
                           QStringLiteral("geoip"),   QStringLiteral("experiments"),  QStringLiteral("tracker"),
                           QStringLiteral("account"), QStringLiteral("paraphrase"),   QStringLiteral("update")};

// The commands that send text, and those that send none.
bool takesText(const QString &command) {
    return command != u"quota" && command != u"geoip" && command != u"experiments";
}

}  // namespace

std::variant<ProbeOptions, ProbeHelp, QString> parseProbeOptions(const QStringList &arguments) {
    if (arguments.size() < 2)
        return usage;
    if (arguments.contains(QStringLiteral("--help")))
        return ProbeHelp{usage};
    ProbeOptions options;
    options.command = arguments[1];
    if (!commands.contains(options.command))
        return QStringLiteral("unknown command \"%1\"\n%2").arg(options.command, usage);
    options.model = QStringLiteral("gemini-2.5-flash");
    options.mode = QStringLiteral("general");

    QStringList words;
    for (qsizetype index = 2; index < arguments.size(); ++index) {
        const QString &argument = arguments[index];
        if (!argument.startsWith(QStringLiteral("--"))) {
            words.append(argument);
            continue;
        }
        if (argument == u"--premium") {
            options.premium = true;
            continue;
        }
        if (index + 1 == arguments.size())
            return QStringLiteral("%1 needs a value").arg(argument);
        const QString value = arguments[++index];
        if (argument == u"--from") {
            options.from = value;
        } else if (argument == u"--to") {
            options.to = value;
        } else if (argument == u"--model") {
            options.model = value;
        } else if (argument == u"--temperature") {
            bool isNumber = false;
            options.temperature = value.toFloat(&isNumber);
            if (!isNumber)
                return QStringLiteral("--temperature takes a number, not \"%1\"").arg(value);
        } else if (argument == u"--variant") {
            options.variant = value;
        } else if (argument == u"--mode") {
            options.mode = value;
        } else if (argument == u"--language") {
            options.language = value;
        } else if (argument == u"--install") {
            options.installFolder = value;
        } else if (argument == u"--token") {
            options.idToken = value;
        } else if (argument == u"--user") {
            options.user = value;
        } else if (argument == u"--id") {
            bool isNumber = false;
            options.userId = value.toLongLong(&isNumber);
            if (!isNumber)
                return QStringLiteral("--id takes a whole number, not \"%1\"").arg(value);
        } else {
            return QStringLiteral("unknown option %1").arg(argument);
        }
    }
    if (options.command == u"ai-tool") {
        if (words.isEmpty() || !aiTools.contains(words.first()))
            return QStringLiteral("ai-tool takes one of: %1").arg(aiTools.join(QStringLiteral(", ")));
        options.tool = words.takeFirst();
    }
    options.text = words.join(u' ');

    if (takesText(options.command) && options.text.isEmpty())
        return QStringLiteral("%1 needs a text").arg(options.command);
    if (!takesText(options.command) && !words.isEmpty())
        return QStringLiteral("%1 takes no text").arg(options.command);
    if (options.command == u"translate" && (options.from.isEmpty() || options.to.isEmpty()))
        return QStringLiteral("translate needs --from and --to");
    if (options.command == u"translate") {
        for (const QString &language : {options.from, options.to})
            if (!Orthova::TranslationLanguage::fromRawValue(language))
                return QStringLiteral("%1 is no translation language (languages as \"German\")").arg(language);
    }
    if (options.command == u"tracker" && !trackerSubcommands.contains(options.text))
        return QStringLiteral("tracker takes one of: %1").arg(trackerSubcommands.join(QStringLiteral(", ")));
    if (options.command == u"account" && !accountSubcommands.contains(options.text))
        return QStringLiteral("account takes one of: %1").arg(accountSubcommands.join(QStringLiteral(", ")));
    if (options.command == u"update" && !updateSubcommands.contains(options.text))
        return QStringLiteral("update takes one of: %1").arg(updateSubcommands.join(QStringLiteral(", ")));
    if (options.command == u"account" && options.text == u"set" && (!options.idToken || !options.userId))
        return QStringLiteral("account set needs --user, --id and --token");
    if (options.command == u"ai-tool" && options.language.isEmpty())
        return QStringLiteral("ai-tool needs --language");
    if (options.command == u"paraphrase" && options.variant.isEmpty())
        return QStringLiteral("paraphrase needs --variant");
    if (options.command == u"quota" && !options.idToken)
        return QStringLiteral("quota needs --token");
    return options;
}
