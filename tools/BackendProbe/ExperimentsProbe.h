#pragma once

#include <QCoro/QCoroTask>

// Loads the experiments as the application does at start (platform macOS, the hour's cache
// in the standard settings suite) and prints each assignment and the stored session id.
QCoro::Task<void> probeExperiments();
