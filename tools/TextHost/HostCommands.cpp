#include "HostCommands.h"

#include "TextHostWindow.h"

#include "Platform/Json/Json.h"
#include "Platform/Json/JsonReader.h"

#include <QApplication>
#include <QLineEdit>
#include <QThread>
#include <QTimer>

using namespace Platform;

namespace {
nlohmann::json ok() { return {{"ok", true}}; }
nlohmann::json refusal(const QString &why) { return {{"error", why.toStdString()}}; }
}  // namespace

HostCommands::HostCommands(TextHostWindow &window, QLineEdit *secondWindowField)
    : m_window(window), m_other(secondWindowField) {}

QWidget *HostCommands::field(const QString &name) const {
    if (m_other && name == m_other->objectName())
        return m_other;
    return m_window.field(name);
}

nlohmann::json HostCommands::answer(const QByteArray &line) {
    const Result<nlohmann::json> document = parseJson(line);
    if (!document)
        return refusal(QStringLiteral("not valid JSON: ") + document.error().description());
    try {
        return run(*document);
    } catch (const DecodingError &error) {
        return refusal(error.description());
    }
}

nlohmann::json HostCommands::run(const nlohmann::json &document) {
    const JsonReader command(document);
    command.object();
    const QString name = command[QStringLiteral("command")].string();
    const auto optionalText = [&](const char *key, const QString &fallback) {
        const std::optional<JsonReader> member = command.optional(QString::fromLatin1(key));
        return member ? member->string() : fallback;
    };
    const auto number = [&](const char *key) {
        return int(command[QString::fromLatin1(key)].integer(-1000000, 1000000));
    };
    const QString fieldName = optionalText("field", QStringLiteral("Editor"));
    QWidget *target = field(fieldName);
    if (!target &&
        (name == u"text" || name == u"set-text" || name == u"select" || name == u"bounds" || name == u"focus"))
        return refusal(QStringLiteral("no field named ") + fieldName);

    if (name == u"text")
        return {{"ok", true}, {"text", m_window.text(fieldName).toStdString()}};
    if (name == u"set-text") {
        const QString text = command[QStringLiteral("text")].string();
        if (target == m_other)
            m_other->setText(text);
        else
            m_window.setText(fieldName, text);
        return ok();
    }
    if (name == u"select")
        return m_window.select(fieldName, number("start"), number("end")) ? ok()
                                                                          : refusal(QStringLiteral("cannot select"));
    if (name == u"bounds")
        return {{"ok", true}, {"rects", m_window.lineBounds(fieldName, number("start"), number("length"))}};
    if (name == u"focus") {
        QWidget *window = target->window();
        window->raise();
        window->activateWindow();
        target->setFocus(Qt::OtherFocusReason);
        return ok();
    }
    if (name == u"move") {
        m_window.move(number("x"), number("y"));
        return ok();
    }
    if (name == u"resize") {
        m_window.resize(number("width"), number("height"));
        return ok();
    }
    if (name == u"minimize") {
        m_window.showMinimized();
        return ok();
    }
    if (name == u"win-id") {
        nlohmann::json reply = {{"ok", true}, {"winId", qulonglong(m_window.winId())}};
        if (m_other)
            reply["otherWinId"] = qulonglong(m_other->window()->winId());
        return reply;
    }
    if (name == u"hang") {
        // Blocks the main thread, and with it the accessibility bridge, as a busy program does:
        // from the next turn of the loop, once this answer is out.
        QTimer::singleShot(0, qApp, [ms = unsigned(number("ms"))] { QThread::msleep(ms); });
        return ok();
    }
    if (name == u"quit") {
        QTimer::singleShot(0, qApp, &QApplication::quit);
        return ok();
    }
    return refusal(QStringLiteral("unknown command ") + name);
}
