// text-host: a Qt Widgets program with accessibility on, for tests and by-hand sessions on a
// real desktop; the same sources build it against Qt 6 (text-host) and Qt 5 (text-host-qt5). It
// reads one JSON command per line on standard input and answers each with one JSON line on
// standard output; the first line it writes is {"ready": true, "pid": ..., "winId": ...}.
// --second-window also shows a window "Notes" holding the line "Other"; --as NAME gives it that
// program class (WM_CLASS), so that the desktop takes it for that application ("--as gedit");
// --wayland runs it as a native Wayland application (positions are then relative to its window,
// and it cannot move).
// --flat-extents makes the editor answer its text's boxes as KDE's editor component does
// (FlatExtentsAccessible.h); --no-editable-text makes it refuse accessibility's writes;
// --ignore-caret-moves answers caret and selection writes without moving its caret.
// --slow-replies MS answers every accessibility call MS milliseconds late (SlowRepliesApplication.h).
#include "FlatExtentsAccessible.h"
#include "HostCommands.h"
#include "SlowRepliesApplication.h"
#include "TextHostWindow.h"

#include <QApplication>
#include <QJsonDocument>
#include <QLineEdit>
#include <QSocketNotifier>
#include <QTextEdit>
#include <QWindow>

#include <unistd.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <memory>

namespace {
void reply(const QJsonObject &line) {
    std::fputs((QJsonDocument(line).toJson(QJsonDocument::Compact) + '\n').constData(), stdout);
    std::fflush(stdout);
}
}  // namespace

int main(int argc, char **argv) {
    // The bridge starts without waiting for a screen reader to switch accessibility on.
    qputenv("QT_LINUX_ACCESSIBILITY_ALWAYS_ON", "1");
    int replyDelayMs = 0;
    for (int index = 1; index < argc; ++index) {
        if (std::strcmp(argv[index], "--wayland") == 0)
            qputenv("QT_QPA_PLATFORM", "wayland");
        if (std::strcmp(argv[index], "--slow-replies") == 0 && index + 1 < argc)
            replyDelayMs = std::max(0, std::atoi(argv[index + 1]));
    }
    SlowRepliesApplication application(argc, argv, replyDelayMs);
    QApplication::setApplicationName(QStringLiteral(TEXT_HOST_NAME));
    const QStringList arguments = QApplication::arguments();
    if (const qsizetype as = arguments.indexOf(QStringLiteral("--as")); as >= 0 && as + 1 < arguments.size()) {
        QApplication::setApplicationName(arguments[as + 1]);
    }

    TextHostWindow window;
    if (arguments.contains(QStringLiteral("--flat-extents")))
        answerFlatExtents(*qobject_cast<QTextEdit *>(window.field(QStringLiteral("Editor"))), 42);
    else if (arguments.contains(QStringLiteral("--no-editable-text")))
        refuseEditableText(*qobject_cast<QTextEdit *>(window.field(QStringLiteral("Editor"))));
    if (arguments.contains(QStringLiteral("--ignore-caret-moves")))
        ignoreCaretWrites(*qobject_cast<QTextEdit *>(window.field(QStringLiteral("Editor"))));
    window.show();
    std::unique_ptr<QWidget> notes;
    QLineEdit *other = nullptr;
    if (arguments.contains(QStringLiteral("--second-window"))) {
        notes = std::make_unique<QWidget>();
        notes->setWindowTitle(QStringLiteral("Notes"));
        other = new QLineEdit(notes.get());
        other->setObjectName(QStringLiteral("Other"));
        other->setAccessibleName(QStringLiteral("Other"));
        notes->setGeometry(700, 100, 300, 60);
        other->resize(280, 30);
        notes->show();
    }
    window.activateWindow();
    // Ready once the window manager has placed the windows: it maps a window once placed, and
    // until then what the host and its accessibility bridge say of places on the screen moves.
    const auto placed = [&] {
        return window.windowHandle()->isExposed() && (!notes || notes->windowHandle()->isExposed());
    };
    while (!placed())
        QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents);
    HostCommands commands(window, other);

    QByteArray pending;
    QSocketNotifier input(STDIN_FILENO, QSocketNotifier::Read);
    QObject::connect(&input, &QSocketNotifier::activated, &application, [&] {
        char buffer[4096];
        const ssize_t count = ::read(STDIN_FILENO, buffer, sizeof buffer);
        if (count <= 0) {  // our parent is gone
            input.setEnabled(false);
            QApplication::quit();
            return;
        }
        pending.append(buffer, int(count));
        int end;
        while ((end = int(pending.indexOf('\n'))) >= 0) {
            const QByteArray line = pending.left(end);
            pending.remove(0, end + 1);
            if (!line.trimmed().isEmpty())
                reply(commands.answer(line));
        }
    });
    reply({{QStringLiteral("ready"), true},
           {QStringLiteral("pid"), QApplication::applicationPid()},
           {QStringLiteral("winId"), qint64(window.winId())}});
    return QApplication::exec();
}
