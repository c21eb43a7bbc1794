#pragma once

#include <QString>
#include <QTextStream>

// One line of the probe's report, on standard output.
inline void print(const QString &line) { QTextStream(stdout) << line << '\n'; }
