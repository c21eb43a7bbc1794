#pragma once

#include <QString>

#include <nlohmann/json_fwd.hpp>

class TextHostWindow;
class QLineEdit;
class QWidget;

// Answers one JSON-line command ({"command": "set-text", "field": "Editor", "text": ...}) on
// the host's windows; the reply is {"ok": true, ...} or {"error": "..."}.
class HostCommands {
public:
    HostCommands(TextHostWindow &window, QLineEdit *secondWindowField);
    nlohmann::json answer(const QByteArray &line);

private:
    nlohmann::json run(const nlohmann::json &command);
    QWidget *field(const QString &name) const;

    TextHostWindow &m_window;
    QLineEdit *m_other;
};
