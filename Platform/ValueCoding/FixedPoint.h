#pragma once

#include <QString>

namespace Platform {

// The value with `precision` digits after the point, as printf's "%.Nf" writes it in the C
// locale (ties go to the even digit: 1.25 gives "1.2"), whatever locale the program runs in.
QString fixedPoint(double value, int precision);

}  // namespace Platform
