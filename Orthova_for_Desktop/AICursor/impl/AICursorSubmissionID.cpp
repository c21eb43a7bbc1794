#include "Orthova_for_Desktop/AICursor/impl/AICursorSubmissionID.h"

namespace Orthova {

namespace {
QUuid &currentAICursorSubmissionID() {
    static QUuid current = QUuid::createUuid();
    return current;
}
}  // namespace

QUuid aiCursorSubmissionID() { return currentAICursorSubmissionID(); }

void renewAICursorSubmissionID() { currentAICursorSubmissionID() = QUuid::createUuid(); }

}  // namespace Orthova
