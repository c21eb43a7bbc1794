#pragma once

#include <QString>

#include <memory>

class QWidget;

namespace Orthova {

class EditorWindowContent;

// The editor's top-level window, in this process or the editor window's own.
const QString &editorWindowTitle();

// The editor's window around the content's view, at its first size and centred on the screen the
// user works on; not shown yet. The desktop's window manager draws the title bar. Main thread.
std::unique_ptr<QWidget> makeEditorWindow(EditorWindowContent &content);

}  // namespace Orthova
