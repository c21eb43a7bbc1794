#include "Platform/Accessibility/CFRange.h"

namespace Platform {

QString CFRange::description() const { return QStringLiteral("{%1, %2}").arg(location).arg(length); }

}  // namespace Platform
