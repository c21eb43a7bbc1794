#include "Orthova_for_Desktop/TextAccess/impl/CorrectionHelperLog.h"

#include "Orthova_for_Desktop/Utilities/AppLog.h"

namespace Orthova {

const Platform::Logger &correctionHelperLog() { return appLogger(u"CorrectionHelper"); }

}  // namespace Orthova
