#include "Orthova_for_Desktop/Seams/SetupStep.h"

namespace Orthova {

QStringView SetupStep::rawValueOf(Case step) {
    switch (step) {
    case SetupStep::welcome_1:
        return u"welcome_1";
    case SetupStep::appSelect_2:
        return u"appSelect_2";
    case SetupStep::accessibility_3:
        return u"accessibility_3";
    case SetupStep::webExtension_4:
        return u"webExtension_4";
    case SetupStep::openApp_4:
        return u"openApp_4";
    }
    return {};
}

}  // namespace Orthova
