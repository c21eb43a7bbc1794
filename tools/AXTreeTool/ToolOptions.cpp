#include "ToolOptions.h"

#include <QCommandLineParser>

namespace {
// The desktops the tool can talk to.
const QStringList desktopBackends{QStringLiteral("sim"), QStringLiteral("x11")};
}  // namespace

std::variant<ToolOptions, ToolHelp, QString> parseToolOptions(const QStringList &arguments) {
    QCommandLineParser parser;
    parser.setApplicationDescription(
        QStringLiteral("Prints the accessibility tree of an application, one attribute "
                       "of an element in it, or the parsed text of the focused element."));
    parser.addHelpOption();
    const QCommandLineOption backend(QStringLiteral("backend"),
                                     QStringLiteral("Talk to the desktop through <name>: %1 (default: sim).")
                                         .arg(desktopBackends.join(QStringLiteral(", "))),
                                     QStringLiteral("name"), QStringLiteral("sim"));
    const QCommandLineOption simulated(QStringLiteral("sim"), QStringLiteral("Use the simulated desktop of <fixture>."),
                                       QStringLiteral("fixture"));
    const QCommandLineOption pid(QStringLiteral("pid"),
                                 QStringLiteral("Inspect the application of <pid> (default: the frontmost)."),
                                 QStringLiteral("pid"));
    const QCommandLineOption path(QStringLiteral("path"),
                                  QStringLiteral("Go down to the element at child indexes <i/j/...> first."),
                                  QStringLiteral("indexes"));
    const QCommandLineOption tree(QStringLiteral("tree"), QStringLiteral("Print the element's tree (the default)."));
    const QCommandLineOption attribute(QStringLiteral("attribute"),
                                       QStringLiteral("Print the element's <name> attribute."), QStringLiteral("name"));
    const QCommandLineOption parse(
        QStringLiteral("parse"),
        QStringLiteral("Print the parsed tree of the frontmost application's focused element."));
    const QCommandLineOption app(
        QStringLiteral("app"),
        QStringLiteral("Parse as the application <bundle id> would be (default: the frontmost)."),
        QStringLiteral("bundle id"));
    const QCommandLineOption monitor(
        QStringLiteral("monitor"),
        QStringLiteral("Follow the focused element as the program does and print one line per published focus, "
                       "per text change, per edit and per paste found (its range and source, never its text; a "
                       "simulated desktop plays its fixture's script, then ends)."));
    const QCommandLineOption launch(QStringLiteral("launch"),
                                    QStringLiteral("Start <program> first and end when it ends (x11)."),
                                    QStringLiteral("program"));
    parser.addOptions({backend, simulated, pid, path, tree, attribute, parse, app, monitor, launch});
    if (!parser.parse(arguments))
        return parser.errorText();
    if (parser.isSet(QStringLiteral("help")))
        return ToolHelp{parser.helpText()};
    if (!parser.positionalArguments().isEmpty())
        return QStringLiteral("unexpected argument: ") + parser.positionalArguments().first();

    ToolOptions options;
    const QString chosenBackend = parser.value(backend);
    options.backend = chosenBackend;
    if (parser.isSet(launch)) {
        if (chosenBackend != QStringLiteral("x11"))
            return QStringLiteral("--launch starts a real program (--backend x11)");
        options.launch = parser.value(launch);
    }
    if (parser.isSet(simulated)) {
        if (chosenBackend != QStringLiteral("sim"))
            return QStringLiteral("--sim needs the simulated desktop (--backend sim)");
        options.fixturePath = parser.value(simulated);
    }
    if (parser.isSet(pid)) {
        bool valid = false;
        options.pid = pid_t(parser.value(pid).toInt(&valid));
        if (!valid)
            return QStringLiteral("--pid takes a number");
    }
    if (parser.isSet(path)) {
        for (const QString &step : parser.value(path).split(QLatin1Char('/'), Qt::SkipEmptyParts)) {
            bool valid = false;
            const int index = step.toInt(&valid);
            if (!valid || index < 0)
                return QStringLiteral("--path takes child indexes like 0/2/1");
            options.childPath.push_back(index);
        }
    }
    if (parser.isSet(tree) && parser.isSet(attribute))
        return QStringLiteral("choose --tree or --attribute");
    if (parser.isSet(attribute))
        options.attribute = parser.value(attribute);
    options.parse = parser.isSet(parse);
    if (options.parse && (parser.isSet(tree) || parser.isSet(attribute) || parser.isSet(path) || parser.isSet(pid)))
        return QStringLiteral(
            "--parse reads the frontmost application's focused element; leave out --tree, "
            "--attribute, --path and --pid");
    if (parser.isSet(app)) {
        if (!options.parse)
            return QStringLiteral("--app goes with --parse");
        options.app = parser.value(app);
    }
    options.monitor = parser.isSet(monitor);
    if (options.monitor &&
        (options.parse || parser.isSet(tree) || parser.isSet(attribute) || parser.isSet(path) || parser.isSet(pid)))
        return QStringLiteral("--monitor follows the focus; leave out --parse, --tree, --attribute, --path and --pid");
    if (!desktopBackends.contains(chosenBackend))
        return QStringLiteral("unknown desktop backend \"%1\" (available: %2)")
            .arg(chosenBackend, desktopBackends.join(QStringLiteral(", ")));
    return options;
}
