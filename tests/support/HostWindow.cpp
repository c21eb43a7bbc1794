#include "support/HostWindow.h"

#include "support/ChildProcess.h"
#include "support/WaitFor.h"

#include <QApplication>
#include <QCoreApplication>
#include <QLineEdit>
#include <QRect>
#include <QSize>
#include <QUrl>
#include <QWindow>

#include <cstdio>

namespace TestSupport {

namespace {

void report(const QByteArray &line) {
    std::fputs((line + '\n').constData(), stdout);
    std::fflush(stdout);
}

// The host: one line edit in a window, shown and activated, reporting as it goes.
const bool registered = registerChildMode(
    QStringLiteral("host-window"),
    [](const QStringList &) {
        QLineEdit field;
        field.setWindowTitle(QStringLiteral("Host"));
        field.setGeometry(QRect(HostWindow::askedPlace, QSize(360, 40)));
        QObject::connect(&field, &QLineEdit::textChanged,
                         [](const QString &text) { report("text " + QUrl::toPercentEncoding(text)); });
        field.show();
        field.activateWindow();
        report("window " + QByteArray::number(qulonglong(field.winId())));
        // Qt sends its own activation request once the window is mapped, before the focus
        // reaches it: after this report no request of the host's is still on its way.
        QObject::connect(field.windowHandle(), &QWindow::activeChanged, [&field] {
            if (field.windowHandle()->isActive())
                report("active");
        });
        return QApplication::exec();
    },
    ChildApplication::widgets);

}  // namespace

HostWindow::~HostWindow() { stopProcess(m_process); }

bool HostWindow::start(int timeoutMs) {
    m_process.setProcessChannelMode(QProcess::ForwardedErrorChannel);
    m_process.start(QCoreApplication::applicationFilePath(),
                    {QStringLiteral("--child"), QStringLiteral("host-window")});
    return waitFor(
        [this] {
            readReports();
            return m_windowId != 0;
        },
        timeoutMs);
}

bool HostWindow::waitUntilActive(int timeoutMs) {
    return waitFor(
        [this] {
            readReports();
            return m_active;
        },
        timeoutMs);
}

bool HostWindow::waitForText(const QString &expected, int timeoutMs) {
    return waitFor(
        [&] {
            readReports();
            return m_text == expected;
        },
        timeoutMs);
}

void HostWindow::readReports() {
    m_pending += m_process.readAllStandardOutput();
    qsizetype end;
    while ((end = m_pending.indexOf('\n')) >= 0) {
        const QByteArray line = m_pending.left(end);
        m_pending.remove(0, end + 1);
        if (line.startsWith("window "))
            m_windowId = line.mid(7).toULong();
        else if (line == "active")
            m_active = true;
        else if (line.startsWith("text "))
            m_text = QUrl::fromPercentEncoding(line.mid(5));
    }
}

}  // namespace TestSupport
