// Files and the clipboard into the editor, and the clipboard as plain text into the application
// in front. Their texts are never logged.
#include "Orthova_for_Desktop/Services/KeyInputManager.h"
#include "Orthova_for_Desktop/Services/Tracker.h"
#include "Orthova_for_Desktop/Utilities/AppLog.h"
#include "Orthova_for_Desktop/WebWindows/DesktopEditorController.h"
#include "Orthova_for_Desktop/WebWindows/EditorClipboardContent.h"
#include "Orthova_for_Desktop/WebWindows/TextFileDecoding.h"
#include "Orthova_for_Desktop/WebWindows/impl/EditorTextConversion.h"
#include "Platform/Errors/PlatformError.h"
#include "Platform/Json/Json.h"
#include "Platform/Tasks/MainActor.h"

#include <QFile>
#include <QFileDialog>
#include <QFileInfo>
#include <QStringDecoder>

using namespace Platform;

namespace Orthova {

namespace {
const Logger &editorFilesLog() { return appLogger(u"EditorController"); }

const QString fileTrackingEvent = QStringLiteral("mac:open_text_file");
const QString clipboardTrackingEvent = QStringLiteral("mac:shortcut");

PlatformError editorFileError(const QString &description) {
    return PlatformError(QStringLiteral("EditorController"), 1,
                         {{QString::fromLatin1(PlatformError::localizedDescriptionKey), description.toStdString()}});
}

Result<QByteArray> editorFileBytes(const QString &path) {
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return Failure(file.errorString());
    return file.readAll();
}

QCoro::Task<std::optional<QString>> chooseEditorFile(QWidget *parent) {
    QFileDialog dialog(parent);
    dialog.setFileMode(QFileDialog::ExistingFile);
    dialog.setNameFilter(QStringLiteral("Text (*.txt *.md *.html *.rtf)"));
    dialog.setWindowModality(Qt::ApplicationModal);
    if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty())
        co_return std::nullopt;
    co_return dialog.selectedFiles().constFirst();
}
}  // namespace

void DesktopEditorController::handleOpenFileURL(const QUrl &url) {
    const QString path = url.isLocalFile() ? url.toLocalFile() : QString();
    const QString fileExtension = QFileInfo(path).suffix().toLower();
    if (fileExtension == u"txt" || fileExtension == u"md") {
        Result<QByteArray> bytes = editorFileBytes(path);
        Result<QString> text = bytes ? decodedTextFile(*bytes) : Result<QString>(bytes.error());
        if (!text) {
            Tracker::shared()->reportAndLogError(editorFileError(text.error().description()),
                                                 QStringLiteral("📝 Read string from text file URL failed"));
            return;
        }
        openEditor(std::move(*text), false, fileTrackingEvent);
        return;
    }
    if (fileExtension == u"rtf" || fileExtension == u"html") {
        Tracker::shared()->trackAmplitudeEvent(TrackerEvent::opened_file, TrackerContext::editor, false,
                                               Tracker::EventType::user, std::nullopt, {},
                                               {{QStringLiteral("file_extension"), fileExtension}});
        startOnMainActor([self = shared_from_this(), path, fileExtension]() -> QCoro::Task<void> {
            co_await self->openFile(path, fileExtension);
        });
        return;
    }
    editorFilesLog().error("📝 handleOpenFileURL > file type not supported %{public}s", fileExtension);
}

QCoro::Task<void> DesktopEditorController::openFile(QString path, QString fileExtension) {
    std::optional<QString> html;
    QString failure;
    if (fileExtension == u"rtf") {
        Result<QString> converted = co_await m_rtfConverter.htmlFromFile(path);
        if (converted)
            html = std::move(*converted);
        else
            failure = converted.error().description();
    } else if (Result<QByteArray> bytes = editorFileBytes(path)) {
        QStringDecoder decoder = QStringDecoder::decoderForHtml(*bytes);
        if (!decoder.isValid())
            decoder = QStringDecoder(QStringDecoder::Utf8);
        html = QString(decoder(*bytes));
    } else {
        failure = bytes.error().description();
    }
    if (!html) {
        Tracker::shared()->reportAndLogError(editorFileError(failure),
                                             QStringLiteral("📝 Read attributed string from RTF file failed"));
        co_return;
    }
    openEditor(editorHtmlFromHtml(*html), true, fileTrackingEvent);
}

QCoro::Task<std::optional<QString>> DesktopEditorController::htmlFromRtf(QByteArray rtf) {
    Result<QString> converted = co_await m_rtfConverter.htmlFromData(std::move(rtf));
    if (!converted)
        co_return std::nullopt;
    co_return editorHtmlFromHtml(*converted);
}

QCoro::Task<void> DesktopEditorController::openWithClipboardContent() {
    const std::optional<EditorClipboardContent> content =
        EditorClipboardContent::of(Pasteboard::general().copiedItems());
    if (!content) {
        editorFilesLog().error("📝 %s > no text content in clipboard", "openWithClipboardContent()");
        openEditor(QString(), false, clipboardTrackingEvent);
        co_return;
    }
    switch (content->kind) {
    case EditorClipboardContent::Kind::html:
        openEditor(content->text(), true, clipboardTrackingEvent);
        break;
    case EditorClipboardContent::Kind::rtf:
        if (const std::optional<QString> html = co_await htmlFromRtf(content->data))
            openEditor(*html, true, clipboardTrackingEvent);
        else
            openEditor(QString(), false, clipboardTrackingEvent);
        break;
    case EditorClipboardContent::Kind::plainText:
        openEditor(content->text(), false, clipboardTrackingEvent);
        break;
    }
}

QCoro::Task<void> DesktopEditorController::pasteAndMatchStyle() {
    const std::optional<EditorClipboardContent> content =
        EditorClipboardContent::of(Pasteboard::general().copiedItems());
    if (!content)
        co_return;
    QString text;
    switch (content->kind) {
    case EditorClipboardContent::Kind::html:
        text = plainTextFromHtml(content->text());
        break;
    case EditorClipboardContent::Kind::rtf: {
        Result<QString> html = co_await m_rtfConverter.htmlFromData(content->data);
        if (!html)
            co_return;
        text = plainTextFromHtml(*html);
        break;
    }
    case EditorClipboardContent::Kind::plainText:
        text = content->text();
        break;
    }
    // As plain text: under the HTML type its line breaks and anything like a tag would be lost.
    KeyInputManager::shared()->insertWithPasteboard(text, QStringLiteral("text/plain"));
}

QCoro::Task<void> DesktopEditorController::openFileWithPanel() {
    if (!m_hasInitializedView)
        createEditorWindow();
    const FileChooser choose = m_chooseFile ? m_chooseFile : FileChooser(chooseEditorFile);
    if (const std::optional<QString> path = co_await choose(m_editorWindow.get()))
        handleOpenFileURL(QUrl::fromLocalFile(*path));
}

}  // namespace Orthova
