#pragma once

#include "Orthova_for_Desktop/Seams/EditorController.h"
#include "Orthova_for_Desktop/WebWindows/EditorDelegate.h"
#include "Orthova_for_Desktop/WebWindows/EditorWindowContent.h"
#include "Platform/Documents/RtfConverter.h"

#include <QCoro/QCoroTask>
#include <QObject>
#include <QStringList>

#include <chrono>
#include <functional>
#include <memory>
#include <optional>

class QWidget;

namespace Orthova {

// The web editor window, and every way into it: text handed over by the rest of the program,
// the open-in-editor shortcut, files, the clipboard and the editor's settings pages. The window
// and its web engine are built on first use and released when the window closes. While it is
// open the program has a taskbar entry. Main thread.
class DesktopEditorController final : public QObject,
                                      public EditorController,
                                      public EditorDelegate,
                                      public std::enable_shared_from_this<DesktopEditorController> {
    Q_OBJECT
public:
    using ContentMaker = std::function<std::unique_ptr<EditorWindowContent>()>;
    // The file the user picked to open; nothing when cancelled.
    using FileChooser = std::function<QCoro::Task<std::optional<QString>>(QWidget *parent)>;

    // Applications whose selection the shortcut copies with Ctrl+C, as accessibility often
    // cannot read it there.
    static const QStringList &defaultCopyBundleIdentifiers();

    // makeContent defaults to the editor page's web view controller.
    explicit DesktopEditorController(ContentMaker makeContent = {});
    ~DesktopEditorController() override;

    QWidget *editorWindow() const override;
    EditorViewController &editorViewController() override;
    void hideEditorWindow() override;
    EditorWindowContent &content() { return *m_content; }

    void openEditor(std::optional<QString> withText, bool isHTML, std::optional<QString> trackingEvent) override;
    void executeEditorShortcut(TrackerContext context) override;
    void handleOpenFileURL(const QUrl &url) override;
    QCoro::Task<void> openWithClipboardContent() override;
    QCoro::Task<void> openFileWithPanel() override;
    QCoro::Task<void> openEditorSettings(QString section) override;
    QCoro::Task<void> resetEditorSession() override;
    // Pastes the clipboard's content as plain text into the application in front.
    QCoro::Task<void> pasteAndMatchStyle();

    void editorDidFinishLoading() override;
    void editorAsksToSignIn() override;

    void setCopyBundleIdentifiers(QStringList identifiers) { m_copyBundleIdentifiers = std::move(identifiers); }
    void setFileChooser(FileChooser choose) { m_chooseFile = std::move(choose); }
    void setRtfConverter(Platform::RtfConverter converter) { m_rtfConverter = std::move(converter); }

    bool hasInitializedView() const { return m_hasInitializedView; }
    std::chrono::system_clock::time_point lastEditorRefresh() const { return m_lastEditorRefresh; }

    // The session is reloaded when the last refresh lies more than this far back.
    static constexpr std::chrono::seconds editorRefreshPeriod{43200};

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void createEditorWindow();
    void dropEditorWindow();
    void showEditorWindow();
    QCoro::Task<void> bringEditorForward(std::optional<QString> trackingEvent);
    QCoro::Task<void> setActivationPolicy(bool showInDock);
    void windowWillClose();
    QCoro::Task<void> copySelectionAndOpenEditor();
    void openSelectedTextFromAccessibility();
    void showAccessibilityPermissionAlert();
    QCoro::Task<void> openFile(QString path, QString fileExtension);
    // The clipboard's RTF as editor HTML; nothing when it cannot be read.
    QCoro::Task<std::optional<QString>> htmlFromRtf(QByteArray rtf);
    void sendPendingText(const std::optional<QString> &trackingEvent);

    ContentMaker m_makeContent;
    std::unique_ptr<EditorWindowContent> m_content;
    std::unique_ptr<QWidget> m_editorWindow;
    // Never shown: holds the menu's commands for a window in another process.
    std::unique_ptr<QWidget> m_commandHolder;
    bool m_hasInitializedView = false;
    std::chrono::system_clock::time_point m_lastEditorRefresh{};
    QStringList m_copyBundleIdentifiers = defaultCopyBundleIdentifiers();
    FileChooser m_chooseFile;
    Platform::RtfConverter m_rtfConverter;
};

}  // namespace Orthova
