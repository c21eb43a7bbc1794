#pragma once

#include "Orthova_for_Desktop/Seams/SmartReplyStatus.h"

#include <QString>

namespace Orthova {

// "answerOptions count: N", "quickReplies count: N", "reply length: N" (N the reply's
// user-perceived characters), "Error", "Initial", "Analyzing Email Thread", "Drafting Reply",
// "Drafting Reply for direct apply".
QString description(const SmartReplyStatus &status);

}  // namespace Orthova
