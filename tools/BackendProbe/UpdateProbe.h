#pragma once

#include "ProbeOptions.h"

#include <QCoro/QCoroTask>

// update check|download: the running build's update client once, against the configured feed.
// Throws when there is no client or no offer was staged.
QCoro::Task<void> probeUpdate(const ProbeOptions &options);
