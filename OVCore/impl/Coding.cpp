#include "OVCore/impl/Coding.h"

namespace OVCore::detail {

void decode(const Platform::JsonReader &reader, QUrl &url) {
    const QString text = reader.string();
    url = QUrl(text, QUrl::StrictMode);
    if (!url.isValid())
        reader.fail(Platform::DecodingError::Kind::DataCorrupted, QStringLiteral("Invalid URL string: %1").arg(text));
}

}  // namespace OVCore::detail
