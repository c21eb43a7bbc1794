#pragma once

#include <QString>

// The product's name: a constant of the program, never looked up in the text table. Most
// single-value texts take it.
inline const QString productName = QStringLiteral("Orthova");
