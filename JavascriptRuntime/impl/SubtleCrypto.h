#pragma once

#include "JavascriptRuntime/JSValue.h"

#include <QByteArray>
#include <QString>

#include <memory>
#include <optional>

namespace JavascriptRuntime {

// Synchronous digests and a symmetric cipher for scripts. Scripts see digest(algorithm,
// data), encrypt(algorithm, key, iv, data) and decrypt(algorithm, key, iv, data), with bytes
// as plain arrays of numbers; anything refused gives undefined.
class SubtleCrypto : public std::enable_shared_from_this<SubtleCrypto> {
public:
    // The 32 bytes of the SHA-256 digest of data; nothing unless algorithm is exactly "SHA-256".
    static std::optional<QByteArray> digest(const QString &algorithm, const QByteArray &data);
    // AES-128-GCM under the name "AES-GCM": the ciphertext followed by the 16-byte tag.
    // Nothing for another name, a key not of 16 bytes or an empty iv.
    static std::optional<QByteArray> encrypt(const QString &algorithm, const QByteArray &key, const QByteArray &iv,
                                             const QByteArray &data);
    // The plaintext of what encrypt gave; nothing as for encrypt, and when the tag does not verify.
    static std::optional<QByteArray> decrypt(const QString &algorithm, const QByteArray &key, const QByteArray &iv,
                                             const QByteArray &data);

    // This object as scripts see it.
    JSValue toJSValue(const JSContext &context);
};

}  // namespace JavascriptRuntime
