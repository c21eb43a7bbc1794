#include "Orthova_for_Desktop/InstallationShared/Quarantine.h"

namespace Orthova {

void removeQuarantineAttribute(const QString &) {}

}  // namespace Orthova
