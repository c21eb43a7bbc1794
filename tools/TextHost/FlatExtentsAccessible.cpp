#include "FlatExtentsAccessible.h"

#include <QAccessibleWidget>
#include <QPointer>
#include <QTextCursor>
#include <QTextEdit>

#include <algorithm>
#include <optional>

namespace {

QPointer<QTextEdit> flatEditor;
// Without a border, the boxes are the glyphs' as Qt answers them.
std::optional<int> flatBorder;
bool answersEditableText = true;
bool followsCaretWrites = true;

// The editor's Text and EditableText over its public interface.
class FlatExtentsAccessible : public QAccessibleWidget,
                              public QAccessibleTextInterface,
                              public QAccessibleEditableTextInterface {
public:
    explicit FlatExtentsAccessible(QTextEdit *editor) : QAccessibleWidget(editor, QAccessible::EditableText) {}

    void *interface_cast(QAccessible::InterfaceType type) override {
        if (type == QAccessible::TextInterface)
            return static_cast<QAccessibleTextInterface *>(this);
        if (type == QAccessible::EditableTextInterface && answersEditableText)
            return static_cast<QAccessibleEditableTextInterface *>(this);
        return QAccessibleWidget::interface_cast(type);
    }
    QAccessible::State state() const override {
        QAccessible::State state = QAccessibleWidget::state();
        state.editable = true;
        state.multiLine = true;
        state.selectableText = true;
        return state;
    }

    // --- Text -------------------------------------------------------------------------
    void selection(int index, int *start, int *end) const override {
        const QTextCursor cursor = edit()->textCursor();
        *start = *end = 0;
        if (index == 0 && cursor.hasSelection()) {
            *start = cursor.selectionStart();
            *end = cursor.selectionEnd();
        }
    }
    int selectionCount() const override { return edit()->textCursor().hasSelection() ? 1 : 0; }
    void addSelection(int start, int end) override { setSelection(0, start, end); }
    void removeSelection(int) override { setCursorPosition(cursorPosition()); }
    void setSelection(int, int start, int end) override {
        if (!followsCaretWrites)
            return;
        QTextCursor cursor = edit()->textCursor();
        cursor.setPosition(start);
        cursor.setPosition(end, QTextCursor::KeepAnchor);
        edit()->setTextCursor(cursor);
    }
    int cursorPosition() const override { return edit()->textCursor().position(); }
    void setCursorPosition(int position) override {
        if (!followsCaretWrites)
            return;
        QTextCursor cursor = edit()->textCursor();
        cursor.setPosition(position);
        edit()->setTextCursor(cursor);
    }
    QString text(int start, int end) const override { return edit()->toPlainText().mid(start, end - start); }
    int characterCount() const override { return int(edit()->toPlainText().size()); }
    // As KTextEditor: the distance to the next position as the size, on one line no height.
    QRect characterRect(int offset) const override {
        const QRect here = caretAt(offset);
        const QRect next = caretAt(offset + 1);
        const QPoint origin = edit()->viewport()->mapToGlobal(here.topLeft());
        if (!flatBorder)
            return {origin, QSize(std::max(0, next.left() - here.left()), here.height())};
        return {origin + QPoint(*flatBorder, 0), QSize(next.left() - here.left(), next.top() - here.top())};
    }
    int offsetAtPoint(const QPoint &point) const override {
        return edit()
            ->cursorForPosition(edit()->viewport()->mapFromGlobal(point - QPoint(flatBorder.value_or(0), 0)))
            .position();
    }
    void scrollToSubstring(int start, int) override {
        setCursorPosition(start);
        edit()->ensureCursorVisible();
    }
    QString attributes(int offset, int *start, int *end) const override {
        *start = *end = offset;
        return {};
    }

    // --- EditableText -------------------------------------------------------------------
    void deleteText(int start, int end) override { replaceText(start, end, QString()); }
    void insertText(int offset, const QString &text) override { replaceText(offset, offset, text); }
    void replaceText(int start, int end, const QString &text) override {
        QTextCursor cursor(edit()->document());
        cursor.setPosition(start);
        cursor.setPosition(end, QTextCursor::KeepAnchor);
        cursor.insertText(text);
    }

private:
    QTextEdit *edit() const { return static_cast<QTextEdit *>(widget()); }
    QRect caretAt(int offset) const {
        QTextCursor cursor(edit()->document());
        cursor.setPosition(std::clamp(offset, 0, characterCount()));
        return edit()->cursorRect(cursor);
    }
};

QAccessibleInterface *flatExtentsFactory(const QString &, QObject *object) {
    return object && object == flatEditor ? new FlatExtentsAccessible(flatEditor) : nullptr;
}

}  // namespace

namespace {
void answerForEditor(QTextEdit &editor) {
    flatEditor = &editor;
    QAccessible::installFactory(flatExtentsFactory);
    // Qt may have made the editor's interface already, while the window was built.
    QAccessibleInterface *known = QAccessible::queryAccessibleInterface(&editor);
    if (known && !dynamic_cast<FlatExtentsAccessible *>(known))
        QAccessible::deleteAccessibleInterface(QAccessible::uniqueId(known));
}
}  // namespace

void answerFlatExtents(QTextEdit &editor, int border) {
    editor.setFrameShape(QFrame::NoFrame);
    editor.document()->setDocumentMargin(0);
    flatBorder = border;
    answerForEditor(editor);
}

void refuseEditableText(QTextEdit &editor) {
    answersEditableText = false;
    answerForEditor(editor);
}

void ignoreCaretWrites(QTextEdit &editor) {
    followsCaretWrites = false;
    answerForEditor(editor);
}
