#pragma once

#include <QCoro/QCoroTask>
#include <QList>

namespace Orthova {

// Asks the running copy of the program, when another process is it, to quit with the ordinary
// request (which it may decline); does not wait for it to end. The process ids of those asked.
QCoro::Task<QList<qint64>> terminateOtherInstances();

}  // namespace Orthova
