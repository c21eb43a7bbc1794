// local-backend [--port N] [--data-dir D] [--config F] [--secret-on-stdin]: the back ends on
// 127.0.0.1 until SIGINT or SIGTERM.
#include "LocalBackend/Grammar/GrammarEngine.h"
#include "LocalBackend/Grammar/ScriptEngineOptions.h"
#include "LocalBackend/LocalBackendAssets.h"
#include "LocalBackend/LocalBackendConfiguration.h"
#include "LocalBackend/LocalBackendServer.h"

#include <QCommandLineParser>
#include <QCoreApplication>
#include <QFile>

#include <malloc.h>

#include <csignal>
#include <cstdio>
#include <cstdlib>

using namespace LocalBackend;

int main(int argc, char *argv[]) {
    // Before any thread starts: each thread that allocates would otherwise get an arena of its
    // own (the server's pool, JavaScriptCore's), each keeping what was freed in it (about
    // 1.5 MiB after a hundred checks). One serves the program's requests, which mostly wait on
    // each other's lints anyway.
    mallopt(M_ARENA_MAX, 1);
    // Blocked before the server thread starts, so only sigwait below sees them.
    sigset_t stopSignals;
    sigemptyset(&stopSignals);
    sigaddset(&stopSignals, SIGINT);
    sigaddset(&stopSignals, SIGTERM);
    pthread_sigmask(SIG_BLOCK, &stopSignals, nullptr);

    QCoreApplication application(argc, argv);
    setScriptEngineOptionsForGrammar();
    QCommandLineParser parser;
    parser.setApplicationDescription(QStringLiteral("The back ends of Orthova on 127.0.0.1."));
    parser.addHelpOption();
    const QCommandLineOption portOption(QStringLiteral("port"), QStringLiteral("Port (0: any free one)."),
                                        QStringLiteral("N"), QStringLiteral("8081"));
    const QCommandLineOption dataOption(QStringLiteral("data-dir"), QStringLiteral("Folder for the server's files."),
                                        QStringLiteral("D"), LocalBackendConfiguration::defaultDataFolder());
    const QCommandLineOption configOption(QStringLiteral("config"), QStringLiteral("JSON configuration file."),
                                          QStringLiteral("F"), LocalBackendConfiguration::defaultConfigurationFile());
    const QCommandLineOption secretOption(
        QStringLiteral("secret-on-stdin"),
        QStringLiteral("Serve only requests that carry the secret on the first line of standard input."));
    parser.addOptions({portOption, dataOption, configOption, secretOption});
    parser.process(application);

    bool portIsNumber = false;
    const int port = parser.value(portOption).toInt(&portIsNumber);
    if (!portIsNumber || port < 0 || port > 65535) {
        std::fprintf(stderr, "local-backend: --port takes a number from 0 to 65535\n");
        return 2;
    }
    // Through a pipe from the program that starts it: a command line or an environment can be
    // read by other users.
    QByteArray secret;
    if (parser.isSet(secretOption)) {
        QFile input;
        if (input.open(stdin, QIODevice::ReadOnly))
            secret = input.readLine(1024).trimmed();
        if (secret.isEmpty()) {
            std::fprintf(stderr, "local-backend: --secret-on-stdin found no secret on standard input\n");
            return 2;
        }
    }
    if (const QStringList missing = LocalBackendAssets::missingFromBundle(); !missing.isEmpty()) {
        std::fprintf(stderr, "local-backend: its bundle lacks %s\n", qPrintable(missing.join(QStringLiteral(", "))));
        return 1;
    }
    auto configuration = LocalBackendConfiguration::load(parser.value(configOption));
    if (!configuration) {
        std::fprintf(stderr, "local-backend: %s\n", qPrintable(configuration.error().description()));
        return 1;
    }

    // Listening at once, the program's start waits for nothing: checks answer without grammar
    // until Harper has loaded (about 1.5 s), and the second line tells the program to check again.
    LocalBackendServer server({port, parser.value(dataOption), std::move(*configuration), std::move(secret)});
    if (const auto started = server.start(); !started) {
        std::fprintf(stderr, "local-backend: %s\n", qPrintable(started.error().description()));
        return 1;
    }
    std::printf("LocalBackend listening on %s\n", qPrintable(server.baseURL().toString()));
    std::fflush(stdout);
    server.warmUp([](GrammarState grammar) {
        std::printf("LocalBackend warmed up, grammar %s\n", grammarStateName(grammar));
        std::fflush(stdout);
    });

    int received = 0;
    sigwait(&stopSignals, &received);
    server.stop();
    // Harper may still be loading on the JavaScript thread, which the application object
    // would wait for at exit (seconds). Every answer has been sent and nothing is left to
    // write, so the program leaves at once.
    std::fflush(nullptr);
    std::_Exit(0);
}
