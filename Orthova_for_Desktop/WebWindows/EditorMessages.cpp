#include "Orthova_for_Desktop/WebWindows/EditorMessages.h"

#include "Orthova_for_Desktop/Seams/Tracker.h"
#include "Orthova_for_Desktop/Utilities/AppLog.h"
#include "Orthova_for_Desktop/WebWindows/EditorScriptResponse.h"
#include "Platform/Json/DecodingError.h"
#include "Platform/Json/Json.h"
#include "Platform/WebView/WebPage.h"

#include <QStringBuilder>

namespace Orthova {

using namespace Platform;

namespace {
const Logger &editorMessagesLog() { return appLogger(u"EditorViewController"); }

constexpr const char *receiveFunction = "userContentController(_:didReceive:)";

void reportUndecodable(const std::exception &error) {
    Tracker::shared()->reportAndLogError(error, QStringLiteral("📝 Failed to decode script response"), std::nullopt,
                                         std::nullopt, Tracker::CallerLocation(QString::fromLatin1(receiveFunction)));
}

// Nothing when text holds a lone surrogate, which has no UTF-8 form.
std::optional<QByteArray> utf8Bytes(const QString &text) {
    for (qsizetype index = 0; index < text.size(); ++index) {
        if (text[index].isHighSurrogate() && index + 1 < text.size() && text[index + 1].isLowSurrogate())
            ++index;
        else if (text[index].isSurrogate())
            return std::nullopt;
    }
    return text.toUtf8();
}
}  // namespace

QString editorScript(const QString &json) {
    // One allocation: the texts can be megabytes long.
    return QStringLiteral("window.onDesktopMessage(") % json % QStringLiteral(");");
}

void sendEditorScriptRequest(WebPage *page, const EditorScriptDefaultRequest &message) {
    constexpr const char *function = "sendMessage(message:)";
    if (!page) {
        editorMessagesLog().error("📝 %s > no web view", function);
        return;
    }
    std::string encoded;
    try {
        encoded = nlohmann::ordered_json(message).dump();
    } catch (const nlohmann::json::exception &error) {
        Tracker::shared()->reportAndLogError(error, QStringLiteral("📝 Failed to encode message"), std::nullopt,
                                             std::nullopt, Tracker::CallerLocation(QString::fromLatin1(function)));
        return;
    }
    const QString json = QString::fromStdString(encoded);
    editorMessagesLog().debug("📝 %s > \n%s", function, json);
    page->evaluate(editorScript(json));
}

EditorPageMessage receiveEditorPageMessage(const QString &body) {
    const std::optional<QByteArray> bytes = utf8Bytes(body);
    if (!bytes) {
        editorMessagesLog().error("📝 %s > no message body", receiveFunction);
        return {};
    }
    try {
        const EditorScriptDefaultResponse response = EditorScriptDefaultResponse::decode(*bytes);
        switch (response.command.value()) {
        case EditorScriptResponseCommand::READY:
            editorMessagesLog().info("📝 %s > received READY", receiveFunction);
            return {EditorPageMessage::Kind::ready, std::nullopt};
        case EditorScriptResponseCommand::DOWNLOAD_FILE: {
            editorMessagesLog().info("📝 %s > received DOWNLOAD", receiveFunction);
            const EditorScriptFileResponse file = EditorScriptFileResponse::decode(*bytes);
            EditorPageMessage message{EditorPageMessage::Kind::downloadFile, std::nullopt};
            if (file.data && file.filename && file.fileExtension) {
                if (std::optional<QByteArray> data = strictBase64Decoded(*file.data))
                    message.file = EditorDownloadedFile{*file.filename, *file.fileExtension, std::move(*data)};
            }
            return message;
        }
        default:
            editorMessagesLog().info("📝 %s > received %{public}s", receiveFunction, response.command.rawValue());
            return {EditorPageMessage::Kind::loggedCommand, std::nullopt};
        }
    } catch (const DecodingError &error) {
        reportUndecodable(error);
        return {};
    }
}

std::optional<QByteArray> strictBase64Decoded(const QString &text) {
    if (text.size() % 4 != 0)
        return std::nullopt;
    // Padding only at the end: at most two '=', nothing after them.
    const qsizetype padding = text.indexOf(u'=');
    if (padding >= 0 && (padding < text.size() - 2 || text.back() != u'='))
        return std::nullopt;
    for (const QChar character : text) {
        const bool inAlphabet = (character >= u'A' && character <= u'Z') || (character >= u'a' && character <= u'z') ||
                                (character >= u'0' && character <= u'9') || character == u'+' || character == u'/' ||
                                character == u'=';
        if (!inAlphabet)
            return std::nullopt;
    }
    QByteArray::FromBase64Result decoded =
        QByteArray::fromBase64Encoding(text.toLatin1(), QByteArray::AbortOnBase64DecodingErrors);
    if (!decoded)
        return std::nullopt;
    return std::move(decoded.decoded);
}

}  // namespace Orthova
