#include "AccessibilityExtensions/AXErrorNames.h"

using namespace Platform;

namespace AccessibilityExtensions {

QString valueAsString(AXError error) {
    switch (error) {
    case AXError::success:
        return QStringLiteral("Success");
    case AXError::failure:
        return QStringLiteral("Failure");
    case AXError::illegalArgument:
        return QStringLiteral("IllegalArgument");
    case AXError::invalidUIElement:
        return QStringLiteral("InvalidUIElement");
    case AXError::invalidUIElementObserver:
        return QStringLiteral("InvalidUIElementObserver");
    case AXError::cannotComplete:
        return QStringLiteral("CannotComplete");
    case AXError::attributeUnsupported:
        return QStringLiteral("AttributeUnsupported");
    case AXError::actionUnsupported:
        return QStringLiteral("ActionUnsupported");
    case AXError::notificationUnsupported:
        return QStringLiteral("NotificationUnsupported");
    case AXError::notImplemented:
        return QStringLiteral("NotImplemented");
    case AXError::notificationAlreadyRegistered:
        return QStringLiteral("NotificationAlreadyRegistered");
    case AXError::notificationNotRegistered:
        return QStringLiteral("NotificationNotRegistered");
    case AXError::apiDisabled:
        return QStringLiteral("APIDisabled");
    case AXError::noValue:
        return QStringLiteral("NoValue");
    case AXError::parameterizedAttributeUnsupported:
        return QStringLiteral("ParameterizedAttributeUnsupported");
    case AXError::notEnoughPrecision:
        return QStringLiteral("NotEnoughPrecision");
    }
    return QStringLiteral("AXError:valueAsString -> ") + QString::number(int32_t(error));
}

}  // namespace AccessibilityExtensions
