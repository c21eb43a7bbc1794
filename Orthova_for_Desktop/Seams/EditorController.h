#pragma once

#include "Orthova_for_Desktop/Seams/EditorViewController.h"
#include "Orthova_for_Desktop/Seams/TrackerEvent.h"
#include "Platform/ServiceSlots/ServiceSlot.h"

#include <QCoro/QCoroTask>
#include <QDateTime>
#include <QString>
#include <QUrl>

#include <optional>

class QWidget;

namespace Orthova {

// Owns the web editor window. Main actor.
class EditorController : public Platform::SharedService<EditorController> {
public:
    virtual ~EditorController() = default;

    static std::shared_ptr<EditorController> makeStandIn();

    // When the editor last could not open because nobody was signed in.
    std::optional<QDateTime> loginPreventedOpenAt;
    // The text kept for that opening, as HTML.
    std::optional<QString> tempHTMLText;

    // The editor's window; null until it has been built, and when it lives in another process.
    virtual QWidget *editorWindow() const = 0;
    // Hides the editor's window, wherever it lives; it shows again at the next open.
    virtual void hideEditorWindow();
    virtual EditorViewController &editorViewController() = 0;

    // Shows the editor with the text, or the login prompt when nobody is signed in.
    virtual void openEditor(std::optional<QString> withText, bool isHTML, std::optional<QString> trackingEvent) = 0;
    // Opens the frontmost application's selection in the editor, as the open-in-editor
    // shortcut does, recording "opened_editor" in the context. The base does nothing: the
    // editor window is not built yet.
    virtual void executeEditorShortcut(TrackerContext context);
    // Opens a text file in the editor; an unsupported type is logged.
    virtual void handleOpenFileURL(const QUrl &url) = 0;
    // Opens the clipboard's content in the editor.
    virtual QCoro::Task<void> openWithClipboardContent() = 0;
    // Lets the user pick a plain-text or RTF file and opens it.
    virtual QCoro::Task<void> openFileWithPanel() = 0;
    // Opens the editor on a section of its settings ("dictionary", "account"). The base does
    // nothing: the editor window is not built yet.
    virtual QCoro::Task<void> openEditorSettings(QString section);
    // Clears the editor's cookies and refreshes its session, after a sign-out.
    virtual QCoro::Task<void> resetEditorSession() = 0;
};

}  // namespace Orthova
