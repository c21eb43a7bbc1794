#pragma once

#include "Orthova_for_Desktop/Seams/EditorScriptRequest.h"

#include <QByteArray>
#include <QString>

#include <optional>

namespace Platform {
class WebPage;
}

namespace Orthova {

// The script that hands the request's JSON text to the editor page. JSON text is a valid
// JavaScript expression, so it goes in as it is.
QString editorScript(const QString &json);

// Sends the request to the editor page: logs "no web view" and drops it without a page,
// reports an encoding failure, otherwise evaluates editorScript() and ignores its outcome.
// Main thread.
void sendEditorScriptRequest(Platform::WebPage *page, const EditorScriptDefaultRequest &message);

// A file the page handed over to be saved.
struct EditorDownloadedFile {
    QString filename;
    QString fileExtension;
    QByteArray data;
};

// What a message the editor page posted asks of its controller.
struct EditorPageMessage {
    enum class Kind {
        // The page has loaded.
        ready,
        // A DOWNLOAD_FILE message; file only when it was complete and its data valid.
        downloadFile,
        // A command that is only logged.
        loggedCommand,
        // Not a message of the format (reported), or a body that is no UTF-8 text (logged).
        dropped
    };
    Kind kind = Kind::dropped;
    std::optional<EditorDownloadedFile> file;
};

// Decodes the body of a message the page posted, with the logs and reports of the format.
// Main thread.
EditorPageMessage receiveEditorPageMessage(const QString &body);

// The bytes of strict Base64: the standard alphabet, padded to a multiple of four, nothing
// else (no line breaks); nothing for any other text.
std::optional<QByteArray> strictBase64Decoded(const QString &text);

}  // namespace Orthova
