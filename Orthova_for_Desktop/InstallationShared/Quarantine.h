#pragma once

#include <QString>

namespace Orthova {

// Linux marks no downloaded file as quarantined, so there is nothing to remove: this does
// nothing and never throws. Kept so that installing and the launch agents read alike.
void removeQuarantineAttribute(const QString &path);

}  // namespace Orthova
