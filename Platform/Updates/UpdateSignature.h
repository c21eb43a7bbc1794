#pragma once

#include "Platform/Errors/Result.h"

#include <QByteArray>
#include <QString>

namespace Platform {

// The lower-case hexadecimal SHA-256 of the file, read in pieces.
Result<QString> sha256OfFile(const QString &path);

// Whether signature is a valid Ed25519 signature of message under the public key, given as
// the base-64 text of its DER form (what "openssl pkey -pubout" writes between its PEM lines).
// False for a key that is no Ed25519 key.
bool isValidUpdateSignature(const QString &publicKey, const QByteArray &message, const QByteArray &signature);

}  // namespace Platform
