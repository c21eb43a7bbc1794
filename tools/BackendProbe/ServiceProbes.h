#pragma once

#include "ProbeOptions.h"

#include <QCoro/QCoroTask>

// The back-end service commands, each through the client the application uses for it; they
// print the answer on standard output and throw the client's error.
QCoro::Task<void> probeDetect(ProbeOptions options);
QCoro::Task<void> probeTranslate(ProbeOptions options);
QCoro::Task<void> probeAI(ProbeOptions options);
// The fix-grammar tool on the AI back end, as the AI tool card runs it.
QCoro::Task<void> probeAITool(ProbeOptions options);
QCoro::Task<void> probeMailAnalyze(ProbeOptions options);
QCoro::Task<void> probeQuota(ProbeOptions options);
QCoro::Task<void> probeGeoIp();
