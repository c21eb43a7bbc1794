#pragma once

// What a test under Xvfb asks of the X server and the window manager through their command-line tools.

#include "support/WaitFor.h"

#include <QProcess>
#include <QString>
#include <QStringList>
#include <QWidget>
#include <QWindow>

namespace X11Probes {

// Runs the program and answers its standard output.
inline QString run(const QString &program, const QStringList &arguments) {
    QProcess process;
    process.start(program, arguments);
    process.waitForFinished(10000);
    return QString::fromLocal8Bit(process.readAllStandardOutput());
}

// The window manager's active window, as its root window property says.
inline unsigned long activeWindow() {
    const QString line = run(QStringLiteral("xprop"), {QStringLiteral("-root"), QStringLiteral("_NET_ACTIVE_WINDOW")});
    return line.section(u'#', 1).trimmed().section(u',', 0, 0).toULong(nullptr, 16);
}

// Shows the window and waits until it is on the screen.
inline bool shown(QWidget &window) {
    window.show();
    return TestSupport::waitFor([&] { return window.isVisible() && window.windowHandle()->isExposed(); });
}

}  // namespace X11Probes
