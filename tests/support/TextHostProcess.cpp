#include "support/TextHostProcess.h"

#include "support/ChildProcess.h"
#include "support/TimeBudget.h"
#include "support/WaitFor.h"

#include <QDeadlineTimer>

namespace TestSupport {

TextHostProcess::~TextHostProcess() { stopProcess(m_process); }

std::string textHostKindName(TextHostKind kind) {
    switch (kind) {
    case TextHostKind::qt6:
        return "Qt6";
    case TextHostKind::qt5:
        return "Qt5";
    case TextHostKind::gtk3:
        return "Gtk3";
    case TextHostKind::gtk4:
        return "Gtk4";
    }
    return "Unknown";
}

QString TextHostProcess::program(TextHostKind kind) {
    const QString qt6 = QStringLiteral(ORTHOVA_TOOLS_DIR "/text-host");
    if (kind == TextHostKind::qt6)
        return qt6;
    return qt6 + u'-' + QString::fromStdString(textHostKindName(kind)).toLower();
}

bool TextHostProcess::start(const QProcessEnvironment &changes, const QStringList &arguments, int timeoutMs) {
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    for (const QString &name : changes.keys())
        environment.insert(name, changes.value(name));
    m_process.setProcessEnvironment(environment);
    return start(arguments, timeoutMs);
}

bool TextHostProcess::start(const QStringList &arguments, int timeoutMs) {
    m_process.setProcessChannelMode(QProcess::ForwardedErrorChannel);
    m_process.start(program(m_kind), arguments);
    const std::optional<nlohmann::json> ready = nextLine(timeBudget(timeoutMs));
    if (!ready || !ready->value("ready", false))
        return false;
    m_pid = pid_t(ready->value("pid", 0));
    m_windowId = ready->value("winId", 0ul);
    return true;
}

nlohmann::json TextHostProcess::send(const nlohmann::json &command, int timeoutMs) {
    post(command);
    const QDeadlineTimer deadline(timeBudget(timeoutMs));
    while (true) {
        const std::optional<nlohmann::json> line = nextLine(int(deadline.remainingTime()));
        if (!line)
            return noAnswer();
        if (--m_unanswered == 0)
            return *line;
    }
}

nlohmann::json TextHostProcess::sendServing(const nlohmann::json &command, int timeoutMs) {
    post(command);
    std::optional<nlohmann::json> answer;
    waitFor(
        [&] {
            m_pending += m_process.readAllStandardOutput();
            while (!answer && m_pending.contains('\n')) {
                const qsizetype end = m_pending.indexOf('\n');
                const QByteArray line = m_pending.left(end);
                m_pending.remove(0, end + 1);
                if (--m_unanswered == 0)
                    answer = nlohmann::json::parse(line.toStdString(), nullptr, false);
            }
            return answer.has_value() || m_process.state() == QProcess::NotRunning;
        },
        timeoutMs);
    return answer.value_or(noAnswer());
}

nlohmann::json TextHostProcess::noAnswer() const {
    if (m_process.state() != QProcess::NotRunning)
        return {{"error", "no answer"}};
    const QString how =
        m_process.exitStatus() == QProcess::CrashExit ? QStringLiteral("crashed") : QStringLiteral("exited");
    return {{"error",
             QStringLiteral("the host ended (%1, exit code %2)").arg(how).arg(m_process.exitCode()).toStdString()}};
}

void TextHostProcess::post(const nlohmann::json &command) {
    m_process.write(QByteArray::fromStdString(command.dump() + '\n'));
    m_process.waitForBytesWritten(timeBudget(1000));
    ++m_unanswered;
}

bool TextHostProcess::waitForExit(int timeoutMs) {
    return m_process.state() == QProcess::NotRunning || m_process.waitForFinished(timeBudget(timeoutMs));
}

std::optional<nlohmann::json> TextHostProcess::nextLine(int timeoutMs) {
    QDeadlineTimer deadline(timeoutMs);
    while (!m_pending.contains('\n')) {
        if (deadline.hasExpired() || m_process.state() == QProcess::NotRunning)
            return std::nullopt;
        m_process.waitForReadyRead(int(std::min<qint64>(200, deadline.remainingTime())));
        m_pending += m_process.readAllStandardOutput();
    }
    const qsizetype end = m_pending.indexOf('\n');
    const QByteArray line = m_pending.left(end);
    m_pending.remove(0, end + 1);
    return nlohmann::json::parse(line.toStdString(), nullptr, false);
}

}  // namespace TestSupport
