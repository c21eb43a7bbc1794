#pragma once

#include <QStringView>
#include <QtGlobal>

#include <optional>

namespace TNExperimentation {

// The experiments session id in a "Set-Cookie" value whose repeated fields are joined with
// ", ": the first cookie named exactly "abIDV2" whose value is a decimal integer. Blanks
// (tabs and Unicode space separators, not line breaks) around pieces, names and values are
// ignored.
std::optional<qint64> parseSessionID(QStringView setCookie);

}  // namespace TNExperimentation
