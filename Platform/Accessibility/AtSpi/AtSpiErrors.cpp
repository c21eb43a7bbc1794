#include "Platform/Accessibility/AtSpi/AtSpiErrors.h"

namespace Platform {

AXError axErrorForAtSpiMessage(const QString &message) {
    const auto has = [&message](const char *part) {
        return message.contains(QLatin1String(part), Qt::CaseInsensitive);
    };
    if (has("did not receive a reply") || has("timeout") || has("timed out"))
        return AXError::cannotComplete;
    if (has("was not provided by any") || has("not provided by") || has("unknown object") || has("does not exist") ||
        has("no such object") || has("disconnected") || has("defunct") || has("name has no owner") ||
        has("no longer exists") || has("ServiceUnknown"))
        return AXError::invalidUIElement;
    if (has("no such interface") || has("unknown interface") || has("unknown method") || has("no such method") ||
        has("doesn't exist"))
        return AXError::attributeUnsupported;
    return AXError::failure;
}

}  // namespace Platform
