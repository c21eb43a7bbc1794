#pragma once

#include <QString>

namespace Orthova {

// The product's name: a constant of the program, never looked up in the text table. Most
// single-value texts take it.
inline const QString productName = QStringLiteral("Orthova");

}  // namespace Orthova
