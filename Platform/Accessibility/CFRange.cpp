#include "Platform/Accessibility/CFRange.h"

QString CFRange::description() const {
    return QStringLiteral("{%1, %2}").arg(location).arg(length);
}
