#pragma once

#include "Platform/Accessibility/WindowOriginSource.h"

#include <QDBusConnection>
#include <QMetaType>
#include <QObject>
#include <QPoint>
#include <QRect>
#include <QString>

#include <sys/types.h>

#include <chrono>
#include <optional>
#include <vector>

class QDBusArgument;
class QDBusMessage;
class QDBusServiceWatcher;

namespace Platform {

// The windows of a GNOME Shell session as the program's Shell extension tells them (pid,
// frame, shadowed buffer and client area, which window has the focus), and when they move,
// change size or take the focus. Only answers and signals from the extension's own bus name
// count, and only while GNOME Shell's connection holds it. Main thread.
class ShellExtensionWindows final : public QObject, public WindowOriginSource {
    Q_OBJECT
public:
    struct Window {
        quint64 id = 0;
        pid_t pid = 0;
        QString title;
        bool focused = false;
        bool clientDecorated = false;
        QRect frame;
        QRect buffer;
        QRect client;

        bool operator==(const Window &) const = default;
    };

    explicit ShellExtensionWindows(QDBusConnection bus = QDBusConnection::sessionBus());
    ~ShellExtensionWindows() override;

    std::optional<ToplevelGeometry> toplevelGeometry(pid_t pid, const QString &title) override;

    // How long a call waits for the extension's answer: the program's checks block on it.
    static constexpr std::chrono::milliseconds answerWait{1000};

    // The windows, topmost first: those last told while nothing changed since, else asked anew,
    // waiting up to wait for the answer. Nothing while the extension does not answer or refuses
    // the program.
    std::optional<std::vector<Window>> windows(std::chrono::milliseconds wait = answerWait);
    // Where the pointer is, in global logical pixels.
    std::optional<QPoint> pointer();
    // The window with the focus as the shell has it now, whatever was told before; nothing when
    // the extension does not answer, 0 for none.
    std::optional<quint64> focusedWindowNow();
    // The clipboard's text, which the shell holds for every client; nothing when the extension
    // does not answer. Never log it.
    std::optional<QString> clipboard();
    // Puts the text on the clipboard; whether the extension took it.
    bool setClipboard(const QString &text);
    // Why the extension last failed to answer; empty after an answer.
    QString lastFailure() const { return m_lastFailure; }

Q_SIGNALS:
    // A window moved ("position"), changed size ("size"), began or ended a grab ("grab-begin",
    // "grab-end"), appeared ("created"), changed its title ("title") or went ("closed").
    void windowChanged(quint64 window, const QString &change);
    // Another window has the focus (0 and 0 for none).
    void focusChanged(quint64 window, uint pid);
    // A window of the process, titled so, moved ("AXWindowMoved") or changed size
    // ("AXWindowResized"): its place as the service tells it now.
    void noticed(int pid, const QString &title, const QString &notification);

private Q_SLOTS:
    void onWindowChanged(quint64 window, const QString &change, const QDBusMessage &message);
    void onFocusChanged(quint64 window, uint pid, const QDBusMessage &message);

private:
    // The answer to a call of the extension's, when it came from the extension's bus name.
    std::optional<QDBusMessage> call(const char *method, const QVariantList &arguments = {},
                                     std::chrono::milliseconds wait = answerWait);
    // The owner when it is GNOME Shell's own connection, else nothing: another process may have
    // taken the name first.
    QString shellsOwn(const QString &owner);
    bool fromTheExtension(const QDBusMessage &message) const;
    bool answeredByTheExtension(const QDBusMessage &reply) const;
    void failed(const QString &why);

    QDBusConnection m_bus;
    QDBusServiceWatcher *m_watcher;
    QString m_owner;
    // Who holds the name when it is not GNOME Shell.
    QString m_impostor;
    std::optional<std::vector<Window>> m_windows;
    QString m_lastFailure;
};

// A window as the service sends it: (tusbb(iiii)(iiii)(iiii)).
QDBusArgument &operator<<(QDBusArgument &argument, const ShellExtensionWindows::Window &window);
const QDBusArgument &operator>>(const QDBusArgument &argument, ShellExtensionWindows::Window &window);

}  // namespace Platform

Q_DECLARE_METATYPE(Platform::ShellExtensionWindows::Window)
