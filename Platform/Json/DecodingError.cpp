#include "Platform/Json/DecodingError.h"

namespace Platform {

namespace {
QString kindName(DecodingError::Kind kind) {
    switch (kind) {
    case DecodingError::Kind::DataCorrupted:
        return QStringLiteral("Data corrupted");
    case DecodingError::Kind::KeyNotFound:
        return QStringLiteral("Key not found");
    case DecodingError::Kind::TypeMismatch:
        return QStringLiteral("Type mismatch");
    case DecodingError::Kind::ValueNotFound:
        return QStringLiteral("Value not found");
    }
    return QStringLiteral("Decoding error");
}
}  // namespace

DecodingError::DecodingError(Kind kind, QStringList codingPath, QString debugDescription)
    : kind(kind),
      codingPath(std::move(codingPath)),
      debugDescription(std::move(debugDescription)),
      m_what(description().toStdString()) {}

QString DecodingError::description() const {
    if (codingPath.isEmpty())
        return kindName(kind) + QStringLiteral(": ") + debugDescription;
    return QStringLiteral("%1 at \"%2\": %3").arg(kindName(kind), codingPath.join(QLatin1Char('.')), debugDescription);
}

const char *DecodingError::what() const noexcept { return m_what.c_str(); }

}  // namespace Platform
