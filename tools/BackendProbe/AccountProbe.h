#pragma once

#include "ProbeOptions.h"

#include <QCoro/QCoroTask>

// account set|show|logout|terms: the account store (in the extension's settings suite and the
// keyring), the account controller's sign-out and the terms update notice's window.
QCoro::Task<void> probeAccount(const ProbeOptions &options);
