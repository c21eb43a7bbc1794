#include "TextHostWindow.h"

#include <QAbstractTextDocumentLayout>
#include <QLineEdit>
#include <QScrollBar>
#include <QTextBlock>
#include <QTextDocument>
#include <QTextEdit>
#include <QTextLayout>
#include <QToolBar>
#include <QVBoxLayout>

#include <ctime>

// The editor: plain text in a QTextEdit, whose document layout places every block (Qt's bridge
// reports each block of a QPlainTextEdit at the first line's height).
class HostEditor : public QTextEdit {
public:
    explicit HostEditor(QWidget *parent) : QTextEdit(parent) { setAcceptRichText(false); }
    QPointF blockOrigin(const QTextBlock &block) const {
        const QPointF scrolled(horizontalScrollBar()->value(), verticalScrollBar()->value());
        return document()->documentLayout()->blockBoundingRect(block).topLeft() - scrolled;
    }
};

// A line edit whose cursor rectangle can be measured.
class HostLine : public QLineEdit {
public:
    using QLineEdit::QLineEdit;
    QRect caretRect() const { return cursorRect(); }
};

namespace {
QLineEdit *makeLine(const QString &name, QWidget *parent) {
    auto *line = new HostLine(parent);
    line->setObjectName(name);
    line->setAccessibleName(name);
    return line;
}

QJsonArray rectangle(const QRect &rect) { return {rect.x(), rect.y(), rect.width(), rect.height()}; }
}  // namespace

TextHostWindow::TextHostWindow() {
    setWindowTitle(QStringLiteral("Text Host"));
    auto *toolbar = addToolBar(QStringLiteral("Tools"));
    m_search = makeLine(QStringLiteral("Search"), toolbar);
    toolbar->addWidget(m_search);

    auto *central = new QWidget(this);
    auto *layout = new QVBoxLayout(central);
    m_editor = new HostEditor(central);
    m_editor->setObjectName(QStringLiteral("Editor"));
    m_editor->setAccessibleName(QStringLiteral("Editor"));
    m_editor->setLineWrapMode(QTextEdit::NoWrap);
    m_field = makeLine(QStringLiteral("Field"), central);
    m_secret = makeLine(QStringLiteral("Secret"), central);
    m_secret->setEchoMode(QLineEdit::Password);
    layout->addWidget(m_editor);
    layout->addWidget(m_field);
    layout->addWidget(m_secret);
    setCentralWidget(central);
    resize(640, 480);
    m_editor->setFocus();
    connect(m_editor, &QTextEdit::textChanged, this, [this] {
        timespec now{};
        clock_gettime(CLOCK_MONOTONIC, &now);
        m_editorChangedAt = qint64(now.tv_sec) * 1000000 + now.tv_nsec / 1000;
    });
}

QWidget *TextHostWindow::field(const QString &name) const {
    for (QWidget *candidate : std::initializer_list<QWidget *>{m_editor, m_field, m_secret, m_search})
        if (candidate->objectName() == name)
            return candidate;
    return nullptr;
}

QString TextHostWindow::text(const QString &name) const {
    if (auto *line = qobject_cast<QLineEdit *>(field(name)))
        return line->text();
    return name == m_editor->objectName() ? m_editor->toPlainText() : QString();
}

int TextHostWindow::caret(const QString &name) const {
    if (auto *line = qobject_cast<QLineEdit *>(field(name)))
        return line->cursorPosition();
    return name == m_editor->objectName() ? m_editor->textCursor().position() : -1;
}

bool TextHostWindow::setText(const QString &name, const QString &text) {
    if (auto *line = qobject_cast<QLineEdit *>(field(name))) {
        line->setText(text);
        return true;
    }
    if (name != m_editor->objectName())
        return false;
    m_editor->setPlainText(text);
    return true;
}

bool TextHostWindow::select(const QString &name, int start, int end) {
    if (auto *line = qobject_cast<QLineEdit *>(field(name))) {
        line->setSelection(start, end - start);
        return true;
    }
    if (name != m_editor->objectName())
        return false;
    QTextCursor cursor(m_editor->document());
    cursor.setPosition(start);
    cursor.setPosition(end, QTextCursor::KeepAnchor);
    m_editor->setTextCursor(cursor);
    return true;
}

QJsonArray TextHostWindow::lineBounds(const QString &name, int start, int length, bool inWindow) const {
    QJsonArray rects;
    const int end = start + length;
    // Qt's screen positions and its window's are counted from the same belief of where it lies.
    const QPoint shift = inWindow ? -mapToGlobal(QPoint(0, 0)) : QPoint();
    if (auto *line = dynamic_cast<HostLine *>(field(name))) {
        // A line edit lays out one line: the cursor rectangles at both ends span the range.
        // The cursor rectangle is measured at the cursor, so move it there and back.
        HostLine *editable = line;
        const int cursor = editable->cursorPosition();
        editable->setCursorPosition(start);
        const QRect first = editable->caretRect();
        editable->setCursorPosition(end);
        const QRect last = editable->caretRect();
        editable->setCursorPosition(cursor);
        const QPoint origin = line->mapToGlobal(QPoint(0, 0)) + shift;
        const int left = first.center().x(), right = last.center().x();
        rects.append(rectangle(QRect(origin.x() + left, origin.y() + first.top(), right - left, first.height())));
        return rects;
    }
    if (field(name) != m_editor)
        return rects;
    const QTextDocument *document = m_editor->document();
    for (QTextBlock block = document->findBlock(start); block.isValid() && block.position() <= end;
         block = block.next()) {
        const QTextLayout *layout = block.layout();
        const QPointF blockOrigin = m_editor->blockOrigin(block);
        for (int index = 0; index < layout->lineCount(); ++index) {
            const QTextLine laid = layout->lineAt(index);
            const int lineStart = block.position() + laid.textStart();
            const int lineEnd = lineStart + laid.textLength();
            if (lineEnd < start || lineStart > end || (lineEnd == start && length > 0))
                continue;
            const qreal left = laid.cursorToX(std::max(start, lineStart) - block.position());
            const qreal right = laid.cursorToX(std::min(end, lineEnd) - block.position());
            const QRectF local(blockOrigin.x() + left, blockOrigin.y() + laid.y(), right - left, laid.height());
            const QPoint global = m_editor->viewport()->mapToGlobal(local.topLeft().toPoint()) + shift;
            rects.append(rectangle(QRect(global, local.size().toSize())));
        }
    }
    return rects;
}
