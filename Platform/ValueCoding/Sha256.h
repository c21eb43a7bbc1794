#pragma once

#include <QByteArrayView>
#include <QString>

namespace Platform {

// The SHA-256 digest of bytes as 64 lower-case hexadecimal digits. Any thread.
QString sha256HexDigest(QByteArrayView bytes);

}  // namespace Platform
