#include "TNNetworking/JSONEncodingError.h"

namespace TNNetworking {

JSONEncodingError::JSONEncodingError(QString reason)
    : m_reason(std::move(reason)), m_what(description().toStdString()) {}

QString JSONEncodingError::description() const { return QStringLiteral("Encoding failed: ") + m_reason; }

const char *JSONEncodingError::what() const noexcept { return m_what.c_str(); }

}  // namespace TNNetworking
