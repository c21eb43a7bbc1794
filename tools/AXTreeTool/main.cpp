// ax-inspect: the accessibility tree of an application as the library sees it.
#include "ToolOptions.h"

#include "AccessibilityExtensions/AXErrorNames.h"
#include "AccessibilityExtensions/AXUIElementTree.h"
#include "ContentParser/AXContentParser.h"
#include "ContentParser/ParserKind.h"
#include "Orthova_for_Desktop/AXMonitoring/DesktopAXMonitor.h"
#include "Orthova_for_Desktop/PasteDetection/DesktopClipboardObserver.h"
#include "Orthova_for_Desktop/PasteDetection/DesktopCopyPasteActionMonitor.h"
#include "Orthova_for_Desktop/PasteDetection/DesktopFocusedTextObserver.h"
#include "Orthova_for_Desktop/Texts/StringTable.h"
#include "Platform/Accessibility/AXBackend.h"
#include "Platform/Accessibility/DesktopBackends.h"
#include "Platform/Accessibility/Simulated/InstallSimulatedDesktop.h"
#include "Platform/Tasks/TaskClock.h"
#include "Platform/Workspace/Workspace.h"

#include <QCoreApplication>
#include <QGuiApplication>
#include <QLocale>
#include <QProcess>
#include <QTextStream>

using namespace Platform;

using AccessibilityExtensions::children;
using AccessibilityExtensions::treeDescription;
using AccessibilityExtensions::valueAsString;

namespace {
int fail(const QString &message) {
    QTextStream(stderr) << "ax-inspect: " << message << '\n';
    return 1;
}

// The debug description of the focused element's parsed tree, with the parser the
// application (or the one asked for) would get.
int printParsedTree(const std::optional<QString> &askedApp) {
    const auto frontmost = Workspace::shared()->frontmostApplication();
    if (!frontmost)
        return fail(QStringLiteral("no application is in front"));
    const std::optional<AXUIElement> focused = AccessibilityExtensions::focusedElement();
    if (!focused)
        return fail(QStringLiteral("the frontmost application has no focused element"));
    const QString app = askedApp.value_or(frontmost->bundleIdentifier().value_or(QString()));
    const QString wordPageField =
        Orthova::StringTable::forLanguages(QLocale::system().uiLanguages(), QStringLiteral(":/texts/Parsing"))
            .localizedString(QStringLiteral("wordPageField"));
    const std::unique_ptr<ContentParser::AXContentParser> parser = ContentParser::makeParser(
        ContentParser::parserKind(app), ContentParser::defaultTextPartSeparators(), wordPageField);
    QTextStream(stdout) << parser->parse(*focused, app).description();
    return 0;
}

// Follows the focus as the program does, printing each published focus and text change, and
// each edit and paste the paste detection finds (never the text), until the desktop's session
// ends. The simulated desktop has no clipboard to watch.
int monitorFocus(bool realDesktop) {
    auto monitor = std::make_shared<Orthova::DesktopAXMonitor>(Orthova::DesktopAXMonitor::Neighbours::installed());
    QObject printer;
    bool current = true;  // the value the subscription starts with is not a publication
    monitor->focus.subscribe(&printer, [&current](const std::optional<Orthova::AXMonitor::Focus> &focus) {
        if (!std::exchange(current, false))
            QTextStream(stdout) << "focus " << (focus ? focus->description() : QStringLiteral("nil")) << Qt::endl;
    });
    QObject::connect(monitor.get(), &Orthova::AXMonitor::textChanged, &printer,
                     [] { QTextStream(stdout) << "textChanged" << Qt::endl; });

    const std::shared_ptr<Orthova::ClipboardObserver> clipboard =
        realDesktop ? std::make_shared<PasteDetection::DesktopClipboardObserver>()
                    : Orthova::ClipboardObserver::makeStandIn();
    const auto focusedText = std::make_shared<PasteDetection::DesktopFocusedTextObserver>();
    focusedText->focusProvider =
        [monitor](QObject *context, std::function<void(const std::optional<Orthova::FocusedTextFocus> &)> receive) {
            return monitor->focus.subscribe(context, [receive = std::move(receive)](const auto &focus) {
                receive(Orthova::FocusedTextFocus::from(focus));
            });
        };
    focusedText->textChangedProvider = [monitor](QObject *context, std::function<void()> receive) {
        return QObject::connect(monitor.get(), &Orthova::AXMonitor::textChanged, context, std::move(receive));
    };
    PasteDetection::DesktopCopyPasteActionMonitor pastes(clipboard, focusedText);
    QObject::connect(&pastes, &Orthova::CopyPasteActionMonitor::textEdited, &printer,
                     [](int number) { QTextStream(stdout) << "textEdited " << number << Qt::endl; });
    QObject::connect(
        &pastes, &Orthova::CopyPasteActionMonitor::detectedPaste, &printer, [](const Orthova::DetectedPaste &paste) {
            QTextStream(stdout) << "detectedPaste " << paste.editSequence << " range " << paste.range.description()
                                << " source " << paste.source.description() << Qt::endl;
        });
    pastes.start();
    monitor->start();
    return QCoreApplication::exec();
}
}  // namespace

int main(int argc, char **argv) {
    QStringList arguments;
    for (int index = 0; index < argc; ++index)
        arguments.append(QString::fromLocal8Bit(argv[index]));
    const auto parsed = parseToolOptions(arguments);
    // The real desktop reads screens and runs Qt's GLib event loop; the simulated one needs neither.
    const bool real = std::holds_alternative<ToolOptions>(parsed) && std::get<ToolOptions>(parsed).backend != u"sim";
    std::unique_ptr<QCoreApplication> app =
        real ? std::make_unique<QGuiApplication>(argc, argv) : std::make_unique<QCoreApplication>(argc, argv);
    if (const QString *problem = std::get_if<QString>(&parsed))
        return fail(*problem);
    if (const ToolHelp *help = std::get_if<ToolHelp>(&parsed)) {
        QTextStream(stdout) << help->text;
        return 0;
    }
    const ToolOptions &options = std::get<ToolOptions>(parsed);
    // A monitored session ends a second after the desktop's script, once the monitor has settled.
    std::function<void()> sessionEnded;
    if (options.monitor)
        sessionEnded = [] { TaskClock::shared()->schedule(std::chrono::seconds(1), qApp, [] { qApp->quit(); }); };
    if (options.backend == u"sim") {
        if (const Result<void> installed = installSimulatedDesktop(options.fixturePath, sessionEnded); !installed)
            return fail(installed.error().description());
    } else if (const Result<void> installed =
                   installDesktopBackends(options.backend, QString(), chooseDesktop(currentDesktopFacts()));
               !installed) {
        return fail(installed.error().description());
    }
    // A launched host runs beside the tool, which ends with it.
    QProcess host;
    if (options.launch) {
        host.setProcessChannelMode(QProcess::ForwardedErrorChannel);
        host.setStandardOutputFile(QProcess::nullDevice());
        QObject::connect(&host, &QProcess::finished, qApp, [] { qApp->quit(); });
        host.start(*options.launch, {});
        if (!host.waitForStarted(5000))
            return fail(QStringLiteral("cannot start ") + *options.launch);
    }

    if (options.monitor)
        return monitorFocus(real);
    if (options.parse)
        return printParsedTree(options.app);

    std::optional<pid_t> pid = options.pid;
    if (!pid) {
        const auto frontmost = Workspace::shared()->frontmostApplication();
        if (!frontmost)
            return fail(QStringLiteral("no application is in front; give --pid"));
        pid = frontmost->processIdentifier();
    }
    AXUIElement element = AXBackend::shared()->createApplication(*pid);
    QStringList walked;
    for (const int index : options.childPath) {
        const std::vector<AXUIElement> below = children(element);
        walked.append(QString::number(index));
        if (index >= int(below.size()))
            return fail(QStringLiteral("no element at path %1").arg(walked.join(QLatin1Char('/'))));
        element = below[std::size_t(index)];
    }

    QTextStream out(stdout);
    if (!options.attribute) {
        out << treeDescription(element);
        return 0;
    }
    const AXResult<AXAttributeValue> answer = AXBackend::shared()->copyAttributeValue(element, *options.attribute);
    if (answer.error != AXError::success)
        return fail(*options.attribute + QStringLiteral(": ") + valueAsString(answer.error));
    out << answer.value.description() << '\n';
    return 0;
}
