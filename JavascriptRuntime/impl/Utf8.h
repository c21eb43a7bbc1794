#pragma once

#include <QByteArray>
#include <QString>

#include <optional>

namespace JavascriptRuntime::detail {

// The UTF-8 bytes of text; nothing when it holds a lone surrogate, which has none.
std::optional<QByteArray> encodeUtf8(const QString &text);
// The text that bytes encode; nothing when they are not valid UTF-8 (never a lossy decoding).
std::optional<QString> decodeUtf8(const QByteArray &bytes);

}  // namespace JavascriptRuntime::detail
