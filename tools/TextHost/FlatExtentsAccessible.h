#pragma once

class QTextEdit;

// Makes the editor answer its text's boxes as KDE's editor component (KTextEditor 5.103) does:
// every character's box without height and moved right by `border` pixels (the view's
// coordinates mapped from its inner widget), the element's own extents right, the text starting
// at the element's left edge (no frame, no document margin). Installs an accessibility factory
// for the editor; everything else of its text is answered as Qt answers it.
void answerFlatExtents(QTextEdit &editor, int border);

// Makes the editor answer accessibility's reads but give no EditableText, as hosts whose text
// accessibility cannot write do: a program's fix reaches it only as keys or a paste. Installs the
// same factory; its text's boxes are Qt's.
void refuseEditableText(QTextEdit &editor);

// Makes the editor answer caret and selection writes as done while leaving its caret where it
// is, as KDE's editor effectively does: only keys and clicks move it. Installs the same factory.
void ignoreCaretWrites(QTextEdit &editor);
