#include "Platform/Accessibility/TextRange.h"

namespace Platform {

QString TextRange::description() const { return QStringLiteral("{%1, %2}").arg(location).arg(length); }

}  // namespace Platform
