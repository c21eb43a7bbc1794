#include "Orthova_for_Desktop/Services/SetupStep.h"

namespace Orthova {

QString rawValue(SetupStep step) {
    switch (step) {
    case SetupStep::welcome_1:
        return QStringLiteral("welcome_1");
    case SetupStep::appSelect_2:
        return QStringLiteral("appSelect_2");
    case SetupStep::accessibility_3:
        return QStringLiteral("accessibility_3");
    case SetupStep::webExtension_4:
        return QStringLiteral("webExtension_4");
    case SetupStep::openApp_4:
        return QStringLiteral("openApp_4");
    }
    return {};
}

}  // namespace Orthova
