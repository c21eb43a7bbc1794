#pragma once

#include <QStringView>

#include <compare>

namespace TNExperimentation {

// Orders two versions by their numeric pieces between dots. Empty pieces and pieces that
// are not decimal integers are dropped; a missing piece counts as 0. So 1.10 > 1.9,
// 2 == 2.0.0 and 1.2.beta == 1.2.
std::strong_ordering compareVersions(QStringView left, QStringView right);

}  // namespace TNExperimentation
