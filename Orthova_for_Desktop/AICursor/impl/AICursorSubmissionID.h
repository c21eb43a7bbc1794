#pragma once

#include <QUuid>

namespace Orthova {

// The identifier the AI cursor's offers send as "submissionId": random on first use, replaced
// at every switch of the active offer. Main actor.
QUuid aiCursorSubmissionID();
void renewAICursorSubmissionID();

}  // namespace Orthova
