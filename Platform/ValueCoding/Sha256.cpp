#include "Platform/ValueCoding/Sha256.h"

#include <QCryptographicHash>

namespace Platform {

QString sha256HexDigest(QByteArrayView bytes) {
    return QString::fromLatin1(QCryptographicHash::hash(bytes, QCryptographicHash::Sha256).toHex());
}

}  // namespace Platform
