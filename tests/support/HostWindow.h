#pragma once

#include <QPoint>
#include <QProcess>
#include <QString>

namespace TestSupport {

// Another application's text field for tests under X11: this test program re-run as a child
// ("--child host-window") that shows a window holding one QLineEdit and reports its window id
// and every change of its text. Stopped with the object.
class HostWindow {
public:
    HostWindow() = default;
    ~HostWindow();
    HostWindow(const HostWindow &) = delete;
    HostWindow &operator=(const HostWindow &) = delete;

    // Starts the host on the display of this process's environment (DISPLAY) and waits until its
    // window is shown; false when it was not within the time.
    bool start(int timeoutMs = 10000);

    // Where the host's window asks to stand. The window manager may put it elsewhere first and
    // grant the place only after the window is shown and active.
    static constexpr QPoint askedPlace{200, 200};

    // The X11 id of the host's top-level window; 0 before start.
    unsigned long windowId() const { return m_windowId; }
    // Waits until the host has seen its window become active: the manager has acted on the
    // host's own activation request, so a later request of ours is not undone by it.
    bool waitUntilActive(int timeoutMs = 10000);
    // The text as last reported; waits for reports up to timeoutMs for `expected`.
    QString text() const { return m_text; }
    bool waitForText(const QString &expected, int timeoutMs = 10000);

private:
    // Reads the reports the host has written so far.
    void readReports();

    QProcess m_process;
    QByteArray m_pending;
    unsigned long m_windowId = 0;
    bool m_active = false;
    QString m_text;
};

}  // namespace TestSupport
