#pragma once
// How GoogleTest prints a QString in a failure: quoted, as text. GoogleTest finds it by the
// argument's namespace, so it is declared beside QString, once for every test program.

#include <QString>

#include <ostream>

inline void PrintTo(const QString &text, std::ostream *out) { *out << '"' << text.toStdString() << '"'; }
