#pragma once

#include <QJsonArray>
#include <QMainWindow>
#include <QString>

class QLineEdit;
class QWidget;
class HostEditor;

// The text host's window: a plain-text editor "Editor", a line "Field", a password line
// "Secret" and a toolbar search line "Search", each reachable by that name for commands.
class TextHostWindow : public QMainWindow {
public:
    TextHostWindow();

    // The field of that name, or null.
    QWidget *field(const QString &name) const;
    QString text(const QString &name) const;
    // Where the field's caret stands, in UTF-16 units; -1 for no such field.
    int caret(const QString &name) const;
    bool setText(const QString &name, const QString &text);
    // Selects [start, end) in UTF-16 units.
    bool select(const QString &name, int start, int end);
    // The rectangles, one per laid-out line, that the range [start, start + length) covers on
    // the screen (or, inWindow, in the window's coordinates), in logical pixels.
    QJsonArray lineBounds(const QString &name, int start, int length, bool inWindow = false) const;
    // When the editor's text last changed, in microseconds of CLOCK_MONOTONIC, which other
    // processes on the machine read alike (0: never).
    qint64 editorChangedAt() const { return m_editorChangedAt; }

private:
    HostEditor *m_editor;
    QLineEdit *m_field;
    QLineEdit *m_secret;
    QLineEdit *m_search;
    qint64 m_editorChangedAt = 0;
};
