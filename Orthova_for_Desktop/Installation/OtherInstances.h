#pragma once

#include <QCoro/QCoroTask>

namespace Orthova {

// Asks the running copy of the program, when another process is it, to quit with the ordinary
// request (which it may decline); does not wait for it to end. How many were asked.
QCoro::Task<int> terminateOtherInstances();

}  // namespace Orthova
