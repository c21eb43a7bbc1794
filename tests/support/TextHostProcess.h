#pragma once

#include <QProcess>
#include <QString>
#include <QStringList>

#include <nlohmann/json.hpp>

#include <sys/types.h>

#include <ostream>
#include <string>
#include <vector>

namespace TestSupport {

// The text host of each toolkit (build/tools/text-host, text-host-qt5, text-host-gtk3,
// text-host-gtk4): the same commands, the same answers.
enum class TextHostKind {
    qt6,
    qt5,
    gtk3,
    gtk4
};
inline const std::vector<TextHostKind> allTextHostKinds{TextHostKind::qt6, TextHostKind::qt5, TextHostKind::gtk3,
                                                        TextHostKind::gtk4};
// "Qt6", "Qt5", "Gtk3", "Gtk4": for the names of parameterised cases.
std::string textHostKindName(TextHostKind kind);
inline void PrintTo(TextHostKind kind, std::ostream *out) { *out << textHostKindName(kind); }

// A text host run as another application of the session: commands go in as JSON lines, each
// answered by one JSON line. Stopped with the object.
class TextHostProcess {
public:
    explicit TextHostProcess(TextHostKind kind = TextHostKind::qt6) : m_kind(kind) {}
    ~TextHostProcess();
    TextHostProcess(const TextHostProcess &) = delete;
    TextHostProcess &operator=(const TextHostProcess &) = delete;

    // Starts the host in this process's environment and waits for its ready line.
    bool start(const QStringList &arguments = {}, int timeoutMs = 15000);
    // The same, with these variables changed (QT_QPA_PLATFORM=wayland for a native Wayland host).
    bool start(const QProcessEnvironment &changes, const QStringList &arguments = {}, int timeoutMs = 15000);
    // Sends one command and waits for its answer: the reply, or {"error": ...} when none came.
    nlohmann::json send(const nlohmann::json &command, int timeoutMs = 15000);
    // The same, with this process's events served while it waits: for when the host may ask
    // this process for something first, as a paste asks the clipboard's owner for its text.
    nlohmann::json sendServing(const nlohmann::json &command, int timeoutMs = 15000);
    // Sends a command without waiting for the answer (the host may hang or quit on it).
    void post(const nlohmann::json &command);
    // Waits for the host to end.
    bool waitForExit(int timeoutMs = 10000);

    pid_t pid() const { return m_pid; }
    unsigned long windowId() const { return m_windowId; }
    TextHostKind kind() const { return m_kind; }

    static QString program(TextHostKind kind = TextHostKind::qt6);

private:
    std::optional<nlohmann::json> nextLine(int timeoutMs);
    // The answer for a command none came for: how the host ended, when it did.
    nlohmann::json noAnswer() const;

    TextHostKind m_kind;
    QProcess m_process;
    QByteArray m_pending;
    pid_t m_pid = 0;
    unsigned long m_windowId = 0;
    int m_unanswered = 0;  // posted commands whose answers are still to be skipped
};

}  // namespace TestSupport
