#pragma once

#include <QString>

#include <optional>

namespace Orthova {

// The browser extension's storage format for the account entries: every byte is shared with
// the extension, so nothing here may be more lenient or stricter than it is.
namespace AccountEntryCoding {

// "topee" + Base64 of "__topee_internal.sync." + name.
QString storageKey(const QString &entryName);
// Base64 of the value wrapped in double quotes; nothing inside is escaped.
QString encodedValue(const QString &value);
// The stored text read back: strict Base64 (standard alphabet, length a multiple of four),
// UTF-8, percent escapes removed (a malformed escape gives the empty text), every double quote
// removed. Nothing when any step fails or the result is empty.
std::optional<QString> decodedValue(const QString &stored);

// Every "%" followed by two hexadecimal digits becomes that byte, read as UTF-8. Nothing when a
// "%" is not followed by two hexadecimal digits or the bytes are not UTF-8.
std::optional<QString> strictlyPercentDecoded(const QString &text);
// An optional "+" or "-", then one or more ASCII digits, within the signed 64-bit range.
std::optional<qint64> decimalInteger(const QString &text);

}  // namespace AccountEntryCoding

}  // namespace Orthova
