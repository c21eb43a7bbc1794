#pragma once

#include "bench/support/RunBenchmarks.h"

#include <QApplication>

// The whole main() of a benchmark program that draws widgets: on the offscreen platform unless
// a display or platform is given, then the benchmarks the command line selects.
inline int runWidgetBenchmarks(int argc, char **argv) {
    if (qEnvironmentVariableIsEmpty("DISPLAY") && qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication application(argc, argv);
    return runBenchmarks(argc, argv);
}
