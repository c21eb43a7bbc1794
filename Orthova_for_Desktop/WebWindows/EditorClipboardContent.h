#pragma once

#include "Platform/Pasteboard/Pasteboard.h"

#include <QByteArray>
#include <QList>

#include <optional>

namespace Orthova {

// What the editor takes from the clipboard: the first type there is of HTML, RTF and plain text.
struct EditorClipboardContent {
    enum class Kind {
        html,
        rtf,
        plainText
    };

    Kind kind;
    QByteArray data;

    // Nothing when no item holds any of the three.
    static std::optional<EditorClipboardContent> of(const QList<Platform::PasteboardItem> &items);
    // The HTML or plain text as text (by its byte order mark or meta tag, else UTF-8); not for RTF.
    QString text() const;
};

}  // namespace Orthova
