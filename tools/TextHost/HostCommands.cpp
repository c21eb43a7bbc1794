#include "HostCommands.h"

#include "SlowRepliesApplication.h"
#include "TextHostWindow.h"

#include <QApplication>
#include <QJsonDocument>
#include <QJsonParseError>
#include <QLineEdit>
#include <QThread>
#include <QTimer>

#include <cmath>
#include <csignal>

namespace {
QJsonObject ok() { return {{QStringLiteral("ok"), true}}; }
QJsonObject refusal(const QString &why) { return {{QStringLiteral("error"), why}}; }

// Why a member cannot be read, worded as the other hosts word it.
struct CommandRefusal {
    QString why;
};

// The members of one command, each checked as it is read.
class CommandMembers {
public:
    explicit CommandMembers(const QJsonObject &object) : m_object(object) {}

    QString string(const char *key) const {
        const QJsonValue value = member(key);
        if (!value.isString())
            throw CommandRefusal{QStringLiteral("Type mismatch at \"%1\": expected a string").arg(key)};
        return value.toString();
    }
    QString string(const char *key, const QString &fallback) const {
        const QJsonValue value = m_object.value(QLatin1String(key));
        return value.isUndefined() || value.isNull() ? fallback : string(key);
    }
    int integer(const char *key) const {
        constexpr int limit = 1000000;
        const QJsonValue value = member(key);
        const double number = value.toDouble();
        if (!value.isDouble() || std::floor(number) != number)
            throw CommandRefusal{QStringLiteral("Type mismatch at \"%1\": expected an integer").arg(key)};
        if (std::abs(number) > limit)
            throw CommandRefusal{QStringLiteral("Data corrupted at \"%1\": expected an integer from %2 to %3")
                                     .arg(key)
                                     .arg(-limit)
                                     .arg(limit)};
        return int(number);
    }

private:
    QJsonValue member(const char *key) const {
        const QJsonValue value = m_object.value(QLatin1String(key));
        if (value.isUndefined())
            throw CommandRefusal{QStringLiteral("Key not found at \"%1\": missing key \"%1\"").arg(key)};
        if (value.isNull())
            throw CommandRefusal{QStringLiteral("Value not found at \"%1\": expected a value but found null").arg(key)};
        return value;
    }

    const QJsonObject &m_object;
};

bool is(const QString &name, const char *command) { return name == QLatin1String(command); }
}  // namespace

HostCommands::HostCommands(TextHostWindow &window, QLineEdit *secondWindowField)
    : m_window(window), m_other(secondWindowField) {}

QWidget *HostCommands::field(const QString &name) const {
    if (m_other && name == m_other->objectName())
        return m_other;
    return m_window.field(name);
}

QJsonObject HostCommands::answer(const QByteArray &line) {
    QJsonParseError error;
    const QJsonDocument document = QJsonDocument::fromJson(line, &error);
    if (error.error != QJsonParseError::NoError)
        return refusal(QStringLiteral("not valid JSON: ") + error.errorString());
    if (!document.isObject())
        return refusal(QStringLiteral("Type mismatch: expected an object"));
    try {
        return run(document.object());
    } catch (const CommandRefusal &refused) {
        return refusal(refused.why);
    }
}

QJsonObject HostCommands::run(const QJsonObject &object) {
    const CommandMembers command(object);
    const QString name = command.string("command");
    const QString fieldName = command.string("field", QStringLiteral("Editor"));
    QWidget *target = field(fieldName);
    if (!target &&
        (is(name, "text") || is(name, "set-text") || is(name, "select") || is(name, "bounds") || is(name, "focus")))
        return refusal(QStringLiteral("no field named ") + fieldName);

    if (is(name, "text"))
        return {{QStringLiteral("ok"), true},
                {QStringLiteral("text"), m_window.text(fieldName)},
                {QStringLiteral("caret"), m_window.caret(fieldName)}};
    if (is(name, "set-text")) {
        const QString text = command.string("text");
        if (target == m_other)
            m_other->setText(text);
        else
            m_window.setText(fieldName, text);
        return ok();
    }
    if (is(name, "select")) {
        const int start = command.integer("start"), end = command.integer("end");
        return m_window.select(fieldName, start, end) ? ok() : refusal(QStringLiteral("cannot select"));
    }
    if (is(name, "bounds")) {
        const int start = command.integer("start"), length = command.integer("length");
        // On the screen, or in the window: where the window lies is the window system's to say.
        const bool inWindow = object.value(QLatin1String("window")).toBool();
        return {{QStringLiteral("ok"), true},
                {QStringLiteral("rects"), m_window.lineBounds(fieldName, start, length, inWindow)}};
    }
    if (is(name, "focus")) {
        QWidget *window = target->window();
        window->raise();
        window->activateWindow();
        target->setFocus(Qt::OtherFocusReason);
        return ok();
    }
    if (is(name, "last-change"))
        return {{QStringLiteral("ok"), true}, {QStringLiteral("monotonicUs"), m_window.editorChangedAt()}};
    if (is(name, "accessibility-calls"))
        return {{QStringLiteral("ok"), true},
                {QStringLiteral("calls"), static_cast<SlowRepliesApplication *>(qApp)->accessibilityCalls()}};
    if (is(name, "move")) {
        const int x = command.integer("x"), y = command.integer("y");
        m_window.move(x, y);
        return ok();
    }
    if (is(name, "resize")) {
        const int width = command.integer("width"), height = command.integer("height");
        m_window.resize(width, height);
        return ok();
    }
    if (is(name, "minimize")) {
        m_window.showMinimized();
        return ok();
    }
    if (is(name, "win-id")) {
        QJsonObject reply = {{QStringLiteral("ok"), true}, {QStringLiteral("winId"), qint64(m_window.winId())}};
        if (m_other)
            reply.insert(QStringLiteral("otherWinId"), qint64(m_other->window()->winId()));
        return reply;
    }
    if (is(name, "hang")) {
        // Blocks the main thread, and with it the accessibility bridge, as a busy program does:
        // from the next turn of the loop, once this answer is out.
        QTimer::singleShot(0, qApp, [ms = std::max(0, command.integer("ms"))] { QThread::msleep(ms); });
        return ok();
    }
    if (is(name, "crash")) {
        // Ends at once, as a crash does: no handler runs and nothing says goodbye on the bus.
        QTimer::singleShot(0, qApp, [] { std::raise(SIGKILL); });
        return ok();
    }
    if (is(name, "quit")) {
        QTimer::singleShot(0, qApp, &QApplication::quit);
        return ok();
    }
    return refusal(QStringLiteral("unknown command ") + name);
}
