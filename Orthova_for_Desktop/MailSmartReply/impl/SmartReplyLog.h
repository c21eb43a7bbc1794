#pragma once

#include "Platform/Logging/Logger.h"

#include <QString>

namespace Orthova {

// The smart reply's log channel.
const Platform::Logger &smartReplyLog();
// The file its reports name as their location.
QString smartReplyLocation();

}  // namespace Orthova
