#pragma once

#include <QByteArray>
#include <QJsonObject>
#include <QString>

class TextHostWindow;
class QLineEdit;
class QWidget;

// Answers one JSON-line command ({"command": "set-text", "field": "Editor", "text": ...}) on
// the host's windows; the reply is {"ok": true, ...} or {"error": "..."}. Written against Qt's
// own JSON classes so that the same sources make the Qt 5 host.
class HostCommands {
public:
    HostCommands(TextHostWindow &window, QLineEdit *secondWindowField);
    QJsonObject answer(const QByteArray &line);

private:
    QJsonObject run(const QJsonObject &command);
    QWidget *field(const QString &name) const;

    TextHostWindow &m_window;
    QLineEdit *m_other;
};
