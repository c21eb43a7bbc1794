#include "Orthova_for_Desktop/Seams/ServerType.h"

#include <array>

namespace Orthova {

QStringView ServerType::rawValueOf(Case value) {
    static constexpr std::array<QStringView, caseCount> rawValues{u"cloud", u"local", u"other"};
    return rawValues[value];
}

}  // namespace Orthova
