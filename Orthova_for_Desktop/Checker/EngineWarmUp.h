#pragma once

#include <QCoro/QCoroTask>
#include <QUrl>

#include <memory>

namespace Orthova {

class OVCoreTextFields;

// Readies the checking engine before the user types: its scripts loaded into the environment,
// and one text field made and dropped again, so that the first check costs what the others
// cost. Asks no server. Main actor; the work runs on the JSActor.
QCoro::Task<void> warmUpCheckingEngine(std::shared_ptr<OVCoreTextFields> textFields, QUrl cloudAddress);

}  // namespace Orthova
