#pragma once

#include "ProbeOptions.h"

#include <QCoro/QCoroTask>

// Prints the paraphrase of options.text in options.mode for options.variant, through the
// application's paraphraser client; throws with the client's message when it refuses.
QCoro::Task<void> probeParaphrase(const ProbeOptions &options);
