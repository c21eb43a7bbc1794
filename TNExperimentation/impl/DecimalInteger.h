#pragma once

#include <QStringView>
#include <QtGlobal>

#include <optional>

namespace TNExperimentation {

// An optional "+" or "-", then ASCII digits only, within the signed 64-bit range; nothing
// for any other text (an empty one, a lone sign, blanks, other digits).
std::optional<qint64> parseDecimalInteger(QStringView text);

}  // namespace TNExperimentation
